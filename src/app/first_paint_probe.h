#pragma once

class QWidget;

// A hook for the start-up benchmark: when $PELMAR_FIRST_PAINT names a file, the data-file
// dialog is answered with "Las&t Set" as soon as it shows, and the first paint of a map window
// writes the wall-clock time (nanoseconds since the epoch) to that file and closes the program.
namespace app {

bool FirstPaintProbeActive();
// Presses "Las&t Set" in the modal dialog the event loop is about to run.
void PressLastSetWhenShown();
void NoteMapPainted(QWidget* mainWindow);

}  // namespace app
