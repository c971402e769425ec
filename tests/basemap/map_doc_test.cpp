#include <gtest/gtest.h>

#include "basemap/map_doc.h"
#include "map_files.h"

namespace {

using namespace basemap_test;

TEST(CMapDoc, OpenTakesSizeAndPath) {
  TempFolder folder;
  // The smallest map with a format word and one region of three points.
  WriteBytes(folder.File("a.map"), Int32(180000002) + Bounds(0, 0, 0, 0) + RegionRecord("R", 0, 0, 3, {{}, {}, {}}, 0, 0, 0, 0));
  basemap::CMapDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(folder.File("a.map")).ok);
  EXPECT_EQ(doc.FileSize(), 96);
  EXPECT_EQ(doc.PathName(), folder.File("a.map"));
}

TEST(CMapDoc, MissingFileGivesTheMessageWithThePath) {
  TempFolder folder;
  basemap::CMapDoc doc;
  const auto result = doc.OnOpenDocument(folder.File("gone.map"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Cannot open file: " + folder.File("gone.map"));
  EXPECT_EQ(doc.FileSize(), 0);
  EXPECT_FALSE(doc.OnOpenDocument(folder.File("")).ok);  // a folder is not a map file
}

}  // namespace
