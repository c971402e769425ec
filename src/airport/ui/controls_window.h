#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

#include "airport/dialog_controls.h"

namespace airport::ui {

// Where a read-only dialog puts its controls: rows of cells on a grid. A cell is a fixed
// label, the text of a control id, a list box of a control id, or a button ending the
// dialog with a result code.
struct Cell {
  enum Kind { kLabel, kValue, kList, kButton } kind = kLabel;
  std::string text;  // kLabel, kButton: Windows-1252
  int id = 0;        // kValue, kList: the control; kButton: the result code
  int span = 1;      // columns taken
  bool alignRight = false;
};
using Row = std::vector<Cell>;

struct ControlsLayout {
  int resourceId = 0;  // F1 opens its help topic
  std::vector<Row> rows;
  std::vector<Cell> buttons;  // under the grid, centred
};

// Shows a DialogControls description; the later facility dialogs reuse it with their layouts.
class CControlsWindow : public QDialog {
 public:
  CControlsWindow(QWidget* parent, const DialogControls& controls, const ControlsLayout& layout);
};

}  // namespace airport::ui
