// The pages the program ships: every topic the menus, the tool bar, the accelerators and the
// dialogs open has a page and an anchor there, and every link and picture of the pages resolves.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/help.h"
#include "platform/qt/help_catalog.h"
#include "resources/menus.h"

namespace {

namespace fs = std::filesystem;
using platform::qt::ReadSmallFile;

const std::string kHelpDir = PELMAR_TEST_BINARY_DIR "/data/help";

std::string Page(const std::string& file) { return ReadSmallFile(kHelpDir + "/" + file); }

// Anchor names of a page: <a name="x"> and id="x".
std::set<std::string> Anchors(const std::string& html) {
  static const std::regex anchor(R"re((?:<a\s+name|\sid)\s*=\s*"([^"]+)")re", std::regex::icase);
  std::set<std::string> names;
  for (std::sregex_iterator it(html.begin(), html.end(), anchor), end; it != end; ++it)
    names.insert((*it)[1]);
  return names;
}

// Why `target` ("page.html" or "page.html#anchor") does not resolve, or empty when it does.
std::string Unresolved(const std::string& target) {
  const std::string file = target.substr(0, target.find('#'));
  if (!fs::is_regular_file(kHelpDir + "/" + file)) return "no page " + file;
  if (target.find('#') == std::string::npos) return {};
  const std::string anchor = target.substr(target.find('#') + 1);
  return Anchors(Page(file)).count(anchor) ? std::string() : "no anchor " + target;
}

std::vector<std::string> HtmlPages() {
  std::vector<std::string> pages;
  for (const auto& entry : fs::directory_iterator(kHelpDir))
    if (entry.path().extension() == ".html") pages.push_back(entry.path().filename().string());
  return pages;
}

void CollectIds(const std::vector<resources::MenuItem>& items, std::set<int>& ids) {
  for (const resources::MenuItem& item : items) {
    if (item.kind == resources::MenuItem::Kind::Command) ids.insert(item.id);
    if (item.kind == resources::MenuItem::Kind::Popup) CollectIds(item.items, ids);
  }
}

TEST(HelpPages, EveryCommandOfTheMenusToolBarAndKeysHasItsTopic) {
  std::set<int> ids;
  for (int menu = 2; menu <= 7; ++menu) CollectIds(resources::MenuBar(menu), ids);
  for (const resources::Accelerator& key : resources::Accelerators()) ids.insert(key.id);
  for (const resources::ToolButton& button : resources::ToolBar())
    if (button.id != 0) ids.insert(button.id);
  // The recent-file entries are filled in at run time; their topic is the File menu's.
  for (int recent = 57616; recent <= 57619; ++recent) ids.insert(recent);
  ASSERT_GT(ids.size(), 50u) << "the menus were not found";
  const auto contexts = platform::qt::ParseContexts(ReadSmallFile(kHelpDir + "/contexts.txt"));
  for (int id : ids) {
    const auto found = contexts.find(platform::kCommandHelpBase + static_cast<std::uint32_t>(id));
    if (found == contexts.end()) {
      ADD_FAILURE() << "no topic for command " << id;
      continue;
    }
    EXPECT_EQ(Unresolved(found->second), "") << "command " << id;
  }
}

TEST(HelpPages, EveryDialogWithHelpHasItsTopic) {
  // About, Projection, Zoom To, Navigation Aid, Region, Summary, Airport, Airport Display Options,
  // Export Map, File Load Options, Details, Save File Set, Runway, GPS, Preferences, Find,
  // Auto Route, plate Options, Open Flight Simulator Data Files.
  const int dialogs[] = {100, 102, 103, 104, 107, 108, 109, 110, 112, 114,
                         115, 116, 121, 125, 129, 136, 139, 141, 1536};
  const auto contexts = platform::qt::ParseContexts(ReadSmallFile(kHelpDir + "/contexts.txt"));
  for (int id : dialogs) {
    const auto found = contexts.find(platform::kDialogHelpBase + static_cast<std::uint32_t>(id));
    if (found == contexts.end()) {
      ADD_FAILURE() << "no topic for dialog " << id;
      continue;
    }
    EXPECT_EQ(Unresolved(found->second), "") << "dialog " << id;
  }
  // The data-files dialog's Help button asks for the load options by number, and Tech Support for
  // its own page.
  EXPECT_EQ(contexts.at(0x20072), "scenery.html#options");
  EXPECT_EQ(contexts.at(0x1802B), "support.html");
}

TEST(HelpPages, ContentsAndIndexLeadToExistingPlaces) {
  const auto contents = platform::qt::ParseContents(ReadSmallFile(kHelpDir + "/contents.txt"));
  const auto keywords = platform::qt::ParseKeywords(ReadSmallFile(kHelpDir + "/keywords.txt"));
  ASSERT_FALSE(contents.empty());
  ASSERT_FALSE(keywords.empty());
  std::set<std::string> listed;
  for (const auto& entry : contents) {
    EXPECT_EQ(Unresolved(entry.target), "") << entry.title;
    listed.insert(entry.target.substr(0, entry.target.find('#')));
  }
  for (const auto& entry : keywords) EXPECT_EQ(Unresolved(entry.target), "") << entry.keyword;
  // Every page can be found from the contents.
  for (const std::string& page : HtmlPages())
    EXPECT_TRUE(listed.count(page)) << page << " is not in the contents";
}

TEST(HelpPages, EveryLinkAndPictureResolves) {
  static const std::regex href(R"re(href\s*=\s*"([^"]*)")re", std::regex::icase);
  static const std::regex src(R"re(src\s*=\s*"([^"]*)")re", std::regex::icase);
  static const std::regex title(R"re(<title>[^<]+</title>)re", std::regex::icase);
  const std::vector<std::string> pages = HtmlPages();
  ASSERT_GT(pages.size(), 10u);
  int pictures = 0;
  for (const std::string& page : pages) {
    const std::string html = Page(page);
    EXPECT_TRUE(std::regex_search(html, title)) << page << " has no title";
    const std::set<std::string> own = Anchors(html);
    for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it) {
      const std::string link = (*it)[1];
      if (link.starts_with("#")) {
        EXPECT_TRUE(own.count(link.substr(1))) << page << ": " << link;
      } else if (link.ends_with(".css")) {
        EXPECT_TRUE(fs::is_regular_file(kHelpDir + "/" + link)) << page << ": " << link;
      } else {
        EXPECT_EQ(Unresolved(link), "") << page << ": " << link;
      }
    }
    for (std::sregex_iterator it(html.begin(), html.end(), src), end; it != end; ++it) {
      const std::string picture = (*it)[1];
      ++pictures;
      EXPECT_TRUE(fs::is_regular_file(kHelpDir + "/" + picture)) << page << ": " << picture;
      // The sharp copy for HiDPI screens beside each picture.
      const std::string sharp = picture.substr(0, picture.size() - 4) + "@2x.png";
      EXPECT_TRUE(fs::is_regular_file(kHelpDir + "/" + sharp)) << page << ": " << sharp;
    }
  }
  EXPECT_GT(pictures, 30) << "the legend shows its pictures";
}

TEST(HelpPages, LegendPicturesHoldTheirSymbolAtTwoSizes) {
  // A white picture would mean the painter drew nothing where the legend expects a symbol.
  const std::string legend = kHelpDir + "/legend";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(legend)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png" || name.ends_with("@2x.png")) continue;
    const QImage plain(QString::fromStdString(entry.path().string()));
    const QImage sharp(
        QString::fromStdString(legend + "/" + name.substr(0, name.size() - 4) + "@2x.png"));
    ASSERT_FALSE(plain.isNull()) << name;
    ASSERT_FALSE(sharp.isNull()) << name;
    EXPECT_EQ(sharp.width(), 2 * plain.width()) << name;
    EXPECT_EQ(sharp.height(), 2 * plain.height()) << name;
    int inked = 0;
    for (int y = 0; y < sharp.height(); ++y)
      for (int x = 0; x < sharp.width(); ++x)
        inked += (sharp.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(inked, 20) << name << " is blank";
    ++checked;
  }
  EXPECT_GE(checked, 30);
}

TEST(HelpPages, PagesDeclareTheirTypeAndEveryPictureSaysWhatItShows) {
  static const std::regex image(R"re(<img\b[^>]*>)re", std::regex::icase);
  static const std::regex alt(R"re(\salt\s*=\s*"[^"]*[^"\s][^"]*")re", std::regex::icase);
  int pictures = 0;
  for (const std::string& page : HtmlPages()) {
    const std::string html = Page(page);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n")) << page;
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos) << page;
    for (std::sregex_iterator it(html.begin(), html.end(), image), end; it != end; ++it) {
      ++pictures;
      const std::string tag = (*it)[0];
      EXPECT_TRUE(std::regex_search(tag, alt)) << page << ": " << tag << " has no text for a reader";
    }
  }
  EXPECT_GT(pictures, 30);
}

TEST(HelpPages, LocatorPictureHoldsTheWholeMarkerLens) {
  // The outer marker's navy lens under the locator: cut by the picture's edge it would read as
  // some other symbol.
  const QImage sharp(QString::fromStdString(kHelpDir + "/legend/plate_locator@2x.png"));
  ASSERT_FALSE(sharp.isNull());
  const auto navy = [&](int x, int y) {
    const QRgb c = sharp.pixel(x, y);
    return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60;
  };
  int lens = 0;
  for (int y = 0; y < sharp.height(); ++y)
    for (int x = 0; x < sharp.width(); ++x) lens += navy(x, y) ? 1 : 0;
  EXPECT_GT(lens, 200) << "no lens in the picture";
  for (int x = 0; x < sharp.width(); ++x) {
    EXPECT_FALSE(navy(x, 0)) << "lens cut at the top, x " << x;
    EXPECT_FALSE(navy(x, sharp.height() - 1)) << "lens cut at the bottom, x " << x;
  }
  for (int y = 0; y < sharp.height(); ++y) {
    EXPECT_FALSE(navy(0, y)) << "lens cut at the left, y " << y;
    EXPECT_FALSE(navy(sharp.width() - 1, y)) << "lens cut at the right, y " << y;
  }
}

}  // namespace
