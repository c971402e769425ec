#pragma once

#include <QCursor>
#include <QImage>

#include "platform/cursor_shapes.h"

// The Qt cursor of a view's cursor id: the host's own arrow and wait cursors, and the map's
// mode cursors from their drawn images.
namespace platform::qt {

// The image as 32 x 32 ARGB pixels, clear ones fully transparent.
QImage CursorQImage(const CursorImage& image);
// Needs a running GUI application.
QCursor MakeCursor(StandardCursor cursor);

}  // namespace platform::qt
