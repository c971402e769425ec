#include "plate/ui/options_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "platform/qt/qt_text.h"

namespace plate::ui {

using platform::qt::FromCp1252;
using platform::qt::WithId;

COptionsWindow::COptionsWindow(QWidget* parent, COptionsDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(QString::fromLatin1(kOptionsCaption));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kOptionsResource);
  m_logic.OnInitDialog();

  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(8);
  int row = 0;
  QLineEdit* first = nullptr;
  for (auto [control, caption] :
       {std::pair{int{kOptionsDh}, "DH"}, std::pair{int{kOptionsFafAltitude}, "FAF Altitude"}}) {
    auto* edit = WithId(new QLineEdit(FromCp1252(m_logic.State().Text(control))), control);
    // Room for "-32768" and a little more, as the fields' 16-bit values need; longer text is
    // not cut, so that a value out of range is refused as entered.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-32768")) + 16);
    edit->setAlignment(Qt::AlignRight);
    connect(edit, &QLineEdit::textChanged, this, [this, id = control](const QString& text) {
      m_logic.SetText(id, platform::qt::ToCp1252(text));
    });
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setBuddy(edit);
    fields->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    fields->addWidget(edit, row, 1);
    ++row;
    if (first == nullptr) first = edit;
  }

  const platform::qt::OkCancelButtons buttons = platform::qt::MakeOkCancel(this);
  auto* column = new QVBoxLayout;
  column->addWidget(buttons.ok);
  column->addWidget(buttons.cancel);
  column->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->addLayout(fields);
  top->addSpacing(12);
  top->addLayout(column);
  setFixedSize(sizeHint());

  first->setFocus(Qt::OtherFocusReason);
  first->selectAll();
}

// QDialog::accept() is what ends exec() with Accepted; skipping it on bad input keeps the window
// open with the typed text intact.
void COptionsWindow::accept() {
  if (m_logic.OnOk()) {
    QDialog::accept();
    return;
  }
  QMessageBox::warning(this, windowTitle(), FromCp1252(m_logic.Message()));
  if (auto* edit = findChild<QLineEdit*>(platform::qt::ControlName(m_logic.BadControl()))) {
    edit->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the next keystroke replace the bad entry.
    edit->selectAll();
  }
}

std::optional<OptionsValues> RunOptionsDialog(QWidget* parent, int dhFeet, int fafAltitudeFeet,
                                              std::optional<FafDhLimits> limits) {
  COptionsDlg logic(dhFeet, fafAltitudeFeet, limits);
  COptionsWindow window(parent, logic);
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return OptionsValues{logic.Dh(), logic.FafAltitude()};
}

}  // namespace plate::ui
