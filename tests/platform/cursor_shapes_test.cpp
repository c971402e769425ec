// The map's mode cursors: one image each, pointing where the mode acts, black ringed in white.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/cursor_shapes.h"

namespace {

using platform::CursorImage;
using platform::CursorPixel;
using platform::StandardCursor;

std::string Flatten(const CursorImage& image) {
  std::string text;
  for (const auto& row : image.pixels)
    for (CursorPixel p : row)
      text += p == CursorPixel::Black ? '#' : p == CursorPixel::White ? '.' : ' ';
  return text;
}

TEST(CursorShapes, ModeCursorsAreDistinctAndRingedInWhite) {
  const StandardCursor modes[] = {StandardCursor::MapPlot, StandardCursor::MapZoom,
                                  StandardCursor::MapMarker, StandardCursor::MapMarkerFull};
  std::set<std::string> seen;
  for (StandardCursor cursor : modes) {
    const std::optional<CursorImage> image = platform::MapCursorImage(cursor);
    ASSERT_TRUE(image.has_value()) << static_cast<int>(cursor);
    ASSERT_GE(image->hotX, 0);
    ASSERT_LT(image->hotX, CursorImage::kSize);
    ASSERT_GE(image->hotY, 0);
    ASSERT_LT(image->hotY, CursorImage::kSize);
    const std::string text = Flatten(*image);
    EXPECT_TRUE(seen.insert(text).second) << "two mode cursors look alike";
    // The pointed pixel is part of the drawing, not a hole the user cannot see.
    EXPECT_NE(
        image->pixels[static_cast<std::size_t>(image->hotY)][static_cast<std::size_t>(image->hotX)],
        CursorPixel::Clear);
    // No black pixel touches a clear one: the white ring shows the cursor on dark water too.
    for (int y = 0; y < CursorImage::kSize; ++y)
      for (int x = 0; x < CursorImage::kSize; ++x) {
        if (image->pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] !=
            CursorPixel::Black)
          continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= CursorImage::kSize || v >= CursorImage::kSize) continue;
            EXPECT_NE(image->pixels[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)],
                      CursorPixel::Clear)
                << static_cast<int>(cursor) << " at " << u << "," << v;
          }
      }
  }
}

TEST(CursorShapes, StandardCursorsAreTheHostsOwn) {
  EXPECT_FALSE(platform::MapCursorImage(StandardCursor::Arrow).has_value());
  EXPECT_FALSE(platform::MapCursorImage(StandardCursor::Wait).has_value());
}

}  // namespace
