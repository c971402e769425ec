/*
 * Puts the Zoom To logic object on the screen as a Qt dialog. The logic supplies the texts,
 * receives every edit and decides whether OK may close the window; the window itself holds no
 * scale. The runner builds both on the stack, logic first, because the window keeps a reference to
 * it.
 */
#include "mapview/ui/zoom_to_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "platform/qt/qt_text.h"

namespace mapview::ui {

using platform::qt::FromCp1252;
using platform::qt::WithId;

CZoomToWindow::CZoomToWindow(QWidget* parent, CZoomToDlg& logic) : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Zoom To"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kZoomToResource);
  // This must run before the widgets are built, since it fills the texts that they copy out of
  // `state`.
  m_logic.OnInitDialog();
  const platform::DialogState& state = m_logic.State();

  auto* caption = WithId(new QLabel(FromCp1252(state.Text(kZoomCaption))), kZoomCaption);
  auto* edit = WithId(new QLineEdit(FromCp1252(state.Text(kZoomEdit))), kZoomEdit);
  // Eleven characters is the longest 32-bit integer, "-2147483648", which also sets the field's
  // width.
  edit->setMaxLength(11);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) + 12);
  edit->setAlignment(Qt::AlignRight);
  // Connected after the initial text is set; the logic already holds that text from OnInitDialog.
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_logic.SetEditText(platform::qt::ToCp1252(text)); });
  auto* trailer = WithId(new QLabel(FromCp1252(state.Text(kZoomTrailer))), kZoomTrailer);

  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(caption);
  row->addWidget(edit);
  row->addWidget(trailer);
  row->addStretch(1);

  auto* ok = WithId(new QPushButton(tr("OK")), platform::kDialogOk);
  ok->setDefault(true);
  auto* cancel = WithId(new QPushButton(tr("Cancel")), platform::kDialogCancel);
  // `accept` is virtual, so this reaches the override below, and the window closes only if the
  // logic agrees.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* top = new QVBoxLayout(this);
  top->addLayout(row);
  top->addSpacing(6);
  top->addLayout(buttons);

  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void CZoomToWindow::accept() {
  if (m_logic.OnOk()) {
    QDialog::accept();
    return;
  }
  // The dialog stays open on a bad number, with the text selected so that typing replaces it.
  QMessageBox::warning(this, windowTitle(), FromCp1252(m_logic.Message()));
  auto* edit = findChild<QLineEdit*>(platform::qt::ControlName(kZoomEdit));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

std::optional<std::int32_t> RunZoomToDialog(QWidget* parent, std::int32_t scale,
                                            std::int16_t unitMode) {
  CZoomToDlg logic(scale, unitMode);
  CZoomToWindow window(parent, logic);
  // Scale() is read only after OK.
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return logic.Scale();
}

}  // namespace mapview::ui
