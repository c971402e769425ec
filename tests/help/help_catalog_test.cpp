// The help folder's catalogues are read line by line; a damaged line is skipped, never fatal.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/help_catalog.h"

namespace {

using platform::qt::ContentsEntry;
using platform::qt::IsSafeTarget;
using platform::qt::ParseContents;
using platform::qt::ParseContexts;
using platform::qt::ParseKeywords;

// The number and target are compared only when parsed is true, so the rows for skipped lines carry
// 0 and an empty string as fillers.
struct ContextCase {
  const char* line;
  bool parsed;
  std::uint32_t number;
  const char* target;
};

class ContextLine : public ::testing::TestWithParam<ContextCase> {};

// Each case hands over one bare line without a newline at its end, so the result holds either
// exactly one entry or none at all.
TEST_P(ContextLine, ParsesOrSkips) {
  const ContextCase c = GetParam();
  const auto contexts = ParseContexts(c.line);
  if (!c.parsed) {
    EXPECT_TRUE(contexts.empty()) << c.line;
    return;
  }
  // An ASSERT, because the checks after it dereference begin(), which an empty map does not allow.
  ASSERT_EQ(contexts.size(), 1u) << c.line;
  EXPECT_EQ(contexts.begin()->first, c.number);
  EXPECT_EQ(contexts.begin()->second, c.target);
}

// The rows cover both number forms (131173 is 0x20065 in hex), either case of the prefix, a tab as
// separator and a carriage return left over from a CRLF file. A line counts as a whole: a bad
// number, a refused target or a third word drops it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ContextLine,
    ::testing::Values(ContextCase{"0x1E101 maps.html#open", true, 0x1E101, "maps.html#open"},
                      ContextCase{"0X2007a scenery.html", true, 0x2007A, "scenery.html"},
                      ContextCase{"131173 maps.html", true, 131173, "maps.html"},
                      ContextCase{"0x1E101\tmaps.html\r", true, 0x1E101, "maps.html"},
                      ContextCase{"  0x10 a.html  ", true, 0x10, "a.html"},
                      ContextCase{"# 0x1E101 maps.html", false, 0, ""},
                      ContextCase{"0x1E101", false, 0, ""},
                      ContextCase{"0x maps.html", false, 0, ""},
                      ContextCase{"0x1G101 maps.html", false, 0, ""},
                      ContextCase{"-5 maps.html", false, 0, ""},
                      ContextCase{"0x1FFFFFFFF maps.html", false, 0, ""},  // beyond 32 bits
                      ContextCase{"0x10 ../secret.html", false, 0, ""},
                      ContextCase{"0x10 /etc/passwd.html", false, 0, ""},
                      ContextCase{"0x10 file:///x.html", false, 0, ""},
                      ContextCase{"0x10 maps.txt", false, 0, ""},
                      ContextCase{"0x10 maps.html extra", false, 0, ""}));

// The number 0x10 stands on the first and the last line, and the later target replaces the earlier
// one. The last line has no newline, so the end of the text must close a line too.
TEST(Contexts, LaterLineWinsAndGarbageBetweenLinesIsSkipped) {
  const std::string text =
      "0x10 first.html\n\x01\x02\xff garbage\n\n0x11 other.html\n0x10 second.html#a";
  const auto contexts = ParseContexts(text);
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_EQ(contexts.at(0x10), "second.html#a");
  EXPECT_EQ(contexts.at(0x11), "other.html");
}

TEST(Contexts, BinaryJunkGivesNothing) {
  std::string junk;
  // 131 is odd, so the product runs through all 256 byte values before it repeats, 16 times over
  // in 4096 bytes. The junk therefore holds newlines, bars and zero bytes as well.
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 131) % 256));
  EXPECT_TRUE(ParseContexts(junk).empty());
  EXPECT_TRUE(ParseContents(junk).empty());
  EXPECT_TRUE(ParseKeywords(junk).empty());
}

// Two spaces make one level, and an entry can lie at most one level below the entry before it.
// Seven lines go in and the three bad ones leave no trace, so four entries come out.
TEST(Contents, DepthFollowsIndentButDeepensOneStepAtATime) {
  const auto entries = ParseContents(
      "Top | a.html\n"
      "      Too deep | b.html\n"  // 3 levels in below a top entry: one level
      "    Deeper | c.html#x\n"    // 2 levels: allowed after level 1
      "Bad line without bar\n"
      "  | d.html\n"        // no title
      "Next | ../e.html\n"  // leaves the folder
      "Last | f.html\n");
  // The loop indexes both arrays of four by the entry number, so a wrong count has to end the test
  // here.
  ASSERT_EQ(entries.size(), 4u);
  const int depths[] = {0, 1, 2, 0};
  const char* targets[] = {"a.html", "b.html", "c.html#x", "f.html"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].depth, depths[i]) << i;
    EXPECT_EQ(entries[i].target, targets[i]) << i;
  }
  EXPECT_EQ(entries[1].title, "Too deep");
}

// Four spaces would mean level 2, but there is no entry above to hang it under, so it becomes
// level 0.
TEST(Contents, FirstEntryIndentedStartsAtTheTop) {
  const auto entries = ParseContents("    Indented | a.html\n");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].depth, 0);
}

// Splitting at the last bar leaves earlier bars to the keyword: "A|B | x.html" gives "A|B" and
// "x.html". The third line ends after its bar, has no target and is dropped.
TEST(Keywords, KeywordMayHoldSpacesAndTheLastBarSeparates) {
  const auto entries =
      ParseKeywords("markers, measuring | map.html#m\nA|B | x.html\nno target |\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].keyword, "markers, measuring");
  EXPECT_EQ(entries[0].target, "map.html#m");
  EXPECT_EQ(entries[1].keyword, "A|B");
}

// A target needs a named .html page; an anchor alone, the bare extension or .htm is refused. A
// step upwards is refused in the middle of a path too, as in "a/../../b.html".
TEST(Targets, OnlyPagesInsideTheFolder) {
  const struct {
    const char* target;
    bool safe;
  } cases[] = {{"index.html", true},    {"map_window.html#zoomin", true},
               {"legend/x.html", true}, {"", false},
               {"#anchor", false},      {"/index.html", false},
               {"..", false},           {"a/../../b.html", false},
               {"C:\\x.html", false},   {"http://x/y.html", false},
               {"index.htm", false},    {".html", false}};
  for (const auto& c : cases) EXPECT_EQ(IsSafeTarget(c.target), c.safe) << c.target;
}

}  // namespace
