#include "airport/ui/facility_windows.h"

#include <QDialog>
#include <QListWidget>
#include <utility>
#include <vector>

#include "airport/dialog_labels.h"
#include "airport/facility_dialogs.h"
#include "airport/ui/controls_window.h"
#include "platform/qt/dialog_look.h"

namespace airport::ui {
namespace {

constexpr int kNavAidResource = 104, kRegionResource = 107, kAirportResource = 109;

Cell Label(const char* text) { return Cell{Cell::kLabel, text}; }
Cell Value(int id, int span = 1) { return Cell{Cell::kValue, {}, id, span}; }

ControlsLayout AirportLayout() {
  ControlsLayout layout;
  layout.resourceId = kAirportResource;
  layout.rows = {{Value(kAptName, 2)}};
  for (const LabelledControl& fact : AirportLabels())
    layout.rows.push_back({Label(fact.label), Value(fact.id)});
  layout.rows.push_back({Label("Runways:")});
  layout.rows.push_back({Cell{Cell::kList, {}, kAptRunways, 2}});
  layout.buttons = {Cell{Cell::kButton, "Diagram", kIdOk}, Cell{Cell::kButton, "Close", kIdCancel}};
  return layout;
}

ControlsLayout NavAidLayout(const DialogControls& controls) {
  ControlsLayout layout;
  layout.resourceId = kNavAidResource;
  // The approach row's label is a control of its own: the glide slope renames it.
  const std::string& approach = controls.Text(kNavApproachLabel);
  for (const LabelledControl& fact : NavAidLabels())
    layout.rows.push_back({Label(fact.label), Value(fact.id)});
  layout.rows.push_back({Cell{Cell::kLabel, approach.empty() ? std::string("Approach") : approach},
                         Value(kNavApproach)});
  layout.buttons = {Cell{Cell::kButton, "OK", kIdOk}};
  return layout;
}

}  // namespace

std::unique_ptr<QDialog> MakeAirportDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                                           const scenery::AirportRecord& airport, int units,
                                           RunwayOpener openRunway) {
  CAirportDlg logic(db, airport, units);
  logic.OnInitDialog();
  auto dialog = std::make_unique<CControlsWindow>(parent, logic.Controls(), AirportLayout());
  // The list is found by the object name derived from its control id. Without a list or an opener
  // the dialog still works, just without the double click.
  auto* list = dialog->findChild<QListWidget*>(platform::qt::ControlName(kAptRunways));
  if (openRunway && list != nullptr) {
    // The records are fetched now because `logic` does not outlive this function. Entry n belongs
    // to list row n, so the list must keep its order, and the database's records must outlive the
    // dialog.
    std::vector<const scenery::RunwayRecord*> listed;
    for (int row = 0; row < list->count(); ++row) listed.push_back(logic.ListedRunway(row));
    QDialog* window = dialog.get();
    // A double click, as a list box reports it; Enter stays with the default button "Diagram".
    QObject::connect(list, &QListWidget::itemDoubleClicked, window,
                     [window, list, listed, openRunway](QListWidgetItem* item) {
                       const int row = list->row(item);
                       // QListWidget::row gives -1 for an item that is not in the list.
                       if (row < 0 || row >= static_cast<int>(listed.size())) return;
                       const scenery::RunwayRecord* runway = listed[static_cast<std::size_t>(row)];
                       // False from the opener leaves the Airport dialog open; true makes exec
                       // return kIdCancel, as "Close" does.
                       if (runway != nullptr && openRunway(window, *runway))
                         window->done(kIdCancel);
                     });
  }
  return dialog;
}

int RunAirportDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                     const scenery::AirportRecord& airport, int units, RunwayOpener openRunway) {
  // The temporary pointer lives to the end of this statement, so the dialog exists throughout exec
  // and is destroyed right after it.
  const int result = MakeAirportDialog(parent, db, airport, units, std::move(openRunway))->exec();
  // QDialog's own reject gives 0; folding everything but kIdOk into kIdCancel leaves callers two
  // results to handle.
  return result == kIdOk ? kIdOk : kIdCancel;
}

std::unique_ptr<QDialog> MakeNavigationAidDialog(QWidget* parent,
                                                 const scenery::FacilityDatabase& db,
                                                 const scenery::VorRecord* vor,
                                                 const scenery::NdbRecord* ndb, int kind,
                                                 int units) {
  // At least one record is required, and a VOR wins if both are given. The null return is what
  // RunNavigationAidDialog tests before it calls exec.
  if (vor == nullptr && ndb == nullptr) return nullptr;
  CNavAidDlg logic =
      vor != nullptr ? CNavAidDlg(db, *vor, kind, units) : CNavAidDlg(db, *ndb, kind, units);
  logic.OnInitDialog();
  return std::make_unique<CControlsWindow>(parent, logic.Controls(),
                                           NavAidLayout(logic.Controls()));
}

void RunNavigationAidDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                            const scenery::VorRecord* vor, const scenery::NdbRecord* ndb, int kind,
                            int units) {
  if (std::unique_ptr<QDialog> dialog = MakeNavigationAidDialog(parent, db, vor, ndb, kind, units))
    dialog->exec();
}

std::unique_ptr<QDialog> MakeRegionDialog(QWidget* parent, const std::string& name) {
  CRegionDlg logic(name);
  logic.OnInitDialog();
  ControlsLayout layout;
  layout.resourceId = kRegionResource;
  layout.rows = {{Value(kRegionName)}};
  layout.buttons = {Cell{Cell::kButton, "Close", kIdCancel}};
  return std::make_unique<CControlsWindow>(parent, logic.Controls(), layout);
}

void RunRegionDialog(QWidget* parent, const std::string& name) {
  MakeRegionDialog(parent, name)->exec();
}

}  // namespace airport::ui
