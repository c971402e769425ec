#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "airport/dialog_controls.h"
#include "scenery/facility_database.h"

// The "Navigation Aid", "Airport", "Region" and "Summary" dialogs: their texts by control id.
namespace airport {

// Kinds of the Navigation Aid dialog.
enum NavaidKind : int { kNavaidVor = 1, kNavaidLocalizer = 2, kNavaidNdb = 3, kNavaidLocator = 4, kNavaidGlideSlope = 7 };

enum FacilityDialogControl : int {
  kNavIdent = 1012, kNavName = 1013, kNavFrequency = 1014, kNavLatitude = 1015, kNavLongitude = 1016,
  kNavElevation = 1017, kNavRange = 1026, kNavDme = 1071, kNavApproachLabel = 1194, kNavApproach = 1195,
  kAptName = 1044, kAptIdent = 1240, kAptLatitude = 1045, kAptLongitude = 1046, kAptElevation = 1047,
  kAptAtis = 1048, kAptLighting = 1107, kAptRunways = 1052,
  kRegionName = 1023,
};

// "%6.2f" of a frequency in hundredths, its sixth character cut when it is "0" (114.30 -> 114.3).
std::string FrequencyText(std::int32_t hundredths);

class CNavAidDlg {
 public:
  // One of: a VOR (kind 1), an ILS (kinds 2 and 7) or an NDB (kinds 3 and 4). `units`: 0 feet, 1 metres.
  CNavAidDlg(const scenery::FacilityDatabase& database, const scenery::VorRecord& vor, int kind, int units);
  CNavAidDlg(const scenery::FacilityDatabase& database, const scenery::NdbRecord& ndb, int kind, int units);
  void OnInitDialog();
  const DialogControls& Controls() const { return m_controls; }

 private:
  const scenery::FacilityDatabase& m_database;
  const scenery::VorRecord* m_vor = nullptr;
  const scenery::NdbRecord* m_ndb = nullptr;
  int m_kind;
  int m_units;
  DialogControls m_controls;
};

class CAirportDlg {
 public:
  CAirportDlg(const scenery::FacilityDatabase& database, const scenery::AirportRecord& airport, int units);
  void OnInitDialog();
  // 1 "Diagram" (the OK code) or 2 "Close" end the dialog with that code.
  bool OnCommand(int id);
  const DialogControls& Controls() const { return m_controls; }
  int Result() const { return m_result; }
  // The runway of a line of the sorted "Runways:" list, or null.
  const scenery::RunwayRecord* ListedRunway(int index) const;
  // One line of the "Runways:" list.
  static std::string RunwayLine(const scenery::FacilityDatabase& database, const scenery::RunwayRecord& runway,
                                std::uint16_t loadOptions);

 private:
  const scenery::FacilityDatabase& m_database;
  const scenery::AirportRecord& m_airport;
  int m_units;
  DialogControls m_controls;
  std::vector<const scenery::RunwayRecord*> m_listRunways;  // in list order
  int m_result = 0;
};

class CRegionDlg {
 public:
  explicit CRegionDlg(std::string name) : m_name(std::move(name)) {}
  void OnInitDialog();
  const DialogControls& Controls() const { return m_controls; }

 private:
  std::string m_name;
  DialogControls m_controls;
};

class CSummaryDlg {
 public:
  // `waypointCount`: the flight plan's waypoints; `mapBytes`: the base-map document's byte figure.
  CSummaryDlg(const scenery::FacilityDatabase& database, std::int32_t waypointCount, std::int32_t mapBytes);
  void OnInitDialog();
  const DialogControls& Controls() const { return m_controls; }

 private:
  const scenery::FacilityDatabase& m_database;
  std::int32_t m_waypointCount;
  std::int32_t m_mapBytes;
  DialogControls m_controls;
};

}  // namespace airport
