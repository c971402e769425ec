#pragma once

#include <cstdint>
#include <memory>

#include "scenery/facility_database.h"

class QDialog;
class QWidget;

namespace airport::ui {

// The "Summary" dialog: number and memory of every record held. `waypointCount` is the flight
// plan's, `mapBytes` the base-map documents' byte figure.
void RunSummaryDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                      std::int32_t waypointCount = 0, std::int32_t mapBytes = 0);

// The dialog before it runs, for tests.
std::unique_ptr<QDialog> MakeSummaryDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                                           std::int32_t waypointCount, std::int32_t mapBytes);

}  // namespace airport::ui
