#include "simdata/nav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "geo/constants.h"
#include "simdata/apt_reader.h"
#include "simdata/codes.h"
#include "simdata/geometry.h"
#include "simdata/text_fields.h"

namespace simdata {

namespace {

using namespace geometry;

constexpr double kVorDmeNm = 1.0;       // a DME this close with the VOR's ident and frequency
constexpr double kIlsDmeNm = 10.0;      // ... with a localizer's
constexpr double kDmeAtGsNm = 0.1;      // a localizer's DME standing at its glide slope
constexpr double kGlideSlopeNm = 5.0;   // a glide slope this close to its localizer
constexpr double kLocatorNm = 0.2;      // an NDB this close to an outer or middle marker
constexpr double kRepeatNm = 0.1;       // a station listed twice
constexpr int kMaxRangeNm = 255;        // what a record's range holds, as the scenery's
constexpr std::uint16_t kUsualGlideSlope = 6860;  // 3 degrees in the record's units

struct Row {
  NavRow kind = NavRow::kOther;
  std::size_t line = 0;
  double lat = 0, lon = 0, elevFt = 0, freq = 0, range = 0, field7 = 0;
  std::string_view ident, airport, runway, name;
};

std::string Upper(std::string_view text) {
  std::string out = ToRecordText(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The name's words without the trailing kind words, at most 24 characters cut at a word.
std::string BaseName(std::string_view name, std::initializer_list<std::string_view> suffixes) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < name.size()) {
    while (at < name.size() && (name[at] == ' ' || name[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < name.size() && name[end] != ' ' && name[end] != '\t') ++end;
    if (end > at) words.push_back(name.substr(at, end - at));
    at = end;
  }
  const auto isSuffix = [&](std::string_view w) {
    const std::string upper = Upper(w);
    return std::find(suffixes.begin(), suffixes.end(), upper) != suffixes.end();
  };
  while (words.size() > 1 && isSuffix(words.back())) words.pop_back();
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ' ';
    out += Upper(w);
  }
  return out;
}

std::string FitWords(std::string text, std::size_t max) {
  if (text.size() <= max) return text;
  const std::size_t cut = text.rfind(' ', max);
  text.resize(cut != std::string::npos && cut > 0 ? cut : max);
  while (!text.empty() && (text.back() == ' ' || text.back() == '-' || text.back() == '/')) text.pop_back();
  return text;
}

// Without nav.dat's own locator notes: "(LOM)", "(LOM/NDB)", "(OM)" and the like.
std::string DropLocatorNotes(std::string name) {
  for (const char* note : {"(LOM/NDB)", "(LMM/NDB)", "(OM/NDB)", "(MM/NDB)", "(LOM)", "(LMM)", "(OM)", "(MM)"}) {
    for (std::size_t at; (at = name.find(note)) != std::string::npos;) {
      std::size_t from = at;
      while (from > 0 && name[from - 1] == ' ') --from;
      name.erase(from, at + std::char_traits<char>::length(note) - from);
    }
  }
  return name;
}

std::int32_t ElevationDm(double feet) { return static_cast<std::int32_t>(std::lround(feet * 0.3048 * 10)); }
std::int32_t RangeMetres(double nm) {
  return static_cast<std::int32_t>(std::clamp(std::round(nm), 0.0, double{kMaxRangeNm}) * geo::kMetresPerNm);
}
std::int16_t Tenths360(double deg) {
  long t = std::lround(deg * 10) % 3600;
  if (t < 0) t += 3600;
  return static_cast<std::int16_t>(t);
}

// Points bucketed in cells a tenth of a degree square, for "which of these stand near here".
class NearIndex {
 public:
  void Add(const Row* row) { m_cells[Key(row->lat, row->lon)].push_back(row); }
  template <class Visit>
  void ForEachNear(double lat, double lon, Visit visit) const {
    const std::int64_t la = Cell(lat), lo = Cell(lon);
    for (std::int64_t i = la - 1; i <= la + 1; ++i) {
      for (std::int64_t j = lo - 1; j <= lo + 1; ++j) {
        const auto it = m_cells.find(i * 4096 + j);
        if (it == m_cells.end()) continue;
        for (const Row* row : it->second) visit(*row);
      }
    }
  }

 private:
  static std::int64_t Cell(double deg) { return static_cast<std::int64_t>(std::floor(deg * 10)); }
  static std::int64_t Key(double lat, double lon) { return Cell(lat) * 4096 + Cell(lon); }
  std::unordered_map<std::int64_t, std::vector<const Row*>> m_cells;
};

bool ReadRow(const Fields& f, std::size_t line, NavRow kind, bool regions, Row& row, ReadNotes& notes) {
  const bool component = kind != NavRow::kNdb && kind != NavRow::kVor && kind != NavRow::kDme &&
                         kind != NavRow::kDmeAlone;
  const std::size_t nameAt = 8 + (regions ? 2 : 0) + (component ? (regions ? 1 : 2) : 0);
  const std::size_t needed = nameAt + 1;
  if (f.size() < needed) {
    notes.Add(line, "navaid row with " + std::to_string(f.size()) + " of " + std::to_string(needed) +
                        " fields, skipped");
    return false;
  }
  double values[7];
  for (std::size_t i = 1; i <= 6; ++i) {
    const auto v = ParseNumber(f[i]);
    if (!v) {
      notes.Add(line, "navaid row: field " + std::to_string(i + 1) + " \"" + std::string(f[i].substr(0, 20)) +
                          "\" is not a number, skipped");
      return false;
    }
    values[i] = *v;
  }
  row = {kind, line, values[1], values[2], values[3], values[4], values[5], values[6], f[7], {}, {}, {}};
  if (!ValidLat(row.lat) || !ValidLon(row.lon) || std::fabs(row.elevFt) > 30000 || row.range < 0 ||
      row.range > 5000) {
    notes.Add(line, "navaid " + std::string(row.ident.substr(0, 8)) + " with a position, elevation or range out of range, skipped");
    return false;
  }
  if (row.ident.size() > 5) {
    notes.Add(line, "navaid identifier \"" + std::string(row.ident.substr(0, 20)) + "\" longer than 5, skipped");
    return false;
  }
  if (component || kind == NavRow::kDme || kind == NavRow::kDmeAlone) row.airport = f[8];
  if (component) row.runway = f[regions ? 10 : 9];
  row.name = f.Rest(nameAt);
  return true;
}

bool InBand(const Row& r) {
  switch (r.kind) {
    case NavRow::kNdb: return r.freq >= 100 && r.freq <= 1750;                                  // kHz
    case NavRow::kVor:                                                                          // 10 kHz
    case NavRow::kLocalizerIls:
    case NavRow::kLocalizer:
    case NavRow::kGlideSlope: return r.freq >= 10800 && r.freq <= 11800;
    default: return true;
  }
}

class NavWriter {
 public:
  NavWriter(scenery::LoadState& db, scenery::LoadFlags flags, const geo::VariationGrid* grid,
            StagedComponents& staged, NavCounts& counts)
      : m_db(db), m_flags(flags), m_grid(grid), m_staged(staged), m_counts(counts) {}

  void Write(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      switch (r.kind) {
        case NavRow::kDme:
        case NavRow::kDmeAlone: m_dmes[std::string(r.ident)].push_back(&r); break;
        case NavRow::kGlideSlope: m_glideSlopes.emplace(Key(r), &r); break;
        case NavRow::kOuterMarker: m_outer.Add(&r); break;
        case NavRow::kMiddleMarker: m_middle.Add(&r); break;
        default: break;
      }
    }
    for (const Row& r : rows) {
      switch (r.kind) {
        case NavRow::kVor: WriteVor(r); break;
        case NavRow::kNdb: WriteNdb(r); break;
        case NavRow::kLocalizerIls:
        case NavRow::kLocalizer: WriteIls(r); break;
        case NavRow::kOuterMarker:
        case NavRow::kMiddleMarker:
        case NavRow::kInnerMarker: WriteMarker(r); break;
        default: ++m_counts.unusedRows; break;
      }
    }
  }

 private:
  static std::string Key(const Row& r) {
    return std::string(r.ident) + ' ' + std::string(r.airport) + ' ' + std::string(r.runway);
  }

  const Row* Dme(const Row& r, double withinNm) const {
    const auto it = m_dmes.find(std::string(r.ident));
    if (it == m_dmes.end()) return nullptr;
    for (const Row* d : it->second) {
      if (d->freq == r.freq && DistanceNm(d->lat, d->lon, r.lat, r.lon) <= withinNm) return d;
    }
    return nullptr;
  }

  // nav.dat repeats a few stations: the same kind, identifier and frequency in one spot.
  bool Repeated(const Row& r) {
    std::vector<const Row*>& earlier = m_seen[std::to_string(static_cast<int>(r.kind)) + ' ' + std::string(r.ident) +
                                              ' ' + std::to_string(r.freq)];
    for (const Row* e : earlier) {
      if (DistanceNm(e->lat, e->lon, r.lat, r.lon) <= kRepeatNm) return true;
    }
    earlier.push_back(&r);
    return false;
  }

  template <class Record>
  void SetStation(const Row& r, Record& rec) {
    rec.latMicroDeg = MicroDeg(r.lat);
    rec.lonMicroDeg = MicroDeg(r.lon);
    rec.elevationDm = ElevationDm(r.elevFt);
    rec.range = RangeMetres(r.range);
    scenery::SetText(rec.ident, Upper(r.ident));
  }

  void WriteVor(const Row& r) {
    if ((m_flags & scenery::kLoadVor) == 0 || Repeated(r)) return;
    scenery::VorRecord& vor = m_db.NewVor();
    SetStation(r, vor);
    vor.frequency = static_cast<std::int32_t>(std::lround(r.freq));
    const std::string kind = Upper(r.name.substr(r.name.rfind(' ') == std::string_view::npos ? 0 : r.name.rfind(' ') + 1));
    const Row* dme = Dme(r, kVorDmeNm);
    std::string dmeKind;
    if (dme != nullptr) {
      const std::size_t sp = dme->name.rfind(' ');
      dmeKind = Upper(dme->name.substr(sp == std::string_view::npos ? 0 : sp + 1));
    }
    const bool vortac = kind == "VORTAC" || dmeKind == "VORTAC" || dmeKind == "TACAN";
    vor.flags = static_cast<std::uint16_t>((vortac || kind == "VOR-DME" || dme != nullptr ? scenery::kFlagDme : 0) |
                                           (vortac ? scenery::kFlagVortac : 0));
    // The slaved variation, positive east in the data, positive west in the record.
    vor.variation = std::fabs(r.field7) <= 180 ? Tenths360(-r.field7) : GridTenths(r);
    scenery::SetText(vor.name, FitWords(BaseName(r.name, {"VOR", "VOR-DME", "VORTAC", "DME"}), 24));
    vor.labelAngle = 225;
    ++m_counts.vor;
  }

  std::int16_t GridTenths(const Row& r) const {
    if (m_grid == nullptr) return 0;
    const std::optional<double> v = m_grid->At(r.lat, r.lon);
    return v ? Tenths360(*v) : 0;
  }

  void WriteNdb(const Row& r) {
    const bool nearOuter = Near(m_outer, r), nearMiddle = !nearOuter && Near(m_middle, r);
    const bool locator = nearOuter || nearMiddle;
    if ((m_flags & (locator ? scenery::kLoadLom : scenery::kLoadNdb)) == 0 || Repeated(r)) return;
    scenery::NdbRecord& ndb = locator ? m_db.NewLom() : m_db.NewNdb();
    SetStation(r, ndb);
    ndb.frequency = static_cast<std::int32_t>(std::lround(r.freq * 100));
    std::string name = DropLocatorNotes(BaseName(r.name, {"NDB", "NDB-DME", "LOM", "LMM"}));
    // The record files an NDB as a locator by the parenthesis its name ends in.
    if (locator) {
      const std::string note = nearOuter ? " (LOM)" : " (LMM)";
      const std::size_t paren = name.find('(');
      if (paren != std::string::npos) name.resize(paren);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      name = FitWords(name, 24 - note.size()) + note;
    } else {
      for (std::size_t at; (at = name.find("(L")) != std::string::npos;) name.erase(at + 1, 1);
      name = FitWords(name, 24);
    }
    scenery::SetText(ndb.name, name);
    ndb.labelAngle = 135;
    ++(locator ? m_counts.lom : m_counts.ndb);
  }

  bool Near(const NearIndex& index, const Row& r) const {
    bool found = false;
    index.ForEachNear(r.lat, r.lon, [&](const Row& m) {
      found = found || DistanceNm(m.lat, m.lon, r.lat, r.lon) <= kLocatorNm;
    });
    return found;
  }

  void WriteIls(const Row& r) {
    if ((m_flags & scenery::kLoadIls) == 0) return;
    m_staged.ils.push_back({{}, Upper(r.airport), Upper(r.runway), {}});
    scenery::IlsRecord& ils = m_staged.ils.back().record;
    SetStation(r, ils);
    ils.frequency = static_cast<std::int32_t>(std::lround(r.freq));
    // Newer files put the magnetic front course in front of the true one (x 360).
    ils.localizerCourse = Tenths360(std::fmod(std::fabs(r.field7), 360.0));
    ils.variation = GridTenths(r);
    std::uint16_t flags = scenery::kFlagLocalizer;
    const auto gs = m_glideSlopes.find(Key(r));
    const Row* g = gs != m_glideSlopes.end() ? gs->second : nullptr;
    if (g != nullptr && g->freq == r.freq && DistanceNm(g->lat, g->lon, r.lat, r.lon) < kGlideSlopeNm) {
      flags |= scenery::kFlagGlideSlope;
      ils.gsLatMicroDeg = MicroDeg(g->lat);
      ils.gsLonMicroDeg = MicroDeg(g->lon);
      ils.gsElevationDm = ElevationDm(g->elevFt);
      const double angle = std::floor(std::fabs(g->field7) / 1000) / 100;  // angle x 100000 + course
      ils.gsAngle = static_cast<std::uint16_t>(std::clamp(std::round(angle * kUsualGlideSlope / 3.0), 0.0, 65535.0));
    } else {
      g = nullptr;
      ils.gsAngle = kUsualGlideSlope;  // as a scenery file gives a localizer alone
    }
    if (const Row* dme = Dme(r, kIlsDmeNm)) {
      flags |= scenery::kFlagDme;
      if (g != nullptr && DistanceNm(dme->lat, dme->lon, g->lat, g->lon) <= kDmeAtGsNm) {
        flags |= scenery::kFlagDmeAtGlideSlope;
      }
    }
    ils.flags = flags;
    std::string kind = "LOC";
    const std::string word = Upper(r.name.substr(0, 3));
    for (const char* k : {"ILS", "LDA", "SDF", "IGS"}) {
      if (word == k) kind = k;
    }
    // "KORD ILS 27L" until the load finds the airport, whose name then goes in front.
    m_staged.ils.back().kindAndRunway = " " + kind + " " + Upper(r.runway);
    scenery::SetText(ils.name, IlsName(Upper(r.airport), m_staged.ils.back().kindAndRunway));
    ++m_counts.ils;
  }

  void WriteMarker(const Row& r) {
    if ((m_flags & scenery::kLoadMarkers) == 0) return;
    m_staged.markers.push_back({{}, Upper(r.airport), Upper(r.runway)});
    scenery::MarkerRecord& marker = m_staged.markers.back().record;
    marker.latMicroDeg = MicroDeg(r.lat);
    marker.lonMicroDeg = MicroDeg(r.lon);
    marker.elevationDm = ElevationDm(r.elevFt);
    marker.type = r.kind == NavRow::kOuterMarker    ? scenery::kOuterMarker
                  : r.kind == NavRow::kMiddleMarker ? scenery::kMiddleMarker
                                                    : scenery::kInnerMarker;
    ++m_counts.marker;
  }

  scenery::LoadState& m_db;
  scenery::LoadFlags m_flags;
  const geo::VariationGrid* m_grid;
  StagedComponents& m_staged;
  NavCounts& m_counts;
  std::unordered_map<std::string, std::vector<const Row*>> m_dmes;
  std::unordered_map<std::string, const Row*> m_glideSlopes;
  std::unordered_map<std::string, std::vector<const Row*>> m_seen;
  NearIndex m_outer, m_middle;
};

// Words that say what kind of airport it is, dropped first from an ILS name short of room.
bool IsKindWord(std::string_view w) {
  for (const char* k : {"INTL", "RGNL", "MUNI", "CO", "COUNTY", "FLD", "FIELD", "MEML", "MEMORIAL", "AIRPARK", "APK",
                        "AFLD", "AIRFIELD", "EXEC", "EXECUTIVE", "STATE", "CITY", "AB", "AFB", "ARB", "AAF",
                        "AIRPORT", "INTERNATIONAL", "REGIONAL", "MUNICIPAL"}) {
    if (w == k) return true;
  }
  return false;
}

}  // namespace

std::string IlsName(const std::string& place, const std::string& kindAndRunway) {
  const std::size_t room = kindAndRunway.size() < 24 ? 24 - kindAndRunway.size() : 0;
  std::vector<std::string> words;
  for (std::size_t at = 0; at < place.size();) {
    const std::size_t end = std::min(place.find(' ', at), place.size());
    if (end > at) words.push_back(place.substr(at, end - at));
    at = end + 1;
  }
  const auto joined = [&] {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
  };
  for (std::size_t i = words.size(); i-- > 1 && joined().size() > room;) {
    if (IsKindWord(words[i])) words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const std::string fitted = FitWords(joined(), room);
  return fitted.empty() ? kindAndRunway.substr(kindAndRunway.empty() ? 0 : 1) : fitted + kindAndRunway;
}

namespace {

// "09L" as a number and a designator (0 none, 1 L, 2 R, 3 C); number 0 when it is none.
std::pair<int, int> EndName(std::string_view text) {
  scenery::RunwayRecord r;
  SetRunwayDesignator(text, r);
  return {r.number, r.designator};
}

// Which end of `runway` the name gives, 0 for neither.
int EndOf(const scenery::RunwayRecord& runway, std::pair<int, int> name) {
  if (runway.number == 0 || name.first == 0) return 0;
  if (runway.number == name.first && runway.designator == name.second) return 1;
  const int reciprocal = runway.number > 18 ? runway.number - 18 : runway.number + 18;
  static constexpr int kOpposite[4] = {0, 2, 1, 3};
  return reciprocal == name.first && kOpposite[runway.designator & 3] == name.second ? 2 : 0;
}

}  // namespace

void JoinStaged(scenery::LoadState& db, StagedComponents& staged) {
  std::unordered_map<std::string, scenery::AirportRecord*> airports;
  for (scenery::AirportRecord* a : db.airports()) airports.emplace(scenery::ToString(a->ident), a);
  std::unordered_map<std::string, scenery::IlsRecord*> joined;
  for (StagedIls& s : staged.ils) {
    scenery::IlsRecord* stored = nullptr;
    const auto a = airports.find(s.airport);
    if (a != airports.end() && !s.airport.empty()) {
      scenery::SetText(s.record.name, IlsName(Upper(a->second->name), s.kindAndRunway));
      const std::pair<int, int> name = EndName(s.runway);
      for (scenery::RunwayRecord* runway : a->second->runways) {
        const int end = EndOf(*runway, name);
        if (end == 0 || (end == 1 ? runway->ils1 : runway->ils2) != nullptr) continue;
        stored = &db.database().AddIls(*runway, end, s.record);
        break;
      }
    }
    if (stored != nullptr) {
      joined.emplace(s.airport + ' ' + s.runway, stored);
    } else {
      db.NewPendingIls() = s.record;
    }
  }
  for (StagedMarker& m : staged.markers) {
    const auto ils = joined.find(m.airport + ' ' + m.runway);
    scenery::IlsRecord* target = ils != joined.end() ? ils->second : nullptr;
    const scenery::MarkerRecord* slot = target == nullptr                           ? nullptr
                                        : m.record.type == scenery::kInnerMarker    ? target->innerMarker
                                        : m.record.type == scenery::kMiddleMarker ? target->middleMarker
                                                                                    : target->outerMarker;
    if (target != nullptr && slot == nullptr) {
      db.database().AddMarker(*target, m.record);
    } else {
      db.NewPendingMarker() = m.record;
    }
  }
  staged = {};
}

NavCounts ReadNavaidRows(std::string_view text, std::size_t firstLine, int version,
                         scenery::LoadState& db, scenery::LoadFlags flags,
                         const geo::VariationGrid* grid, StagedComponents& staged, ReadNotes& notes) {
  const bool regions = version >= 1100;  // the terminal area and ICAO region columns
  NavCounts counts;
  std::vector<Row> rows;
  RowCursor cursor(text, 0, firstLine);
  std::string_view line;
  std::size_t number = 0;
  while (cursor.Next(line, number)) {
    const std::optional<int> code = RowCode(line);
    if (!code) {
      notes.Add(number, "row without a row code, skipped");
      continue;
    }
    const NavRow kind = NavRowOf(*code);
    if (kind == NavRow::kEnd) break;
    if (kind == NavRow::kOther) {
      ++counts.unusedRows;
      continue;
    }
    Row row;
    if (!ReadRow(Fields(line), number, kind, regions, row, notes)) continue;
    if (!InBand(row)) {
      notes.Add(number, "navaid " + std::string(row.ident) + " frequency off its band, skipped");
      continue;
    }
    rows.push_back(row);
  }
  NavWriter(db, flags, grid, staged, counts).Write(rows);
  return counts;
}

}  // namespace simdata
