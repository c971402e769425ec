// The magnetic-variation grid: bilinear values between its points, wrapping and bad files.
#include "geo/variation_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

using geo::VariationGrid;

// A grid whose value is a plane in (column, row), so that bilinear interpolation is exact away
// from the wrap between columns 359 and 0.
double Plane(int column, int row) { return column * 0.01 + row * 0.1 - 5.0; }

// Writes one line for each column, its numbers running from row 0 at 90 S northwards. A smaller
// count stops both loops, so a count one short of the grid drops just the last number.
std::string PlaneText(int values = VariationGrid::kColumns * VariationGrid::kRows) {
  std::ostringstream text;
  text << "# a comment line\n";
  int written = 0;
  for (int i = 0; i < VariationGrid::kColumns && written < values; ++i) {
    for (int j = 0; j < VariationGrid::kRows && written < values; ++j, ++written) {
      text << Plane(i, j) << (j + 1 < VariationGrid::kRows ? " " : "  # line end\r\n");
    }
  }
  return text.str();
}

TEST(VariationGrid, BilinearBetweenPointsWithWrappingLongitude) {
  const std::optional<VariationGrid> grid = VariationGrid::Parse(PlaneText());
  ASSERT_TRUE(grid.has_value());
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double lat, lon;
    double expected;
  } cases[] = {
      {0.0, 0.0, Plane(0, 90)},
      {41.5, -87.25, Plane(272, 131) + 0.75 * 0.01 + 0.5 * 0.1},  // west longitudes count from 360
      {-90.0, 10.0, Plane(10, 0)},
      {90.0, 10.0, Plane(10, 180)},
      {95.0, 10.0, Plane(10, 180)},  // held to the pole
      {0.0, 359.5, 0.5 * Plane(359, 90) + 0.5 * Plane(0, 90)},
      {0.0, -0.5, 0.5 * Plane(359, 90) + 0.5 * Plane(0, 90)},
      {0.0, 720.25, Plane(0, 90) + 0.25 * 0.01},
  };
  for (const auto& c : cases) {
    const std::optional<double> value = grid->At(c.lat, c.lon);
    ASSERT_TRUE(value.has_value()) << c.lat << " " << c.lon;
    EXPECT_NEAR(*value, c.expected, 1e-9) << c.lat << " " << c.lon;
  }
  // A position that is not finite gives no value, unlike a latitude past the pole, which is held
  // to it.
  EXPECT_FALSE(grid->At(std::nan(""), 0.0).has_value());
  EXPECT_FALSE(grid->At(0.0, inf).has_value());
}

// The cases with a bad first token put it before a grid one number short, so the count of tokens
// is right and the token itself has to be refused.
TEST(VariationGrid, RefusesFilesThatAreNotExactlyTheGrid) {
  const std::string full = PlaneText();
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"one value short", PlaneText(VariationGrid::kColumns * VariationGrid::kRows - 1)},
      {"one value more", full + "1.0\n"},
      {"a word", "1.0x " + PlaneText(VariationGrid::kColumns * VariationGrid::kRows - 1)},
      {"not a number", "nan " + PlaneText(VariationGrid::kColumns * VariationGrid::kRows - 1)},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(VariationGrid::Parse(c.text).has_value()) << c.label;

  const std::string path = ::testing::TempDir() + "/huge.var";
  // The padding takes a complete grid past kMaxFileBytes. The stream is a temporary, so the file
  // is flushed and closed before Read opens it.
  std::ofstream(path) << full << std::string(VariationGrid::kMaxFileBytes, ' ');
  EXPECT_FALSE(VariationGrid::Read(path).has_value());
  EXPECT_FALSE(VariationGrid::Read(path + ".missing").has_value());
}

// The bundled table reads, and at a grid point gives the number its text holds there.
TEST(VariationGrid, BundledTableGivesItsOwnNumbers) {
  const std::string path = std::string(PELMAR_TEST_SOURCE_DIR) + "/data/magvar/wmm2025.var";
  const std::optional<VariationGrid> grid = VariationGrid::Read(path);
  ASSERT_TRUE(grid.has_value());
  std::ifstream in(path);
  std::string line;
  int column = -1;
  // Counts data lines, one for each column, until line holds column 272, which is 88 W (360 - 88).
  while (column < 272 && std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') ++column;
  }
  std::istringstream numbers(line);
  double value = 0.0;
  // Reads 133 numbers and keeps the last, since row 132 is 42 + 90.
  for (int row = 0; row <= 132; ++row) numbers >> value;  // latitude 42
  EXPECT_NEAR(*grid->At(42.0, -88.0), value, 1e-9);
}

}  // namespace
