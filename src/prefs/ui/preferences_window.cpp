#include "prefs/ui/preferences_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "platform/qt/spin_edit.h"
#include "prefs/ui/preferences_dialog.h"

namespace prefs::ui {
namespace {

using platform::qt::WithId;

// Added to kCommandHelpBase for the Help button, while the help key uses kDialogHelpBase with the
// dialog's resource number; the two are looked up separately.
constexpr std::uint32_t kPreferencesCommand = 32807;

struct Box {
  const char* text;
  int id;
};

// Makes a titled column of check boxes. They belong to the group through its layout, and the group
// itself gets its parent only when the caller's layout is attached to the window.
QGroupBox* Group(const char* title, std::initializer_list<Box> boxes) {
  auto* group = new QGroupBox(QObject::tr(title));
  auto* layout = new QVBoxLayout(group);
  for (const Box& box : boxes)
    layout->addWidget(WithId(new QCheckBox(QObject::tr(box.text)), box.id));
  // Takes up the spare height, so the boxes stay together at the top when a neighbouring group is
  // taller.
  layout->addStretch(1);
  return group;
}

}  // namespace

CPreferencesWindow::CPreferencesWindow(QWidget* parent, CPreferencesDlg& logic)
    : CSpinEditDialog(parent, logic) {
  setWindowTitle(tr("Preferences"));
  platform::qt::ApplyDialogLook(this);
  platform::qt::InstallHelpKey(this, platform::kDialogHelpBase + kPreferencesResource);
  m_logic.OnInitDialog();

  QGroupBox* projections = Group(
      "Projections",
      {{"0.01 mm", kPrefResolution}, {"meters/kilometers", kPrefMeasurement}, {"Grid", kPrefGrid}});
  QGroupBox* diagrams = Group("Airport Diagrams", {{"Approach Lights", kPrefApproach},
                                                   {"Displaced Thresholds", kPrefDisplaced},
                                                   {"ILS Transmitters", kPrefIls}});
  QGroupBox* charts = Group("Charts", {{"Airports", kPrefAirports},
                                       {"VOR", kPrefVor},
                                       {"NDB", kPrefNdb},
                                       {"LOM", kPrefLom},
                                       {"Waypoints", kPrefWaypoints},
                                       {"Aircraft", kPrefAircraft},
                                       {"Runways", kPrefRunways}});
  QGroupBox* dataFiles = Group("Data Files", {{"Load Airport IDs", kPrefLoadIds}});
  QGroupBox* session = Group("Start-up", {{"Load the last set at start", kPrefLoadLastSet},
                                          {"Restore windows", kPrefRestoreWindows}});

  auto* route = new QGroupBox(tr("Auto-Route"));
  auto* routeGrid = new QGridLayout(route);
  routeGrid->addWidget(new QLabel(tr("Transmitter Range")), 0, 0);
  routeGrid->addWidget(SpinEdit(kPrefRange, kPrefRangeSpin, false), 0, 1);
  routeGrid->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
  routeGrid->addWidget(new QLabel(tr("Route Deviation")), 1, 0);
  routeGrid->addWidget(SpinEdit(kPrefDeviation, kPrefDeviationSpin, false), 1, 1);
  routeGrid->addWidget(new QLabel(QStringLiteral("nm")), 1, 2);
  routeGrid->addWidget(WithId(new QCheckBox(tr("Route to VOR")), kPrefRouteVor), 2, 0, 1, 3);
  routeGrid->addWidget(WithId(new QCheckBox(tr("Route to NDB")), kPrefRouteNdb), 3, 0, 1, 3);
  routeGrid->setRowStretch(4, 1);

  const auto [ok, cancel] = platform::qt::MakeOkCancel(this);
  auto* help = WithId(new QPushButton(tr("Help")), kPrefHelp);
  connect(help, &QPushButton::clicked, this,
          [] { platform::Help().ShowContext(platform::kCommandHelpBase + kPreferencesCommand); });

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* grid = new QGridLayout;
  grid->addWidget(projections, 0, 0);
  grid->addWidget(diagrams, 0, 1);
  grid->addWidget(charts, 1, 0, 2, 1);
  grid->addWidget(route, 1, 1);
  grid->addWidget(dataFiles, 2, 1);
  grid->addWidget(session, 3, 0, 1, 2);
  auto* top = new QHBoxLayout(this);
  top->addLayout(grid, 1);
  top->addLayout(buttons);
  for (auto* check : findChildren<QCheckBox*>()) {
    const int id = check->objectName().toInt();
    check->setChecked(m_logic.Checked(id));
    connect(check, &QCheckBox::toggled, this, [this, id](bool on) { m_logic.SetCheck(id, on); });
  }
  Refresh();
}

// Copies the logic's texts for the two spin fields into their edit boxes. The constructor calls it
// last, when those boxes exist; the virtual call reaches this override because the base is already
// complete.
void CPreferencesWindow::Refresh() {
  for (int id : {kPrefRange, kPrefDeviation})
    platform::qt::ShowEditText(this, id, m_logic.EditText(id));
}

bool RunPreferencesDialog(QWidget* parent, AppSettings& settings) {
  // Declared before the window, and so destroyed after it, because the window works on this object
  // by reference throughout its life.
  CPreferencesDlg logic(settings);
  CPreferencesWindow window(parent, logic);
  return window.exec() == QDialog::Accepted;
}

}  // namespace prefs::ui
