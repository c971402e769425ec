/*
 * Shows record counts and memory as a three-column table. SummaryLayout places the control ids,
 * CSummaryDlg fills their texts in OnInitDialog, and CControlsWindow joins the two. The figures
 * are fixed when the dialog is made and do not follow later changes to the database.
 */
#include "airport/ui/summary_dialog.h"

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
  // The empty first cell keeps the headings above the figures, which are right-aligned like them.
  layout.rows.push_back({Cell{}, heading("Count"), heading("Memory")});
  // A count of 0 marks a row that has a memory figure but no count, as with "Maps" and "Total".
  const struct {
    const char* label;
    int count, memory;
  } rows[] = {{"VOR", 1029, 1036},       {"ILS", 1030, 1037},     {"NDB", 1031, 1038},
              {"LOM", 1032, 1039},       {"ATIS", 1033, 1040},    {"IMO Markers", 1100, 1101},
              {"Airports", 1034, 1041},  {"Runways", 1035, 1042}, {"Variation", 1139, 1138},
              {"Waypoints", 1191, 1192}, {"Maps", 0, 1054},       {"Total", 0, 1043}};
  for (const auto& row : rows) {
    Row cells{Cell{Cell::kLabel, row.label}};
    // The blank label holds the middle column; without it the memory figure would slide under
    // "Count".
    cells.push_back(row.count != 0 ? value(row.count) : Cell{});
    cells.push_back(value(row.memory));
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
