#include "airport/ui/summary_dialog.h"

#include "airport/dialog_labels.h"
#include "airport/facility_dialogs.h"
#include "airport/ui/controls_window.h"

namespace airport::ui {
namespace {

constexpr int kSummaryResource = 108;

ControlsLayout SummaryLayout() {
  ControlsLayout layout;
  layout.resourceId = kSummaryResource;
  auto heading = [](const char* text) { return Cell{Cell::kLabel, text, 0, 1, true}; };
  auto value = [](int id) { return Cell{Cell::kValue, {}, id, 1, true}; };
  layout.rows.push_back({Cell{}, heading("Count"), heading("Memory")});
  for (const LabelledPair& row : SummaryLabels()) {
    Row cells{Cell{Cell::kLabel, row.label}};
    cells.push_back(row.first != 0 ? value(row.first) : Cell{});
    cells.push_back(value(row.second));
    layout.rows.push_back(std::move(cells));
  }
  layout.buttons.push_back(Cell{Cell::kButton, "OK", kIdOk});
  return layout;
}

}  // namespace

std::unique_ptr<QDialog> MakeSummaryDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                                           std::int32_t waypointCount, std::int32_t mapBytes) {
  CSummaryDlg logic(db, waypointCount, mapBytes);
  logic.OnInitDialog();
  return std::make_unique<CControlsWindow>(parent, logic.Controls(), SummaryLayout());
}

void RunSummaryDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                      std::int32_t waypointCount, std::int32_t mapBytes) {
  MakeSummaryDialog(parent, db, waypointCount, mapBytes)->exec();
}

}  // namespace airport::ui
