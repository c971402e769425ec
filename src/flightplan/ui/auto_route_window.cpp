#include "flightplan/ui/auto_route_window.h"

#include <tuple>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"

namespace flightplan::ui {

using platform::qt::ControlName;
using platform::qt::WithId;

CAutoRouteWindow::CAutoRouteWindow(QWidget* parent, CAutoRouteDlg& logic)
    : QDialog(parent), m_logic(logic) {
  setWindowTitle(tr("Auto Route"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kAutoRouteResource);
  m_logic.OnInitDialog();

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Transmitter Range")), 0, 0);
  grid->addWidget(SpinEdit(kRouteRange, kRouteRangeSpin), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
  grid->addWidget(new QLabel(tr("Route Deviation")), 1, 0);
  grid->addWidget(SpinEdit(kRouteDeviation, kRouteDeviationSpin), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("nm")), 1, 2);
  for (const auto& [text, id, row] :
       {std::tuple{"Route to VOR", kRouteToVor, 2}, std::tuple{"Route to NDB", kRouteToNdb, 3}}) {
    auto* box = WithId(new QCheckBox(tr(text)), id);
    box->setChecked(m_logic.State().Checked(id));
    connect(box, &QCheckBox::toggled, this,
            [this, boxId = id](bool on) { m_logic.SetCheck(boxId, on); });
    grid->addWidget(box, row, 0, 1, 3);
  }

  auto* ok = WithId(new QPushButton(tr("OK")), platform::kDialogOk);
  ok->setDefault(true);
  auto* cancel = WithId(new QPushButton(tr("Cancel")), platform::kDialogCancel);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->addLayout(grid, 1);
  top->addSpacing(8);
  top->addLayout(buttons);
  Refresh();
}

// An edit with a spin bar beside it: up adds one, down takes one away.
QWidget* CAutoRouteWindow::SpinEdit(int editId, int spinId) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  auto* edit = WithId(new QLineEdit, editId);
  edit->setMaxLength(11);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textEdited, this,
          [this, editId](const QString& text) { m_logic.SetEditText(editId, text.toStdString()); });
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  for (const auto& [arrow, code, suffix] : {std::tuple{Qt::UpArrow, kSpinLineUp, "up"},
                                            std::tuple{Qt::DownArrow, kSpinLineDown, "down"}}) {
    auto* button = new QToolButton;
    button->setObjectName(ControlName(spinId) + QLatin1String(suffix));
    button->setArrowType(arrow);
    button->setFixedSize(16, edit->sizeHint().height() / 2);
    button->setFocusPolicy(Qt::NoFocus);  // the spin bar leaves the focus in its edit
    button->setAutoRepeat(true);
    connect(button, &QToolButton::clicked, this, [this, spinId, c = code] {
      m_logic.OnSpin(spinId, c);
      Refresh();
    });
    arrows->addWidget(button);
  }
  row->addWidget(edit);
  row->addLayout(arrows);
  return holder;
}

bool CAutoRouteWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !m_closing) {
    m_logic.OnEditKillFocus(watched->objectName().toInt());
    Refresh();
  }
  return QDialog::eventFilter(watched, event);
}

// OK reads the edits itself; the focus loss of the closing window must not write them again.
void CAutoRouteWindow::done(int result) {
  m_closing = true;
  if (result == QDialog::Accepted) m_logic.OnOk();
  QDialog::done(result);
}

void CAutoRouteWindow::Refresh() {
  for (int id : {kRouteRange, kRouteDeviation}) {
    auto* edit = findChild<QLineEdit*>(ControlName(id));
    const QString text = QString::fromStdString(m_logic.State().Text(id));
    if (edit->text() != text) edit->setText(text);
  }
}

bool RunAutoRouteDialog(QWidget* parent, AutoRouteOptions& options) {
  CAutoRouteDlg logic(options);
  CAutoRouteWindow window(parent, logic);
  return window.exec() == QDialog::Accepted;
}

}  // namespace flightplan::ui
