#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "scenery/facility_database.h"

// A pilot's book of the airports of an area: index pages, then every airport's diagram
// followed by a plate for each runway end that has an ILS.
namespace atlas {

struct Area {
  double southDeg = -90.0, westDeg = -180.0, northDeg = 90.0, eastDeg = 180.0;
  bool Contains(const scenery::AirportRecord& airport) const;
};

enum class PageKind { Index, Diagram, Plate };

struct AtlasPage {
  PageKind kind = PageKind::Index;
  int indexPage = 0;  // for Index: which index page (0-based)
  scenery::AirportRecord* airport = nullptr;
  scenery::RunwayRecord* runway = nullptr;  // for Plate
  scenery::IlsRecord* ils = nullptr;        // for Plate
  bool end1 = true;                         // for Plate: the approach lands on end 1
};

struct IndexLine {
  std::string ident;
  std::string name;
  int page = 0;  // 1-based page of the airport's diagram
  int plates = 0;
};

struct AtlasContents {
  std::vector<AtlasPage> pages;
  std::vector<IndexLine> index;
};

inline constexpr int kIndexLinesPerPage = 60;

// The airports of `area`, by identifier (those without one after, by name); index pages
// first, then each airport's diagram and its plates in runway order, end 1 before end 2.
AtlasContents BuildAtlas(const scenery::FacilityDatabase& db, const Area& area);

// One index page on the chart page (8000 x 10500 units of 0.001 inch, y up).
void PaintIndexPage(platform::Surface& surface, const AtlasContents& contents, int indexPage);

}  // namespace atlas
