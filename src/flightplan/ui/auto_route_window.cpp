/*
 * Builds the dialog that edits the automatic routing options and runs it modally. Edits go from
 * the widgets into the logic object, and Refresh copies the logic's texts back into the two edit
 * fields. The check boxes take their state once, at construction, and afterwards only report
 * changes.
 */
#include "flightplan/ui/auto_route_window.h"

#include <tuple>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "platform/qt/spin_edit.h"

namespace flightplan::ui {

using platform::qt::WithId;

CAutoRouteWindow::CAutoRouteWindow(QWidget* parent, CAutoRouteDlg& logic)
    : CSpinEditDialog(parent, logic) {
  setWindowTitle(tr("Auto Route"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kAutoRouteResource);
  // Must come before the controls are built, since the check boxes and Refresh below read the
  // logic's state.
  m_logic.OnInitDialog();

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Transmitter Range")), 0, 0);
  grid->addWidget(SpinEdit(kRouteRange, kRouteRangeSpin, true), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
  grid->addWidget(new QLabel(tr("Route Deviation")), 1, 0);
  grid->addWidget(SpinEdit(kRouteDeviation, kRouteDeviationSpin, true), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("nm")), 1, 2);
  for (const auto& [text, id, row] :
       {std::tuple{"Route to VOR", kRouteToVor, 2}, std::tuple{"Route to NDB", kRouteToNdb, 3}}) {
    auto* box = WithId(new QCheckBox(tr(text)), id);
    // Set before the connect below, so showing the initial state does not call SetCheck.
    box->setChecked(m_logic.State().Checked(id));
    // The id is captured by value because the loop variable is gone when the signal fires.
    connect(box, &QCheckBox::toggled, this,
            [this, boxId = id](bool on) { m_logic.SetCheck(boxId, on); });
    grid->addWidget(box, row, 0, 1, 3);
  }

  const auto [ok, cancel] = platform::qt::MakeOkCancel(this);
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

void CAutoRouteWindow::Refresh() {
  for (int id : {kRouteRange, kRouteDeviation})
    platform::qt::ShowEditText(this, id, m_logic.State().Text(id));
}

bool RunAutoRouteDialog(QWidget* parent, AutoRouteOptions& options) {
  // Declared before the window, so it is destroyed after the window that refers to it.
  CAutoRouteDlg logic(options);
  CAutoRouteWindow window(parent, logic);
  return window.exec() == QDialog::Accepted;
}

}  // namespace flightplan::ui
