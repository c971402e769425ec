#pragma once

#include <memory>
#include <string>

#include "scenery/facility_database.h"

class QDialog;
class QWidget;

// The "Navigation Aid", "Airport" and "Region" dialogs on the generic controls host.
namespace airport::ui {

// `units`: 0 feet and nautical miles, 1 metres and kilometres.
std::unique_ptr<QDialog> MakeAirportDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                                           const scenery::AirportRecord& airport, int units);
// The result code: 1 when the dialog ended with "Diagram", 2 with "Close" or Escape.
int RunAirportDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                     const scenery::AirportRecord& airport, int units);

// A VOR (kind 1), or an NDB (kind 3) or locator (kind 4).
std::unique_ptr<QDialog> MakeNavigationAidDialog(QWidget* parent,
                                                 const scenery::FacilityDatabase& db,
                                                 const scenery::VorRecord* vor,
                                                 const scenery::NdbRecord* ndb, int kind,
                                                 int units);
void RunNavigationAidDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                            const scenery::VorRecord* vor, const scenery::NdbRecord* ndb, int kind,
                            int units);

std::unique_ptr<QDialog> MakeRegionDialog(QWidget* parent, const std::string& name);
void RunRegionDialog(QWidget* parent, const std::string& name);

}  // namespace airport::ui
