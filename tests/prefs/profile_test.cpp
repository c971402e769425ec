/*
 * Tests the INI store that the settings rest on, from parsing up to its behaviour when the disk
 * refuses a write. A Profile loads its file when it is built, answers reads from memory, and
 * brings the file up to date on each write, keeping the lines it was not asked to change. Many
 * tests therefore compare exact bytes, or build a second Profile on the same path to see what was
 * really stored. The failure tests hold that a write that cannot finish leaves the old file whole.
 * The last part covers how environment variables choose the default path.
 */
#include "prefs/profile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace prefs {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

class ProfileTest : public ::testing::Test {
 protected:
  // A profile file holding exactly text.
  std::string FileWith(const std::string& text) {
    const std::string path = m_folder.File("PELMAR.INI");
    WriteBytes(path, text);
    return path;
  }
  TempFolder m_folder;
};

TEST_F(ProfileTest, IntegersReadAsTheProfileIntegerFunctionReadsThem) {
  struct Case {
    const char* value;
    int expected;
  };
  // A blank value yields the default, but text without a leading number yields 0. Reading stops at
  // the first character that is not a digit, so "0x10" is 0, and a sign must touch its digits. The
  // longest number, 10^23 - 1, leaves 4135583743 modulo 2^32, which as a signed int is -159383553.
  const Case cases[] = {
      {"12abc", 12},   {"  -7", -7},    {"abc", 0},       {"", 99},  // empty: as if absent
      {"   ", 99},     {"+3", 3},       {"\"42\"", 42},   {"0x10", 0},
      {"-", 0},        {"- 7", 0},      {"007", 7},       {"3 4", 3},
      {"4294967295", -1},  // the platform's result is unsigned: wraps modulo 2^32
      {"-2147483648", INT_MIN},
      {"99999999999999999999999", -159383553},  // wraps, does not overflow
  };
  for (const Case& c : cases) {
    Profile profile(FileWith(std::string("[S]\nk=") + c.value + "\n"));
    EXPECT_EQ(profile.GetInt("S", "k", 99), c.expected) << "value \"" << c.value << '"';
  }
  Profile profile(FileWith("[S]\nk=1\n"));
  EXPECT_EQ(profile.GetInt("S", "missing", 99), 99);
  EXPECT_EQ(profile.GetInt("Missing", "k", 99), 99);
}

TEST_F(ProfileTest, StringsAreTrimmedAndLoseEnclosingQuotes) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // Outer blanks are trimmed first, then one pair of double quotes is removed if it encloses the
  // whole value, which keeps the blanks inside it. A lone or inner quote stays, as do single
  // quotes. Only the first "=" separates key from value.
  const Case cases[] = {
      {"k=  hello world \t", "hello world"},
      {"k = \"  padded \"  ", "  padded "},
      {"k=\"open", "\"open"},
      {"k=\"", "\""},
      {"k=\"\"", ""},
      {"k='single'", "'single'"},
      {"k=a \"b\" c", "a \"b\" c"},
      {"k=a=b", "a=b"},
      {"k=\\fltsim5\\scenery", "\\fltsim5\\scenery"},
      {"k=\xB0\x80\xFF", "\xB0\x80\xFF"},  // bytes, not converted
  };
  for (const Case& c : cases) {
    Profile profile(FileWith(std::string("[S]\n") + c.line + "\n"));
    EXPECT_EQ(profile.GetString("S", "k", "default"), c.expected) << c.line;
  }
  Profile profile(FileWith("[S]\n"));
  EXPECT_EQ(profile.GetString("S", "k", "default"), "default");
}

TEST_F(ProfileTest, NamesAreCaseBlindAndKeepTheirSpellingInTheFile) {
  const std::string path = FileWith("[autoroute]\n  RANGE = 50\n");
  Profile profile(path);
  EXPECT_EQ(profile.GetInt("AutoRoute", "Range", 100), 50);
  // Blanks around the requested section name are ignored as well as its case.
  EXPECT_EQ(profile.GetInt(" AUTOROUTE ", "range", 100), 50);

  ASSERT_TRUE(profile.WriteInt("AUTOROUTE", "range", 75));
  // Only the value is replaced: the header's spelling, the key's indent and the blanks around "="
  // survive.
  EXPECT_EQ(ReadBytes(path), "[autoroute]\n  RANGE = 75\n");
  EXPECT_EQ(Profile(path).GetInt("AutoRoute", "Range", 100), 75);
}

TEST_F(ProfileTest, WritesKeepOtherLinesAndTheFileLineEnding) {
  // Holds lines a parser could trip over: a byte order mark, a key before any header, a line
  // without "=", an empty name and a header without its bracket. They must be skipped on reading
  // and kept on writing.
  const std::string original =
      "\xEF\xBB\xBF; written by hand\r\n"
      "stray=before any section\r\n"
      "[Profile]\r\n"
      "; comment\r\n"
      "tool=5\r\n"
      "not a key\r\n"
      "=no name\r\n"
      "[unclosed\r\n"
      "\r\n"
      "[Modem]\r\n"
      "port=2";  // no final line break
  const std::string path = FileWith(original);
  Profile profile(path);
  EXPECT_EQ(profile.GetInt("Profile", "tool", 0), 5);
  EXPECT_EQ(profile.GetInt("Modem", "port", 0), 2);
  // A key above the first header belongs to no section and cannot be reached through an empty
  // section name.
  EXPECT_EQ(profile.GetString("", "stray", "none"), "none");

  // "[unclosed" does not start a section, so [Profile] runs on to [Modem]. The new key goes after
  // the section's last non-blank line, ahead of the blank line that separates the two.
  ASSERT_TRUE(profile.WriteInt("Profile", "status", 0));
  // The file's last line has no line break, so one must be added before the new section, or the
  // blank line and header would run into "port=2".
  ASSERT_TRUE(profile.WriteString("Last", "Map", "usa.map"));
  EXPECT_EQ(ReadBytes(path),
            "\xEF\xBB\xBF; written by hand\r\n"
            "stray=before any section\r\n"
            "[Profile]\r\n"
            "; comment\r\n"
            "tool=5\r\n"
            "not a key\r\n"
            "=no name\r\n"
            "[unclosed\r\n"
            "status=0\r\n"
            "\r\n"
            "[Modem]\r\n"
            "port=2\r\n"
            "\r\n"
            "[Last]\r\n"
            "Map=usa.map\r\n");
}

TEST_F(ProfileTest, NewFileIsWrittenWithLineFeedsInAFolderCreatedOnDemand) {
  const std::string path = (m_folder.Path() / "config" / "pelmar" / "PELMAR.INI").string();
  Profile profile(path);
  EXPECT_FALSE(std::filesystem::exists(path));  // reading creates nothing
  ASSERT_TRUE(profile.WriteInt("A", "x", 1));
  ASSERT_TRUE(profile.WriteInt("A", "y", 2));
  ASSERT_TRUE(profile.WriteInt("B", "z", 3));
  // Sections are separated by one blank line, with none before the first.
  EXPECT_EQ(ReadBytes(path), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
}

TEST_F(ProfileTest, TheFirstOfDuplicateSectionsAndKeysCounts) {
  const std::string path = FileWith("[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n[B]\nk=5\n");
  Profile profile(path);
  EXPECT_EQ(profile.GetInt("A", "k", 0), 1);
  // The second section [a] is not merged into the first, so its j stays out of reach and the
  // default comes back.
  EXPECT_EQ(profile.GetInt("A", "j", 0), 0);

  ASSERT_TRUE(profile.WriteInt("A", "k", 9));
  EXPECT_EQ(ReadBytes(path), "[A]\nk=9\nk=2\n[a]\nk=3\nj=4\n[B]\nk=5\n");

  // Deleting removes each duplicate, in both sections: k=9, k=2 and k=3 all go. Removing just the
  // first would bring the next one to light, and the key would seem to come back with another
  // value.
  ASSERT_TRUE(profile.DeleteKey("a", "K"));
  EXPECT_EQ(ReadBytes(path), "[A]\n[a]\nj=4\n[B]\nk=5\n");
  // Both [A] and [a] go for the same reason; otherwise j=4 would become readable.
  ASSERT_TRUE(profile.DeleteSection("A"));
  EXPECT_EQ(ReadBytes(path), "[B]\nk=5\n");
  EXPECT_EQ(Profile(path).GetInt("A", "j", -1), -1);
}

TEST_F(ProfileTest, ValuesReadBackAsWritten) {
  const std::string path = m_folder.File("PELMAR.INI");
  // Outer blanks and enclosing quotes are stripped on reading, so the writer has to protect such
  // values for them to return unchanged.
  const std::vector<std::string> values = {"  padded ", "\"quoted\"", "", "a=b=c", "trailing\t",
                                           "\"", "c:\\fltsim5\\scenery\\x.bgl", "\xB0"};
  {
    Profile profile(path);
    for (std::size_t i = 0; i < values.size(); ++i) {
      ASSERT_TRUE(profile.WriteString("S", "key" + std::to_string(i), values[i]));
    }
  }
  Profile reread(path);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(reread.GetString("S", "key" + std::to_string(i), "missing"), values[i]);
  }
}

TEST_F(ProfileTest, NamesAndValuesThatCouldNotBeReadBackAreRefused) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each name or value would change meaning in the file: "=" would cut the key short, a leading
  // ";" makes a comment, a leading "[" looks like a header, "]" ends the section name early, and a
  // line break splits the entry in two.
  const Case cases[] = {
      {"S", "", "v"},   {"S", "  ", "v"},    {"S", "a=b", "v"},   {"S", ";x", "v"},
      {"S", "[x", "v"}, {"a]b", "k", "v"},   {"S", "k", "x\ny"},  {"S", "a\rb", "v"},
      {"x\ny", "k", "v"},
  };
  const std::string original = "[S]\nk=1\n";
  const std::string path = FileWith(original);
  Profile profile(path);
  for (const Case& c : cases) {
    EXPECT_FALSE(profile.WriteString(c.section, c.key, c.value)) << c.section << '/' << c.key;
  }
  EXPECT_EQ(ReadBytes(path), original);
  // A refused write must leave the values in memory alone too.
  EXPECT_EQ(profile.GetInt("S", "k", 0), 1);
}

TEST_F(ProfileTest, LargeProfileWithLongLinesLoadsAndRewrites) {
  std::string text = "; " + std::string(2'000'000, 'x') + "\n";  // one line of 2 MB
  for (int i = 0; i < 20000; ++i) {
    text += "[Set " + std::to_string(i) + "]\nfiles=1\nfile1=c:\\fltsim5\\scenery\\s.bgl\n";
  }
  text += "[Last]\nMap=" + std::string(1'000'000, 'm') + "\n";
  const std::string path = FileWith(text);
  Profile profile(path);
  // Looks up the last of the 20000 numbered sections, in a different case than the file's.
  EXPECT_EQ(profile.GetInt("set 19999", "FILES", 0), 1);
  EXPECT_EQ(profile.GetString("Last", "Map", "").size(), 1'000'000u);

  ASSERT_TRUE(profile.WriteInt("Set 0", "files", 2));
  const std::string rewritten = ReadBytes(path);
  // Replacing 1 by 2 swaps a single character, so an equal size shows that no other line was lost
  // or grew.
  EXPECT_EQ(rewritten.size(), text.size());
  EXPECT_EQ(Profile(path).GetInt("Set 0", "files", 0), 2);
}

// Permission cases mean nothing to a user whom permissions do not stop (root).
bool PermissionsApply(const std::filesystem::path& folder) {
  const std::string probe = (folder / "probe").string();
  // Tries the very thing the permissions should forbid; if the file can be created, they do not
  // bind this user.
  std::ofstream out(probe);
  const bool created = out.is_open();
  out.close();
  std::error_code ec;
  // The error_code overload does not throw, whether or not the probe was created.
  std::filesystem::remove(probe, ec);
  return !created;
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFileIntact) {
  const std::string original = "[Profile]\ntool=5\n";
  const std::string path = FileWith(original);
  Profile profile(path);
  namespace fs = std::filesystem;
  // PELMAR.INI itself stays writable; what is withheld is creating a file beside it. The write is
  // therefore expected to depend on making a new file in the folder.
  fs::permissions(m_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (!PermissionsApply(m_folder.Path())) GTEST_SKIP() << "permissions do not apply to this user";

  EXPECT_FALSE(profile.WriteInt("Profile", "tool", 0));
  EXPECT_EQ(ReadBytes(path), original);
  // One entry means that no temporary file was left next to the profile.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1);

  // The change stays in memory and reaches the file with the next write that can.
  fs::permissions(m_folder.Path(), fs::perms::owner_all);
  EXPECT_TRUE(profile.WriteInt("Profile", "status", 0));
  // tool=0 comes from the write that failed earlier, status=0 from the one that succeeded.
  EXPECT_EQ(ReadBytes(path), "[Profile]\ntool=0\nstatus=0\n");
}

TEST_F(ProfileTest, WriteCutShortLeavesTheOldFileIntact) {
  const std::string original = "[Last]\nMap=usa.map\n";
  const std::string path = FileWith(original);
  Profile profile(path);

  // A file-size limit fails the write half way, as a full disk would, whoever runs it.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // The 10000 character value cannot fit under 4096 bytes, so the write breaks off part of the
  // way. Only the soft limit is lowered, which lets the process raise it again afterwards.
  small.rlim_cur = 4096;
  // Passing the limit raises SIGXFSZ, which ends the process by default. Ignoring it turns the
  // event into an ordinary write error that the profile can report.
  void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = profile.WriteString("Last", "Map", std::string(10000, 'm'));
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output of their own.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(path), original);
  namespace fs = std::filesystem;
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, UnreadableFileIsNeverReplaced) {
  const std::string original = "[Profile]\ntool=0\n";
  const std::string path = FileWith(original);
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::none);
  if (std::ifstream(path).is_open()) GTEST_SKIP() << "permissions do not apply to this user";

  Profile profile(path);
  EXPECT_TRUE(profile.LoadFailed());
  // The file says 0, but it could not be read, so the caller's default 5 is returned.
  EXPECT_EQ(profile.GetInt("Profile", "tool", 5), 5);
  // The old contents are unknown to the profile, so saving would replace them with a single key.
  EXPECT_FALSE(profile.WriteInt("Profile", "status", 0));
  // Access is given back first, since ReadBytes has to open the file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(path), original);
}

TEST_F(ProfileTest, ReadOnlyFilesFoldersAndPipesAreNotReplaced) {
  namespace fs = std::filesystem;
  const std::string original = "[Profile]\ntool=0\n";
  const std::string path = FileWith(original);
  // The folder stays writable, so a new file could still be renamed over this one. The write has
  // to respect the mode of the file itself.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  {
    Profile profile(path);
    EXPECT_FALSE(profile.LoadFailed());
    EXPECT_EQ(profile.GetInt("Profile", "tool", 5), 0);
    EXPECT_FALSE(profile.WriteInt("Profile", "tool", 5));
  }
  EXPECT_EQ(ReadBytes(path), original);

  const std::string folder = m_folder.File("folder.ini");
  fs::create_directory(folder);
  const std::string pipe = m_folder.File("pipe.ini");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. A path that
  // is not a regular file has to count as a failed load.
  for (const std::string& odd : {folder, pipe}) {
    Profile profile(odd);  // must not block on the pipe
    EXPECT_TRUE(profile.LoadFailed()) << odd;
    EXPECT_FALSE(profile.WriteInt("Profile", "tool", 5)) << odd;
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Saves the three variables before each test and puts them back afterwards, so the cases can
// change the process environment without affecting later tests. m_saved runs parallel to kNames,
// index by index.
class DefaultProfilePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = getenv(name);
      // nullopt records that the variable was unset, which differs from being set to an empty
      // string. The value is copied because a later setenv may invalidate the pointer.
      m_saved.emplace_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], m_saved[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr const char* kNames[] = {"PELMAR_PROFILE", "XDG_CONFIG_HOME", "HOME"};
  std::vector<std::optional<std::string>> m_saved;
};

TEST_F(DefaultProfilePathTest, OverrideThenXdgThenHome) {
  using Env = std::optional<std::string>;
  struct Case {
    Env profile, xdg, home;
    std::string expected;
  };
  // An empty override counts as none, and a relative XDG folder is passed over in favour of HOME.
  // The slash ending "/cfg/" is not doubled. With none of the three set, the bare file name is
  // left, relative to the working directory.
  const Case cases[] = {
      {"/tmp/my.ini", "/cfg", "/home/u", "/tmp/my.ini"},
      {std::nullopt, "/cfg", "/home/u", "/cfg/pelmar/PELMAR.INI"},
      {"", "/cfg/", "/home/u", "/cfg/pelmar/PELMAR.INI"},
      {std::nullopt, "relative", "/home/u", "/home/u/.config/pelmar/PELMAR.INI"},
      {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/pelmar/PELMAR.INI"},
      {std::nullopt, std::nullopt, std::nullopt, "PELMAR.INI"},
  };
  for (const Case& c : cases) {
    // All three are set or cleared for each case, so nothing carries over from the previous one or
    // from the user's own environment.
    Set("PELMAR_PROFILE", c.profile);
    Set("XDG_CONFIG_HOME", c.xdg);
    Set("HOME", c.home);
    EXPECT_EQ(DefaultProfilePath(), c.expected);
  }
}

}  // namespace
}  // namespace prefs
