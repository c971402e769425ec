/*
 * Applies a fixed palette to a dialog, gives it an F1 handler and builds its OK and Cancel
 * buttons. The F1 handler is an event filter that passes a stored topic number to whatever help is
 * installed when the key is pressed.
 */
#include "platform/qt/dialog_look.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

#include "platform/dialog_state.h"
#include "platform/help.h"

namespace platform::qt {

void ApplyDialogLook(QDialog* dialog) {
  QPalette palette = dialog->palette();
  const QColor grey(192, 192, 192);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
    palette.setColor(role, grey);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(role, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  // These follow the calls without a colour group, which set a role for all groups and would
  // overwrite the disabled grey.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
  dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

namespace {

// Sees F1 once it has passed every child unhandled, like the dialog's own help message.
class HelpKeyFilter : public QObject {
 public:
  HelpKeyFilter(QObject* parent, std::uint32_t context) : QObject(parent), m_context(context) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A child that accepts F1 keeps it; only a press delivered to the dialog itself opens the
    // topic, and returning true ends its handling.
    if (watched == parent() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      platform::Help().ShowContext(m_context);
      return true;
    }
    return false;
  }

 private:
  std::uint32_t m_context;
};

}  // namespace

void InstallHelpKey(QDialog* dialog, std::uint32_t context) {
  // The dialog as parent both owns the filter and is the object eventFilter compares with.
  dialog->installEventFilter(new HelpKeyFilter(dialog, context));
}

QString ControlName(int id) { return QString::number(id); }

OkCancelButtons MakeOkCancel(QDialog* dialog) {
  // Neither button has a parent yet; the caller's layout has to give it one.
  auto* ok = WithId(new QPushButton(QDialog::tr("OK")), kDialogOk);
  ok->setDefault(true);
  auto* cancel = WithId(new QPushButton(QDialog::tr("Cancel")), kDialogCancel);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {ok, cancel};
}

}  // namespace platform::qt
