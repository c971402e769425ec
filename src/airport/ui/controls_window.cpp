/*
 * Builds a Qt dialog from a layout description and a set of prepared control texts. The layout
 * decides position, kind and fixed wording, while the controls supply values by id, so one window
 * class can serve several dialogs. Everything is copied into widgets in the constructor; later
 * changes to the controls don't reach an open window. A button closes the dialog with its own
 * control id as the result.
 */
#include "airport/ui/controls_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"

namespace airport::ui {
namespace {

QString Text(const std::string& bytes) {
  // Windows-1252 and Latin-1 agree on everything our texts use, the degree sign included.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

CControlsWindow::CControlsWindow(QWidget* parent, const DialogControls& controls,
                                 const ControlsLayout& layout)
    : QDialog(parent) {
  setWindowTitle(Text(controls.caption));
  platform::qt::ApplyDialogLook(this);
  // A resource id of 0 means the dialog has no help topic.
  if (layout.resourceId != 0)
    platform::qt::InstallHelpKey(
        this, platform::kDialogHelpBase + static_cast<std::uint32_t>(layout.resourceId));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  int rowIndex = 0;
  for (const Row& row : layout.rows) {
    int column = 0;
    for (const Cell& cell : row) {
      QWidget* widget = nullptr;
      if (cell.kind == Cell::kList) {
        auto* list = new QListWidget;
        // A list id without an entry gives an empty list box.
        const auto it = controls.lists.find(cell.id);
        if (it != controls.lists.end())
          for (const std::string& item : it->second) list->addItem(Text(item));
        widget = list;
      } else {
        auto* label =
            new QLabel(cell.kind == Cell::kValue ? Text(controls.Text(cell.id)) : Text(cell.text));
        if (cell.alignRight) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widget = label;
      }
      // Values and lists can be found later by control id through this name; fixed labels have no
      // id to go by and stay enabled.
      if (cell.kind != Cell::kLabel) widget->setObjectName(platform::qt::ControlName(cell.id));
      widget->setEnabled(cell.kind == Cell::kLabel || controls.Enabled(cell.id));
      grid->addWidget(widget, rowIndex, column, 1, cell.span);
      // Moving on by the span keeps the next cell clear of a wide one.
      column += cell.span;
    }
    ++rowIndex;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  bool first = true;
  for (const Cell& cell : layout.buttons) {
    auto* button = new QPushButton(Text(cell.text));
    button->setObjectName(platform::qt::ControlName(cell.id));
    button->setDefault(first);
    first = false;
    // The lambda outlives the loop, so it captures a copy of the id rather than the cell.
    const int result = cell.id;
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  // Installing this layout on the dialog also makes the dialog the parent, and so the owner, of
  // the widgets created above without one.
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addSpacing(8);
  top->addLayout(buttons);
}

}  // namespace airport::ui
