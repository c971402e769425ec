#pragma once

#include <cstdint>

#include "airport/dialog_controls.h"
#include "scenery/facility_database.h"

// The "Runway" dialog: both ends of one runway side by side, with a button per end's ILS.
namespace airport {

enum RunwayDialogControl : int {
  kRwyLatitude = 1147, kRwyLongitude = 1148, kRwyElevation = 1116, kRwyDimensions = 1115, kRwySurface = 1118,
  kRwyLights = 1122, kRwyMarkings = 1117, kRwyNumber1 = 1120, kRwyNumber2 = 1121, kRwyHeading1 = 1135,
  kRwyHeading2 = 1136, kRwyExtension1 = 1125, kRwyExtension2 = 1126, kRwyThreshold1 = 1127, kRwyThreshold2 = 1128,
  kRwyApproach1 = 1129, kRwyApproach2 = 1130, kRwyVasi1 = 1131, kRwyVasi2 = 1132, kRwyVasiSlope1 = 1142,
  kRwyVasiSlope2 = 1143, kRwyIls1 = 1133, kRwyIls2 = 1134, kRwyBeyond1 = 1123, kRwyBeyond2 = 1124,
};

// Surface name of a runway's surface code ("Mud", "Concrete", "Asphalt", "Grass"); empty beyond the table.
const char* SurfaceName(int surface);
// Approach light system name of a type, with the MALSF/SSALF flasher rule.
std::string ApproachLightName(int type, int flashers);

class CRunwayDlg {
 public:
  // `units`: 0 feet, 1 metres.
  CRunwayDlg(const scenery::FacilityDatabase& database, const scenery::RunwayRecord& runway,
             const scenery::AirportRecord& airport, int units);
  void OnInitDialog();
  // A button: 1133 / 1134 choose that end, 1 (Close) and 2 (Escape) choose none. True when the dialog ends.
  bool OnCommand(int id);

  const DialogControls& Controls() const { return m_controls; }
  std::int16_t ChosenEnd() const { return m_chosenEnd; }

 private:
  const scenery::FacilityDatabase& m_database;
  const scenery::RunwayRecord& m_runway;
  const scenery::AirportRecord& m_airport;
  int m_units;
  DialogControls m_controls;
  std::int16_t m_chosenEnd = 0;
};

}  // namespace airport
