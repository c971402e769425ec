#include "platform/qt/dialog_look.h"

#include <QDialog>
#include <QPalette>
#include <QShortcut>

#include "platform/help.h"

namespace platform::qt {

void ApplyDialogLook(QDialog* dialog) {
  QPalette palette = dialog->palette();
  const QColor grey(192, 192, 192);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) palette.setColor(role, grey);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(role, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
  dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void InstallHelpKey(QDialog* dialog, std::uint32_t context) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, dialog,
                   [context] { platform::Help().ShowContext(context); });
}

QString ControlName(int id) { return QString::number(id); }

}  // namespace platform::qt
