#include "flightplan/find_list.h"

#include <algorithm>
#include <cmath>

#include "geo/constants.h"
#include "geo/dms.h"
#include "geo/navigation.h"

namespace flightplan {

namespace {

// Folds only A to Z and returns an unsigned value, so bytes above 127 sort after ASCII whatever
// the signedness of char.
unsigned char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Case-insensitive order, as the sorted list box keeps its items.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // An empty prefix passes and matches any text, so clearing the search field selects the first
  // item.
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

void ReplaceFirst(std::string& text, char from, char to) {
  if (const std::size_t at = text.find(from); at != std::string::npos) text[at] = to;
}

}  // namespace

CFindDlg::CFindDlg(const scenery::FacilityDatabase& db, int kind) : m_db(db), m_kind(kind) {}

const char* CFindDlg::Label() const {
  if (m_kind == 5) return "Airport:";
  if (m_kind == 1) return "VOR:";
  return "NDB:";
}

void CFindDlg::OnInitDialog() {
  m_sortById = false;
  m_suppressSearch = false;
  FillList();
}

void CFindDlg::FillList() {
  m_items.clear();
  if (m_kind == 5) {
    for (const scenery::AirportRecord* a : m_db.airportList) {
      const std::string ident = scenery::ToString(a->ident);
      m_items.push_back({m_sortById ? ident + "\t" + a->name : a->name, a});
    }
  } else if (m_kind == 1) {
    for (const scenery::VorRecord* v : m_db.vorList) {
      const std::string name = scenery::ToString(v->name);
      m_items.push_back({m_sortById ? scenery::ToString(v->ident) + "\t" + name : name, v});
    }
  } else {
    for (const scenery::NdbRecord* n : m_db.ndbList) {
      const std::string name = scenery::ToString(n->name);
      m_items.push_back({m_sortById ? scenery::ToString(n->ident) + "\t" + name : name, n});
    }
  }
  std::stable_sort(m_items.begin(), m_items.end(), [](const FindItem& a, const FindItem& b) {
    return LessIgnoringCase(a.text, b.text);
  });
  m_selection = -1;
  m_topIndex = 0;
  ShowRecord();
}

void CFindDlg::OnSortById(bool checked) {
  m_sortById = checked;
  FillList();
}

int CFindDlg::FindPrefix(const std::string& prefix) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (StartsWithIgnoringCase(m_items[i].text, prefix)) return static_cast<int>(i);
  }
  return -1;
}

int CFindDlg::FindExact(const std::string& text) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    // Equal length plus a matching prefix amounts to equality without regard to case.
    if (m_items[i].text.size() == text.size() && StartsWithIgnoringCase(m_items[i].text, text)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CFindDlg::OnSearchTextChanged(const std::string& text) {
  m_searchText = text.substr(0, kFindTextLimit);
  if (m_suppressSearch) {
    m_suppressSearch = false;
    return;
  }
  const int found = FindPrefix(m_searchText);
  // The highlight is the choice: a text that leads nowhere highlights nothing, rather than
  // leaving an earlier row lit that OK would not take.
  m_selection = found;
  ShowRecord();
  if (found < 0) return;
  m_topIndex = std::max(found - 1, 0);
}

void CFindDlg::OnSelectionChanged(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  m_selection = index;
  m_suppressSearch = true;
  const FindItem& item = m_items[static_cast<std::size_t>(index)];
  m_searchText = item.text;
  if (m_sortById) ReplaceFirst(m_searchText, '\t', '-');
  ShowRecord();
}

FacilityRef CFindDlg::Selected() const {
  if (m_selection < 0 || m_selection >= static_cast<int>(m_items.size())) return {};
  return m_items[static_cast<std::size_t>(m_selection)].record;
}

void CFindDlg::ShowRecord() {
  m_ident.clear();
  m_latitude.clear();
  m_longitude.clear();
  std::visit(
      [&](const auto& record) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, std::monostate>) {
          m_ident = scenery::ToString(record->ident);
          m_latitude = geo::FormatDms(record->latMicroDeg * 1e-6, geo::DmsKind::Latitude);
          m_longitude = geo::FormatDms(record->lonMicroDeg * 1e-6, geo::DmsKind::Longitude);
        }
      },
      Selected());
}

bool CFindDlg::OnOk() {
  std::string text = m_searchText;
  if (m_sortById) ReplaceFirst(text, '-', '\t');
  const int found = FindExact(text);
  if (found >= 0) {
    m_result = m_items[static_cast<std::size_t>(found)].record;
    return true;
  }
  // The row the search highlighted, though the text is only the start of it.
  m_result = Selected();
  return m_selection >= 0;
}

RunwayPlan ComputeRunwayPlan(const scenery::AirportRecord& airport, double widthPx,
                             double heightPx) {
  RunwayPlan plan;
  if (airport.runways.empty()) return plan;
  // Inverted limits, so the first runway end sets all four.
  double minLat = 90.0, minLon = 180.0, maxLat = -90.0, maxLon = -180.0;
  for (const scenery::RunwayRecord* r : airport.runways) {
    // The runway's position is its middle, and each end lies half the length away along the
    // heading or its reverse.
    const double halfNm = r->length * 0.5 / geo::kFeetPerNm;
    // Headings are in tenths of a degree: 2700 is 270 degrees, and its reverse of 450 is wrapped
    // to 90.
    const double heading = r->heading * 0.1;
    for (const double course : {heading, heading + 180.0}) {
      const geo::LatLon end =
          geo::RhumbDestination(r->latMicroDeg * 1e-6, r->lonMicroDeg * 1e-6,
                                course >= 360.0 ? course - 360.0 : course, halfNm);
      minLat = std::min(minLat, end.lat);
      minLon = std::min(minLon, end.lon);
      maxLat = std::max(maxLat, end.lat);
      maxLon = std::max(maxLon, end.lon);
    }
  }
  plan.centreLatDeg = (minLat + maxLat) * 0.5;
  plan.centreLonDeg = (minLon + maxLon) * 0.5;
  // Measured along the centre latitude, because a degree of longitude shortens towards the poles.
  const double eastWestFt =
      geo::RhumbCourseDistance(plan.centreLatDeg, minLon, plan.centreLatDeg, maxLon).distance *
      geo::kFeetPerNm;
  const double northSouthFt =
      geo::RhumbCourseDistance(minLat, plan.centreLonDeg, maxLat, plan.centreLonDeg).distance *
      geo::kFeetPerNm;
  plan.sizeFt = std::max(eastWestFt, northSouthFt);
  // The larger extent is fitted to the smaller side: 12000 ft in 300 pixels gives 40 ft per pixel,
  // whichever way the runways lie.
  const double innerPx = std::min(widthPx, heightPx);
  // A plan of zero size (runways of no length) or no room still scales without dividing by 0.
  plan.feetPerPixel = plan.sizeFt > 0.0 && innerPx > 0.0 ? plan.sizeFt / innerPx : 1.0;

  for (const scenery::RunwayRecord* r : airport.runways) {
    const geo::CourseDistance fromCentre = geo::RhumbCourseDistance(
        plan.centreLatDeg, plan.centreLonDeg, r->latMicroDeg * 1e-6, r->lonMicroDeg * 1e-6);
    const double offsetPx = fromCentre.distance * geo::kFeetPerNm / plan.feetPerPixel;
    // Courses run clockwise from north, so the sine gives east and the cosine north.
    const double cx = std::sin(fromCentre.course * geo::kRadPerDeg) * offsetPx;
    const double cy = std::cos(fromCentre.course * geo::kRadPerDeg) * offsetPx;
    const double halfDiagonalPx =
        0.5 * std::hypot(static_cast<double>(r->length), static_cast<double>(r->width)) /
        plan.feetPerPixel;
    const double axis = r->heading * 0.1 * geo::kRadPerDeg;
    // Angle between the runway's axis and the line to a corner; a width of 150 and a length of
    // 3000 give about 2.9 degrees. Zero length would divide by zero, so a right angle is used.
    const double spread = r->length > 0 ? std::atan(static_cast<double>(r->width) / r->length)
                                        : 0.5 * 3.141592653589793;
    std::vector<PlanPoint>& quad = plan.runways.emplace_back();
    // This order walks round the rectangle, so joining the points in turn draws its outline
    // without crossing.
    for (const double angle : {axis + spread, axis - spread, axis + 3.141592653589793 + spread,
                               axis + 3.141592653589793 - spread}) {
      quad.push_back({cx + std::sin(angle) * halfDiagonalPx, cy + std::cos(angle) * halfDiagonalPx});
    }
  }
  return plan;
}

}  // namespace flightplan
