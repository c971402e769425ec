/*
 * Plans a book of airports and draws its index pages. BuildAtlas selects the airports inside an
 * area, sorts them, and lays out the pages in one pass while recording in the index where each
 * diagram falls. PaintIndexPage later draws one slice of that index. Both use kIndexLinesPerPage,
 * so the number of index pages planned matches the slices drawn.
 */
#include "atlas/atlas.h"

#include <algorithm>
#include <cstdio>

namespace atlas {

bool Area::Contains(const scenery::AirportRecord& airport) const {
  // Coordinates are stored in millionths of a degree: 47450000 becomes 47.45. All four edges
  // belong to the area, and one whose west exceeds its east contains no airport.
  const double lat = airport.latMicroDeg * 1e-6, lon = airport.lonMicroDeg * 1e-6;
  return lat >= southDeg && lat <= northDeg && lon >= westDeg && lon <= eastDeg;
}

namespace {

// Identifiers first in their order, then airports without one by name; the database order
// breaks ties so that the book is the same on every run.
bool BookOrder(const scenery::AirportRecord* a, const scenery::AirportRecord* b) {
  const std::string ia = scenery::ToString(a->ident), ib = scenery::ToString(b->ident);
  // When just one identifier is empty, the airport that has one goes first.
  if (ia.empty() != ib.empty()) return !ia.empty();
  // Identifiers compare character by character, so digits precede letters. Equal ones fall through
  // to the name.
  if (ia != ib) return ia < ib;
  return a->name < b->name;
}

}  // namespace

AtlasContents BuildAtlas(const scenery::FacilityDatabase& db, const Area& area) {
  std::vector<scenery::AirportRecord*> airports;
  for (scenery::AirportRecord* airport : db.airportList) {
    if (area.Contains(*airport)) airports.push_back(airport);
  }
  // The sort must be stable, or airports with equal identifier and name could change places.
  std::stable_sort(airports.begin(), airports.end(), BookOrder);

  AtlasContents contents;
  // Rounds up, with at least one page: 0 and 60 airports give 1, 61 give 2. The index pages must
  // be added before any diagram, since the page numbers below count them.
  const int indexPages =
      std::max(1, static_cast<int>((airports.size() + kIndexLinesPerPage - 1) / kIndexLinesPerPage));
  for (int i = 0; i < indexPages; ++i) contents.pages.push_back({PageKind::Index, i});
  for (scenery::AirportRecord* airport : airports) {
    // Taken before the diagram is added, so size plus one is its 1-based page: after one index
    // page the first diagram is page 2.
    IndexLine line{scenery::ToString(airport->ident), airport->name,
                   static_cast<int>(contents.pages.size()) + 1, 0};
    contents.pages.push_back({PageKind::Diagram, 0, airport});
    for (scenery::RunwayRecord* runway : airport->runways) {
      for (const auto& [ils, end1] : {std::pair{runway->ils1, true}, std::pair{runway->ils2, false}}) {
        if (ils == nullptr) continue;
        contents.pages.push_back({PageKind::Plate, 0, airport, runway, ils, end1});
        ++line.plates;
      }
    }
    // Moved only now, once the plates have been counted.
    contents.index.push_back(std::move(line));
  }
  return contents;
}

void PaintIndexPage(platform::Surface& surface, const AtlasContents& contents, int indexPage) {
  surface.SetMapMode(platform::MapMode::HighEnglish);
  surface.SetBackgroundMode(platform::BackgroundMode::Transparent);
  surface.SetTextColour({0, 0, 0});
  platform::Font title;
  title.face = "Times New Roman";
  title.height = -280;
  title.weight = 700;
  const platform::Font previous = surface.SelectFont(title);
  surface.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
  surface.TextOut({4000, -400}, indexPage == 0 ? "Airports" : "Airports (continued)");

  platform::Font body;
  body.face = "Courier New";
  body.height = -120;
  surface.SelectFont(body);
  // Page 1 covers entries 60 to 119, cut short at the end of the index. An empty index leaves just
  // the title.
  const int first = indexPage * kIndexLinesPerPage;
  const int last = std::min(static_cast<int>(contents.index.size()), first + kIndexLinesPerPage);
  for (int i = first; i < last; ++i) {
    const IndexLine& line = contents.index[static_cast<std::size_t>(i)];
    // With y pointing up, lines go down through negative values: the first is at -900 and the
    // sixtieth at -9750, still on the page.
    const int y = -900 - (i - first) * 150;
    char page[32];
    std::snprintf(page, sizeof page, "%d", line.page);
    surface.SetTextAlign(platform::kAlignLeft | platform::kAlignTop);
    surface.TextOut({600, y}, line.ident);
    surface.TextOut({1400, y}, line.name.substr(0, 48));
    if (line.plates > 0) {
      surface.TextOut({6000, y}, std::to_string(line.plates) + (line.plates == 1 ? " plate" : " plates"));
    }
    // Right alignment lines up the last digits of the page numbers. The loop sets left alignment
    // again for the next line.
    surface.SetTextAlign(platform::kAlignRight | platform::kAlignTop);
    surface.TextOut({7400, y}, page);
  }
  // Only the font is restored; map mode, colour, background mode and alignment stay as set here.
  surface.SelectFont(previous);
}

}  // namespace atlas
