#pragma once

#include <functional>
#include <string>

class QObject;
class QString;
class QWidget;

// An edit with a spin bar beside it, as the option dialogs show a number they clamp: the
// window's logic reads the typed text, moves the value by the arrows and clamps it when the
// edit loses the focus.
namespace platform::qt {

struct SpinEditCalls {
  std::function<void(const QString& text)> typed;  // the user edited the text
  std::function<void(bool up)> spun;               // an arrow was clicked
};

// The edit is named by `editId`, the arrows "<spinId>up" and "<spinId>down"; `focusWatcher`
// filters the edit's events to see it lose the focus. `autoRepeat`: a held arrow repeats.
QWidget* SpinEdit(QObject* focusWatcher, int editId, int spinId, bool autoRepeat,
                  SpinEditCalls calls);

// Puts `text` into the edit named by `id` below `dialog`, leaving it alone (cursor and all)
// when it already shows that text.
void ShowEditText(QWidget* dialog, int id, const std::string& text);

}  // namespace platform::qt
