#pragma once

#include <cstdint>

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// What every dialog of the program shares: grey face with black text, F1 for its help topic,
// and controls found by their numeric id (the object name).
namespace platform::qt {

// Grey (192, 192, 192) background, black text, white edit and list fields.
void ApplyDialogLook(QDialog* dialog);

// F1 anywhere in the dialog opens platform::Help() at `context`.
void InstallHelpKey(QDialog* dialog, std::uint32_t context);

struct OkCancelButtons {
  QPushButton* ok;
  QPushButton* cancel;
};
// "OK", the default button, and "Cancel", named by the dialog end codes and wired to accept and
// reject `dialog`; laid out by the caller.
OkCancelButtons MakeOkCancel(QDialog* dialog);

// The object name a control with this id carries ("1072").
QString ControlName(int id);
// Names `widget` after `id` and returns it, for chaining in a layout.
template <class W>
W* WithId(W* widget, int id) {
  widget->setObjectName(ControlName(id));
  return widget;
}

}  // namespace platform::qt
