#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scenery/facility_database.h"

class QDialog;
class QWidget;

// The "Navigation Aid", "Airport" and "Region" dialogs on the generic controls host.
namespace airport::ui {

// Opens a runway the user double-clicked in the Airport dialog's list; true
// ends the Airport dialog as "Close" does.
// `dialog` is the Airport dialog, the parent for what opens over it.
using RunwayOpener = std::function<bool(QWidget* dialog, const scenery::RunwayRecord&)>;

// `units`: 0 feet and nautical miles, 1 metres and kilometres.
std::unique_ptr<QDialog> MakeAirportDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                                           const scenery::AirportRecord& airport, int units,
                                           RunwayOpener openRunway = {});
// The result code: 1 when the dialog ended with "Diagram", 2 with "Close" or Escape.
int RunAirportDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                     const scenery::AirportRecord& airport, int units,
                     RunwayOpener openRunway = {});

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
