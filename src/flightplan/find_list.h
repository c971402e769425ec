#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flightplan/waypoint_list.h"
#include "scenery/facility_database.h"

// The logic of the "Find" dialog: the sorted facility list, the incremental search and the
// exact match on OK. The window hosting it shows what this class holds.
namespace flightplan {

struct FindItem {
  std::string text;  // name, or identifier, tab, name when sorting by identifier
  FacilityRef record;
};

class CFindDlg {
 public:
  // kind: 5 airport, 1 VOR, anything else NDB.
  CFindDlg(const scenery::FacilityDatabase& db, int kind);

  // Opening: the label, both flags cleared, the list filled.
  void OnInitDialog();
  // "Sort by ID" clicked with its new check state.
  void OnSortById(bool checked);
  // The search edit changed to `text` (at most 63 characters are used): the first item
  // beginning with it is highlighted and shown, or none when no item does.
  void OnSearchTextChanged(const std::string& text);
  // The list selection moved to item `index`.
  void OnSelectionChanged(int index);
  // OK: true (with Result() set) for the item the edit text equals exactly, ignoring case,
  // else for the highlighted item; false when there is neither.
  bool OnOk();

  const char* Label() const;  // "Airport:", "VOR:" or "NDB:"
  const std::vector<FindItem>& Items() const { return m_items; }
  int Selection() const { return m_selection; }  // -1 when none
  FacilityRef Selected() const;  // the highlighted item's record, or none
  int TopIndex() const { return m_topIndex; }    // first visible item
  const std::string& SearchText() const { return m_searchText; }
  const std::string& ShownIdent() const { return m_ident; }
  const std::string& ShownLatitude() const { return m_latitude; }
  const std::string& ShownLongitude() const { return m_longitude; }
  bool SortById() const { return m_sortById; }
  FacilityRef Result() const { return m_result; }

  // The list box's own searches, case-insensitive: the first item beginning with `prefix`
  // and the first item equal to `text`, or -1.
  int FindPrefix(const std::string& prefix) const;
  int FindExact(const std::string& text) const;

 private:
  void FillList();
  // The highlighted item's identifier and position in the fields, or empty fields.
  void ShowRecord();

  const scenery::FacilityDatabase& m_db;
  int m_kind;
  bool m_sortById = false;
  bool m_suppressSearch = false;
  std::vector<FindItem> m_items;
  int m_selection = -1;
  int m_topIndex = 0;
  std::string m_searchText;
  std::string m_ident, m_latitude, m_longitude;
  FacilityRef m_result;
};

inline constexpr std::size_t kFindTextLimit = 63;

// Runway plan of an airport, in pixels from the plan's centre (x east, y north).
struct PlanPoint {
  double x = 0.0;
  double y = 0.0;
};

struct RunwayPlan {
  double centreLatDeg = 0.0;
  double centreLonDeg = 0.0;
  double sizeFt = 0.0;          // the larger extent of the runway ends' box
  double feetPerPixel = 0.0;
  std::vector<std::vector<PlanPoint>> runways;  // four corners each
};

// Fits the airport's runways into an inner area of `widthPx` by `heightPx`. An airport without
// runways gives an empty plan.
RunwayPlan ComputeRunwayPlan(const scenery::AirportRecord& airport, double widthPx,
                             double heightPx);

}  // namespace flightplan
