// The "Runway" dialog's texts.
#include "airport/runway_dialog.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "geo/angles.h"
#include "geo/constants.h"
#include "geo/dms.h"

namespace airport {

namespace {

// Converts one runway record into the texts of a dialog that shows both ends, and records which
// end's ILS button was pressed. OnInitDialog rebuilds all texts and sets the enabled state of the
// two ILS buttons. OnCommand tests that state, so OnInitDialog must run before it: an id without
// an entry counts as enabled. The runway, airport and database are held by reference and must
// outlive the dialog.
constexpr char kDegree = '\xB0';

std::string Format(const char* format, auto... values) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

// Codes 3 and 4 share one name; a code outside 0 to 4 gives an empty string, so the result is
// never null.
const char* SurfaceName(int surface) {
  static const char* const kNames[] = {"Mud", "Concrete", "Asphalt", "Grass", "Grass"};
  return surface >= 0 && surface < 5 ? kNames[surface] : "";
}

// With flashers, types 2 and 4 get an F as fifth character: "MALS " becomes "MALSF" and "SSALS"
// becomes "SSALF". The trailing space in "MALS " makes that position exist. Type 0 gives a single
// space, an unknown type an empty string.
std::string ApproachLightName(int type, int flashers) {
  static const char* const kNames[] = {" ",     "ODALS*", "MALS ",  "MALSR",      "SSALS",     "SSALR",
                                       "ALSF-1", "ALSF-2", "ODALS", "ICAO III-1", "ICAO III-2"};
  if (type < 0 || type > 10) return {};
  std::string name = kNames[type];
  if ((type == 2 || type == 4) && flashers != 0) name[4] = 'F';
  return name;
}

CRunwayDlg::CRunwayDlg(const scenery::FacilityDatabase& database, const scenery::RunwayRecord& runway,
                       const scenery::AirportRecord& airport, int units)
    : m_database(database), m_runway(runway), m_airport(airport), m_units(units) {}

void CRunwayDlg::OnInitDialog() {
  m_controls = {};
  m_controls.caption = "Runway";
  const scenery::RunwayRecord& r = m_runway;
  const bool metres = m_units != 0;
  const char unit = metres ? 'm' : '\'';
  const double lat = r.latMicroDeg * 1e-6, lon = r.lonMicroDeg * 1e-6;
  const double v = m_database.MagneticVariation(lat, lon);
  const long elevation =
      static_cast<long>(r.elevationDm * 0.1 * (metres ? 1.0 : geo::kFeetPerMetre) + 0.5);

  // Runway measures are stored in feet; metres are rounded to the nearest whole one, so 5000 ft
  // becomes 1524.
  auto inUnits = [&](long feet) {
    return metres ? static_cast<long>(static_cast<double>(feet) / geo::kFeetPerMetre + 0.5) : feet;
  };
  const long length = inUnits(r.length), width = inUnits(r.width);
  const long extension1 = inUnits(r.extension1), extension2 = inUnits(r.extension2);
  // Length left past a displaced threshold: 8000 ft with 1000 displaced leaves 7000. The
  // subtraction is done in feet so that only the result is rounded. Zero means no displacement and
  // leaves the control blank below.
  const long beyond1 = inUnits(r.displaced1 != 0 ? r.length - r.displaced1 : 0);
  const long beyond2 = inUnits(r.displaced2 != 0 ? r.length - r.displaced2 : 0);
  const scenery::RunwayLabels labels = m_database.RunwayEndLabels(m_runway, m_airport.loadOptions);

  auto& t = m_controls.text;
  t[kRwyLatitude] = geo::FormatDms(lat, geo::DmsKind::Latitude);
  t[kRwyLongitude] = geo::FormatDms(lon, geo::DmsKind::Longitude);
  t[kRwyElevation] = Format("%ld %s", elevation, metres ? "meters" : "feet");
  t[kRwyDimensions] = Format("%ld%c x %ld%c", length, unit, width, unit);
  t[kRwySurface] = SurfaceName(r.surface);

  std::string lights;
  // Later tests overwrite earlier ones, so the highest set bit wins: a value of 3 shows "HIRL".
  if (r.lights & 1) lights = "MIRL";
  if (r.lights & 2) lights = "HIRL";
  if (r.lights & 4) lights = "RCLS";
  t[kRwyLights] = lights;

  static const char* const kMarkings[] = {"edge lines, ", "threshold, ",  "touchdown, ",     "fixed distance (thin), ",
                                          "centerline, ", "designator, ", "fixed distance, "};
  std::string markings;
  // Bit n selects entry n, so the table order is part of the data format. Bits 1 and 5 together
  // give "threshold, designator".
  for (int bit = 0; bit < 7; ++bit)
    if (r.markings & (1 << bit)) markings += kMarkings[bit];
  // Drops the last ", ". The size test keeps an empty list from wrapping the unsigned subtraction.
  if (markings.size() > 1) markings.resize(markings.size() - 2);
  t[kRwyMarkings] = markings;

  t[kRwyNumber1] = Format("%d%c", labels.number1, labels.letter1).c_str();
  t[kRwyNumber2] = Format("%d%c", labels.number2, labels.letter2).c_str();
  // Tenths of a degree plus the variation, rounded: 900 with 2.3 gives 92.8, cut to 92. The other
  // end is derived from this rounded value, here 272, so the two shown headings stay opposite.
  const long h1 = static_cast<long>(geo::NormalizeAngle(std::trunc(r.heading * 0.1 + 0.5 + v)));
  const long h2 = static_cast<long>(geo::NormalizeAngle(static_cast<double>(h1 + 180)));
  t[kRwyHeading1] = Format("%03ld%c M", h1, kDegree);
  t[kRwyHeading2] = Format("%03ld%c M", h2, kDegree);
  if (r.extension1 != 0) t[kRwyExtension1] = Format("%ld%c", extension1, unit);
  if (r.extension2 != 0) t[kRwyExtension2] = Format("%ld%c", extension2, unit);
  if (r.thresholdLights1 & 4) t[kRwyThreshold1] = "REIL";
  if (r.thresholdLights2 & 4) t[kRwyThreshold2] = "REIL";
  t[kRwyApproach1] = ApproachLightName(r.approachLights1, r.strobes1);
  t[kRwyApproach2] = ApproachLightName(r.approachLights2, r.strobes2);
  // Type 0 means no VASI and leaves both controls blank. Otherwise the number shown is one more
  // than the stored type, the same count of bars that DrawVasi paints.
  if (r.vasiType1 != 0) {
    t[kRwyVasi1] = Format("%d", r.vasiType1 + 1);
    t[kRwyVasiSlope1] = Format("%.1f%c", r.vasiSlope1 * 0.1, kDegree);
  }
  if (r.vasiType2 != 0) {
    t[kRwyVasi2] = Format("%d", r.vasiType2 + 1);
    t[kRwyVasiSlope2] = Format("%.1f%c", r.vasiSlope2 * 0.1, kDegree);
  }
  // Both ends get an explicit enabled entry, which OnCommand depends on. The frequency keeps both
  // decimals here, unlike in the airport dialog's list.
  for (const auto& [id, ils] : {std::pair{int{kRwyIls1}, r.ils1}, std::pair{int{kRwyIls2}, r.ils2}}) {
    m_controls.enabled[id] = ils != nullptr;
    t[id] = ils != nullptr ? Format("%6.2f", ils->frequency * 0.01) : std::string{};
  }
  if (beyond1 != 0) t[kRwyBeyond1] = Format("%ld%c", beyond1, unit);
  if (beyond2 != 0) t[kRwyBeyond2] = Format("%ld%c", beyond2, unit);
}

// A disabled ILS button returns false and keeps the dialog open. Closing resets the choice to 0,
// so ChosenEnd() doesn't report an earlier press.
bool CRunwayDlg::OnCommand(int id) {
  if ((id == kRwyIls1 || id == kRwyIls2) && m_controls.Enabled(id)) {
    m_chosenEnd = static_cast<std::int16_t>(id == kRwyIls1 ? 1 : 2);
    return true;
  }
  if (id == kIdOk || id == kIdCancel) {
    m_chosenEnd = 0;
    return true;
  }
  return false;
}

}  // namespace airport
