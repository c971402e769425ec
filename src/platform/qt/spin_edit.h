#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QEvent>
#include <QString>

// An edit with a spin bar beside it, as the option dialogs show a number they clamp: the
// window's logic reads the typed text, moves the value by the arrows and clamps it when the
// edit loses the focus.
namespace platform::qt {

struct SpinEditCalls {
  std::function<void(const QString& text)> typed;  // the user edited the text
  std::function<void(int code)> spun;  // an arrow was clicked: platform::kSpinLineUp or Down
};

// The edit is named by `editId`, the arrows "<spinId>up" and "<spinId>down"; `focusWatcher`
// filters the edit's events to see it lose the focus. `autoRepeat`: a held arrow repeats.
QWidget* SpinEdit(QObject* focusWatcher, int editId, int spinId, bool autoRepeat,
                  SpinEditCalls calls);

// Puts `text` into the edit named by `id` below `dialog`, leaving it alone (cursor and all)
// when it already shows that text.
void ShowEditText(QWidget* dialog, int id, const std::string& text);

// A dialog whose spin edits `Logic` clamps when they lose the focus and reads itself on OK.
// `Logic` has SetEditText(id, text), OnSpin(spinId, code), OnEditKillFocus(id) and OnOk().
template <class Logic>
class CSpinEditDialog : public QDialog {
 protected:
  CSpinEditDialog(QWidget* parent, Logic& logic) : QDialog(parent), m_logic(logic) {}

  // Shows the logic's edit texts.
  virtual void Refresh() = 0;

  QWidget* SpinEdit(int editId, int spinId, bool autoRepeat) {
    return platform::qt::SpinEdit(
        this, editId, spinId, autoRepeat,
        {[this, editId](const QString& text) { m_logic.SetEditText(editId, text.toStdString()); },
         [this, spinId](int code) {
           m_logic.OnSpin(spinId, code);
           Refresh();
         }});
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && !m_closing) {
      m_logic.OnEditKillFocus(watched->objectName().toInt());
      Refresh();
    }
    return QDialog::eventFilter(watched, event);
  }

  // Enter ends the dialog without leaving the edit: the typed text reaches OK unclamped, and
  // the focus loss of the closing window must not clamp or write it again afterwards.
  void done(int result) override {
    m_closing = true;
    if (result == QDialog::Accepted) m_logic.OnOk();
    QDialog::done(result);
  }

  Logic& m_logic;

 private:
  bool m_closing = false;
};

}  // namespace platform::qt
