#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/window.h"

// The shapes of the map's mode cursors, drawn here so that every host shows the same ones.
namespace platform {

enum class CursorPixel : std::uint8_t { Clear, Black, White };

struct CursorImage {
  static constexpr int kSize = 32;
  std::array<std::array<CursorPixel, kSize>, kSize> pixels{};  // [row][column], row 0 at the top
  int hotX = 0, hotY = 0;                                      // the pixel that points
};

// The image of a map mode cursor; none for the arrow and the wait cursor, which the host's
// own cursors show.
std::optional<CursorImage> MapCursorImage(StandardCursor cursor);

}  // namespace platform
