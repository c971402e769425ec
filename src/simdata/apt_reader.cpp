#include "simdata/apt_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geo/constants.h"
#include "simdata/codes.h"
#include "simdata/geometry.h"
#include "simdata/text_fields.h"

namespace simdata {

namespace {

using namespace geometry;
using scenery::AirportRecord;
using scenery::RunwayRecord;

constexpr double kMaxElevationFt = 30000, kMinElevationFt = -1500;
constexpr int kMaxRunwayFt = 20000;  // what a runway record holds, as the scenery reader takes them
constexpr double kAtisRangeNm = 25;

struct End {
  std::string_view id;
  double lat = 0, lon = 0;
};

struct StagedRunway {
  // The slopes a scenery file gives an end without an indicator: the usual 3 degrees.
  RunwayRecord record{.vasiSlope1 = 30, .vasiSlope2 = 30};
  End ends[2];
  bool hasEnds = false;  // a helipad has a centre only
};

struct Light {
  double lat = 0, lon = 0, orientation = 0, angle = 0;
  SlopeIndicator indicator;
  std::string_view runway;  // empty when the row names none
};

struct Frequency {
  std::int32_t tenKHz = 0;
  bool atis = false;
};

struct StagedAirport {
  bool open = false;
  std::size_t line = 0;
  AirportRecord record;  // its own fields only: the runway list belongs to the database
  std::vector<StagedRunway> runways;
  std::vector<Light> lights;
  std::vector<Frequency> frequencies;
  std::optional<double> datumLat, datumLon;
};

std::string Describe(std::string_view what, std::size_t fieldIndex, std::string_view field) {
  std::string text(what);
  text += ": field ";
  text += std::to_string(fieldIndex + 1);
  text += field.empty() ? std::string(" missing") : " \"" + std::string(field.substr(0, 20)) + "\" is not a number";
  return text;
}

// Numbers of a row's fields; the first that is not one ends the row with a note.
class Numbers {
 public:
  Numbers(const Fields& f, std::size_t line, std::string_view what, ReadNotes& notes)
      : m_f(f), m_line(line), m_what(what), m_notes(notes) {}
  double operator()(std::size_t i) {
    if (!m_ok) return 0;
    if (auto v = ParseNumber(m_f[i])) return *v;
    m_ok = false;
    m_notes.Add(m_line, Describe(m_what, i, m_f[i]) + ", skipped");
    return 0;
  }
  int Int(std::size_t i) {
    const double v = (*this)(i);
    return std::fabs(v) < 1e6 ? static_cast<int>(v) : -1;
  }
  bool ok() const { return m_ok; }

 private:
  const Fields& m_f;
  std::size_t m_line;
  std::string_view m_what;
  ReadNotes& m_notes;
  bool m_ok = true;
};

std::int16_t Feet16(double metres) {
  const double ft = std::round(metres * kFeetPerMetre);
  return static_cast<std::int16_t>(std::clamp(ft, 0.0, 32767.0));
}

std::int32_t ElevationDm(double feet) { return static_cast<std::int32_t>(std::lround(feet * 0.3048 * 10)); }

bool ValidPosition(double lat, double lon) { return ValidLat(lat) && ValidLon(lon); }

// A runway's centre, true heading, length and width from its two ends; false (with a note
// naming `what`) for an end off the globe or a size a runway record cannot hold.
bool PlaceBetweenEnds(StagedRunway& s, double widthM, std::size_t line, const std::string& what,
                      ReadNotes& notes) {
  if (!ValidPosition(s.ends[0].lat, s.ends[0].lon) || !ValidPosition(s.ends[1].lat, s.ends[1].lon)) {
    notes.Add(line, what + " end outside -90..90, -180..180, skipped");
    return false;
  }
  const double lengthM = ShortEllipsoidDistanceM(s.ends[0].lat, s.ends[0].lon, s.ends[1].lat, s.ends[1].lon);
  const double lengthFt = std::round(lengthM * kFeetPerMetre), widthFt = std::round(widthM * kFeetPerMetre);
  if (lengthFt < 1 || lengthFt > kMaxRunwayFt || widthFt < 1 || widthFt > kMaxRunwayFt) {
    notes.Add(line, what + " " + std::string(s.ends[0].id.substr(0, 8)) + " of " +
                        std::to_string(static_cast<long long>(std::min(lengthFt, 1e15))) + " x " +
                        std::to_string(static_cast<long long>(std::clamp(widthFt, -1e15, 1e15))) +
                        " ft outside 1..20000 ft, skipped");
    return false;
  }
  RunwayRecord& r = s.record;
  r.length = static_cast<std::int16_t>(lengthFt);
  r.width = static_cast<std::int16_t>(widthFt);
  r.latMicroDeg = MicroDeg((s.ends[0].lat + s.ends[1].lat) / 2);
  r.lonMicroDeg = MicroDeg((s.ends[0].lon + s.ends[1].lon) / 2);
  r.heading = static_cast<std::int16_t>(
      std::lround(InitialCourse(s.ends[0].lat, s.ends[0].lon, s.ends[1].lat, s.ends[1].lon) * 10) % 3600);
  return true;
}

void ReadLandRunway(const Fields& f, std::size_t line, StagedAirport& a, ReadNotes& notes) {
  if (f.size() < 26) {
    notes.Add(line, "runway row with " + std::to_string(f.size()) + " of 26 fields, skipped");
    return;
  }
  Numbers n(f, line, "runway row", notes);
  const double widthM = n(1);
  const int surface = n.Int(2);
  const int centreLights = n.Int(5), edgeLights = n.Int(6);
  StagedRunway s;
  int markings[2] = {0, 0};
  for (int e = 0; e < 2; ++e) {
    const std::size_t k = 8 + 9 * static_cast<std::size_t>(e);
    s.ends[e] = {f[k], n(k + 1), n(k + 2)};
    const double displacedM = n(k + 3), overrunM = n(k + 4);
    markings[e] = n.Int(k + 5);
    const ApproachLights approach = ApproachLightsOf(n.Int(k + 6));
    const std::uint8_t threshold = ThresholdLightsOf(n.Int(k + 8));
    RunwayRecord& r = s.record;
    (e == 0 ? r.displaced1 : r.displaced2) = Feet16(displacedM);
    (e == 0 ? r.extension1 : r.extension2) = Feet16(overrunM);
    (e == 0 ? r.approachLights1 : r.approachLights2) = approach.system;
    (e == 0 ? r.strobes1 : r.strobes2) = approach.strobes;
    (e == 0 ? r.thresholdLights1 : r.thresholdLights2) = threshold;
  }
  if (!n.ok() || !PlaceBetweenEnds(s, widthM, line, "runway", notes)) return;
  RunwayRecord& r = s.record;
  r.surface = SurfaceOf(surface);
  r.lights = static_cast<std::uint8_t>(EdgeLightsOf(edgeLights) | (centreLights > 0 ? kCentreLineLights : 0));
  const int rank = std::max(MarkingRank(markings[0]), MarkingRank(markings[1]));
  r.markings = MarkingsOf(MarkingRank(markings[0]) == rank ? markings[0] : markings[1]);
  SetRunwayDesignator(s.ends[0].id, r);
  s.hasEnds = true;
  a.runways.push_back(s);
}

void ReadWaterRunway(const Fields& f, std::size_t line, StagedAirport& a, ReadNotes& notes) {
  if (f.size() < 9) {
    notes.Add(line, "water runway row with " + std::to_string(f.size()) + " of 9 fields, skipped");
    return;
  }
  Numbers n(f, line, "water runway row", notes);
  StagedRunway s;
  const double widthM = n(1);
  s.ends[0] = {f[3], n(4), n(5)};
  s.ends[1] = {f[6], n(7), n(8)};
  if (!n.ok() || !PlaceBetweenEnds(s, widthM, line, "water runway", notes)) return;
  RunwayRecord& r = s.record;
  r.surface = SurfaceOf(13);
  SetRunwayDesignator(s.ends[0].id, r);
  s.hasEnds = true;
  a.runways.push_back(s);
}

void ReadHelipad(const Fields& f, std::size_t line, StagedAirport& a, ReadNotes& notes) {
  if (f.size() < 12) {
    notes.Add(line, "helipad row with " + std::to_string(f.size()) + " of 12 fields, skipped");
    return;
  }
  Numbers n(f, line, "helipad row", notes);
  const double lat = n(2), lon = n(3), orientation = n(4), lengthM = n(5), widthM = n(6);
  const int surface = n.Int(7), edge = n.Int(11);
  if (!n.ok()) return;
  const double lengthFt = std::round(lengthM * kFeetPerMetre), widthFt = std::round(widthM * kFeetPerMetre);
  if (!ValidPosition(lat, lon) || lengthFt < 1 || lengthFt > kMaxRunwayFt || widthFt < 1 ||
      widthFt > kMaxRunwayFt || !(orientation >= -360 && orientation <= 720)) {
    notes.Add(line, "helipad with a position or size out of range, skipped");
    return;
  }
  StagedRunway s;
  RunwayRecord& r = s.record;
  r.latMicroDeg = MicroDeg(lat);
  r.lonMicroDeg = MicroDeg(lon);
  r.length = static_cast<std::int16_t>(std::max(lengthFt, widthFt));
  r.width = static_cast<std::int16_t>(std::min(lengthFt, widthFt));
  r.heading = static_cast<std::int16_t>(std::lround(std::fmod(orientation + 720, 360) * 10) % 3600);
  r.surface = SurfaceOf(surface);
  r.lights = edge > 0 ? 0x01 : 0;
  s.ends[0] = {f[1], lat, lon};
  s.ends[1] = s.ends[0];
  a.runways.push_back(s);
}

void ReadLight(const Fields& f, std::size_t line, StagedAirport& a, ReadNotes& notes) {
  if (f.size() < 6) {
    notes.Add(line, "lighting row with " + std::to_string(f.size()) + " of 7 fields, skipped");
    return;
  }
  Numbers n(f, line, "lighting row", notes);
  const int type = n.Int(3);
  const std::optional<SlopeIndicator> indicator = SlopeIndicatorOf(type);
  if (!indicator) return;  // a beacon or wig-wag: nothing a runway record holds
  Light l{n(1), n(2), n(4), n(5), *indicator, f.size() >= 8 ? f[6] : std::string_view{}};
  if (!n.ok()) return;
  if (!ValidPosition(l.lat, l.lon)) {
    notes.Add(line, "lighting object outside -90..90, -180..180, skipped");
    return;
  }
  a.lights.push_back(l);
}

bool ContainsAtis(std::string_view name) {
  for (std::size_t i = 0; i + 4 <= name.size(); ++i) {
    if ((name[i] | 0x20) == 'a' && (name[i + 1] | 0x20) == 't' && (name[i + 2] | 0x20) == 'i' &&
        (name[i + 3] | 0x20) == 's') {
      return true;
    }
  }
  return false;
}

void ReadFrequency(const Fields& f, std::size_t line, bool kHz, StagedAirport& a, ReadNotes& notes) {
  const auto value = ParseNumber(f[1]);
  if (!value) {
    notes.Add(line, Describe("frequency row", 1, f[1]) + ", skipped");
    return;
  }
  const double tenKHz = kHz ? std::round(*value / 10) : std::round(*value);
  if (tenKHz < 10000 || tenKHz > 19999) {
    notes.Add(line, "frequency outside 100..199.99 MHz, skipped");
    return;
  }
  a.frequencies.push_back({static_cast<std::int32_t>(tenKHz), ContainsAtis(f.Rest(2))});
}

// The light unit serving an end: by the end's designator, else a unit without one that faces
// the end's approach within 10 degrees and stands within half a mile of it.
const Light* LightForEnd(const StagedAirport& a, const StagedRunway& s, int end) {
  for (const Light& l : a.lights) {
    if (!l.runway.empty() && l.runway == s.ends[end].id) return &l;
  }
  const double course = s.record.heading * 0.1 + (end == 0 ? 0 : 180);
  for (const Light& l : a.lights) {
    if (!l.runway.empty()) continue;
    const double off = std::fabs(std::fmod(l.orientation - course + 540 + 720, 360) - 180);
    if (off <= 10 && DistanceNm(l.lat, l.lon, s.ends[end].lat, s.ends[end].lon) <= 0.5) return &l;
  }
  return nullptr;
}

// The diagram draws 60-ft boxes outward from the lateral offset and stacks them from the
// longitudinal offset away from the runway centre: the stack is placed to centre on the unit.
// Measured from the ends as the data gives them, not from the record's rounded centre.
void SetSlopeIndicator(const Light& l, int end, const StagedRunway& s, RunwayRecord& r) {
  const double lat = (s.ends[0].lat + s.ends[1].lat) / 2, lon = (s.ends[0].lon + s.ends[1].lon) / 2;
  const double h = Rad(InitialCourse(s.ends[0].lat, s.ends[0].lon, s.ends[1].lat, s.ends[1].lon));
  const OffsetFt d = OffsetOf(lat, lon, l.lat, l.lon);
  const double x = d.east * std::cos(h) - d.north * std::sin(h);  // right of the runway
  const double y = d.east * std::sin(h) + d.north * std::cos(h);  // along it, toward end 2
  const int bars = l.indicator.type, spacing = l.indicator.spacingFt;
  const int side = x < 0 ? -1 : 1, outward = end == 0 ? -1 : 1;
  const double x0 = side * std::max(1.0, std::round(std::fabs(x) - 30));
  const double y0 = outward * std::max(1.0, std::round(outward * y - bars * spacing / 2.0));
  const auto clamp16 = [](double v) { return static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0)); };
  const std::int16_t slope = static_cast<std::int16_t>(std::lround((l.angle > 0 && l.angle < 90 ? l.angle : 3.0) * 10));
  const std::array<std::int16_t, 3> data{clamp16(x0), clamp16(y0), clamp16(spacing)};
  if (end == 0) {
    r.vasiType1 = l.indicator.type;
    r.vasiSlope1 = slope;
    r.vasiData1 = data;
  } else {
    r.vasiType2 = l.indicator.type;
    r.vasiSlope2 = slope;
    r.vasiData2 = data;
  }
}

class AirportWriter {
 public:
  AirportWriter(scenery::LoadState& db, scenery::LoadFlags flags, ReadNotes& notes,
                std::vector<DatumPosition>& datums, AptCounts& counts)
      : m_db(db), m_flags(flags), m_notes(notes), m_datums(datums), m_counts(counts) {}

  void Commit(StagedAirport& a) {
    if (!a.open) return;
    a.open = false;
    double north = -1e9, south = 1e9, east = -1e9, west = 1e9;
    const auto extend = [&](double lat, double lon) {
      north = std::max(north, lat), south = std::min(south, lat);
      east = std::max(east, lon), west = std::min(west, lon);
    };
    for (const StagedRunway& s : a.runways) extend(s.record.latMicroDeg * 1e-6, s.record.lonMicroDeg * 1e-6);
    const bool datum = a.datumLat && a.datumLon && ValidPosition(*a.datumLat, *a.datumLon);
    if (north < south && !datum) {
      m_notes.Add(a.line, "airport " + scenery::ToString(a.record.ident) + " without a runway or position, skipped");
      return;
    }
    if ((m_flags & scenery::kLoadAirports) == 0) return;
    AirportRecord& airport = m_db.NewAirport();
    airport.elevationDm = a.record.elevationDm;
    airport.ident = a.record.ident;
    airport.name = std::move(a.record.name);
    airport.loadOptions = a.record.loadOptions;
    airport.labelAngle = a.record.labelAngle;
    if (datum) {
      airport.latMicroDeg = MicroDeg(*a.datumLat);
      airport.lonMicroDeg = MicroDeg(*a.datumLon);
      m_datums.push_back({&airport, airport.latMicroDeg, airport.lonMicroDeg});
    } else {
      airport.latMicroDeg = MicroDeg((north + south) / 2);
      airport.lonMicroDeg = MicroDeg((east + west) / 2);
    }
    ++m_counts.airports;
    if ((m_flags & scenery::kLoadRunways) != 0) {
      for (StagedRunway& s : a.runways) {
        if ((m_flags & scenery::kSkipUnnumberedRunways) != 0 && s.record.number == 0) continue;
        s.record.elevationDm = airport.elevationDm;
        if (s.hasEnds) {
          for (int end = 0; end < 2; ++end) {
            if (const Light* l = LightForEnd(a, s, end)) SetSlopeIndicator(*l, end, s, s.record);
          }
        }
        airport.lighting = static_cast<std::uint8_t>(airport.lighting | s.record.lights);
        // The labels' "L 130": hundreds of feet, rounded, as the linking of scenery runways sets it.
        airport.longestRunway = std::max<std::int16_t>(
            airport.longestRunway, static_cast<std::int16_t>((s.record.length + 50) / 100));
        m_db.database().AddRunway(airport, s.record);
        ++m_counts.runways;
      }
    }
    if ((m_flags & scenery::kLoadAtis) != 0 && !a.frequencies.empty()) {
      auto chosen = std::find_if(a.frequencies.begin(), a.frequencies.end(), [](const Frequency& q) { return q.atis; });
      if (chosen == a.frequencies.end()) chosen = a.frequencies.begin();
      scenery::AtisRecord atis;
      atis.latMicroDeg = airport.latMicroDeg;
      atis.lonMicroDeg = airport.lonMicroDeg;
      atis.range = static_cast<std::int32_t>(kAtisRangeNm * geo::kMetresPerNm);
      atis.frequency = static_cast<std::int16_t>(chosen->tenKHz);
      m_db.database().AddAtis(airport, atis);
      ++m_counts.atis;
    }
  }

 private:
  scenery::LoadState& m_db;
  scenery::LoadFlags m_flags;
  ReadNotes& m_notes;
  std::vector<DatumPosition>& m_datums;
  AptCounts& m_counts;
};

bool StartAirport(const Fields& f, std::size_t line, scenery::LoadFlags flags, StagedAirport& a,
                  ReadNotes& notes) {
  a = StagedAirport{};
  if (f.size() < 5) {
    notes.Add(line, "airport row with " + std::to_string(f.size()) + " of 6 fields, skipped with its rows");
    return false;
  }
  const auto elevation = ParseNumber(f[1]);
  if (!elevation) {
    notes.Add(line, Describe("airport row", 1, f[1]) + ", skipped with its rows");
    return false;
  }
  if (*elevation < kMinElevationFt || *elevation > kMaxElevationFt) {
    notes.Add(line, "airport elevation outside -1500..30000 ft, skipped with its rows");
    return false;
  }
  a.open = true;
  a.line = line;
  a.record.elevationDm = ElevationDm(*elevation);
  a.record.loadOptions = flags & scenery::kAirportOptionMask;
  a.record.labelAngle = 315;
  if (f[4].size() <= 5) scenery::SetText(a.record.ident, f[4]);
  a.record.name = ToRecordText(f.Rest(5).substr(0, 200));
  return true;
}

}  // namespace

void SetRunwayDesignator(std::string_view id, RunwayRecord& r) {
  std::size_t i = 0;
  while (i + 1 < id.size() && id[i] == '0' && id[i + 1] >= '0' && id[i + 1] <= '9') ++i;
  int number = 0;
  std::size_t digits = 0;
  while (i < id.size() && digits < 2 && id[i] >= '0' && id[i] <= '9') {
    number = number * 10 + (id[i++] - '0');
    ++digits;
  }
  char side = i < id.size() ? id[i] : '\0';
  if (side == 'L' || side == 'R' || side == 'C') {
    ++i;
  } else {
    side = '\0';
  }
  if (i < id.size() && id[i] >= 'A' && id[i] <= 'Z') ++i;  // "T" of a true-heading runway
  if (i != id.size() || digits == 0 || number > 63) return;
  r.number = static_cast<std::int16_t>(number);
  r.designator = side == 'L' ? 1 : side == 'R' ? 2 : side == 'C' ? 3 : 0;
}

std::string ToRecordText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int length = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      out += static_cast<char>(c);  // a Latin-1 byte
      ++i;
      continue;
    }
    const unsigned code = length == 2 ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) : 0x100;
    out += code >= 0xA0 && code < 0x100 ? static_cast<char>(code) : '?';
    i += static_cast<std::size_t>(length);
  }
  return out;
}

AptCounts ReadAirportRows(std::string_view text, std::size_t firstLine, int version,
                          scenery::LoadState& db, scenery::LoadFlags flags, ReadNotes& notes,
                          std::vector<DatumPosition>& datums) {
  (void)version;  // the rows read are the same in every version read; 1050 and 1302 are newer
  AptCounts counts;
  RowCursor rows(text, 0, firstLine);
  std::string_view row;
  std::size_t line = 0;
  StagedAirport current;
  bool skipping = false;  // the rows of an airport whose header was bad
  AirportWriter writer(db, flags, notes, datums, counts);
  while (rows.Next(row, line)) {
    const std::optional<int> code = RowCode(row);
    if (!code) {
      notes.Add(line, "row without a row code, skipped");
      continue;
    }
    const AptRow kind = AptRowOf(*code);
    if (kind == AptRow::kOther) {
      ++counts.unusedRows;
      continue;
    }
    if (kind == AptRow::kEnd) break;
    const Fields f(row);
    switch (kind) {
      case AptRow::kLandAirport:
      case AptRow::kSeaplaneBase:
      case AptRow::kHeliport:
        writer.Commit(current);
        skipping = !StartAirport(f, line, flags, current, notes);
        continue;
      default:
        break;
    }
    if (!current.open) {
      if (!skipping) notes.Add(line, "row before any airport, skipped");
      continue;
    }
    switch (kind) {
      case AptRow::kLandRunway: ReadLandRunway(f, line, current, notes); break;
      case AptRow::kWaterRunway: ReadWaterRunway(f, line, current, notes); break;
      case AptRow::kHelipad: ReadHelipad(f, line, current, notes); break;
      case AptRow::kLightingObject: ReadLight(f, line, current, notes); break;
      case AptRow::kAtisFrequency: ReadFrequency(f, line, false, current, notes); break;
      case AptRow::kAtisFrequency833: ReadFrequency(f, line, true, current, notes); break;
      case AptRow::kMetadata:
        if (f[1] == "datum_lat") current.datumLat = ParseNumber(f[2]);
        if (f[1] == "datum_lon") current.datumLon = ParseNumber(f[2]);
        break;
      default: break;
    }
  }
  writer.Commit(current);
  return counts;
}

}  // namespace simdata
