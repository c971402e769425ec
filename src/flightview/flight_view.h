#pragma once

#include <cstdint>
#include <vector>

#include "flightplan/listing.h"
#include "flightplan/waypoint_list.h"
#include "platform/surface.h"
#include "scenery/facility_database.h"

// The flight-plan window's drawing: the route as a table of two text lines per waypoint, in
// twips, on screen and as printed pages of 31 waypoints.
namespace flightview {

inline constexpr int kPageWidthTwips = 10800;   // 7.5 inches
inline constexpr int kPageLengthTwips = 14400;  // 10 inches
inline constexpr int kPrintOffsetTwips = 360;   // a quarter inch right and down when printing

// "Courier New", 10 points (a character height of 200 twips), normal weight.
platform::Font ListingFont();

// Where the table's parts lie for font height h and average character width w (twips, relative
// to the table's top-left corner, y upward).
struct ListingLayout {
  int h = 0, w = 0;
  int BandTop() const { return -h / 2; }
  int BandBottom() const { return -h / 2 - 2 * h; }
  int HeaderBottom() const { return -3 * h; }
  // Top of the first text line of the `index`-th row of the page.
  int RowTop(int index) const { return HeaderBottom() - index * 2 * h; }
  // Text position of a column given in average character widths.
  int Column(double chars) const { return static_cast<int>(chars * w); }
  // The rule left of a column: half a character before its text.
  int Boundary(int chars) const { return chars * w - w / 2; }
};

class CFlightView {
 public:
  // `list` and `db` outlive the view; `units` is the document's (0 nm/ft, 1 km/m).
  CFlightView(const flightplan::WaypointList& list, const scenery::FacilityDatabase& db, std::int16_t units);

  void OnPrepareSurface(platform::Surface& surface) const;
  // Measures the font on a prepared surface and sets the header and row heights.
  void OnInitialUpdate(platform::Surface& surface);
  // Records the waypoint count after a change of the list.
  void OnUpdate();
  // On screen every waypoint; when printing the current page only, offset by 360 twips.
  void OnDraw(platform::Surface& surface);

  // Printing: pages of 31 waypoints, at least one; pages count from 1.
  int OnPreparePrinting() const;
  void OnBeginPrinting();
  void OnPrint(platform::Surface& surface, int page);
  void OnEndPrinting();

  // The scrolling area, twips.
  platform::Size ScrollSize() const;

  // The row picked on the screen for editing, -1 for none; shown framed, never printed.
  void Select(int row) { m_selected = row; }
  int Selected() const { return m_selected; }
  // The waypoint's row under a point of the listing (twips, y upward), or -1 off the rows.
  int RowAt(platform::Point logical) const;
  // Whether the point lies under the last row, within the listing's width.
  bool BelowRows(platform::Point logical) const;
  std::int16_t Units() const { return m_units; }
  bool Printing() const { return m_printing != 0; }
  int HeaderHeight() const { return m_headerHeight; }
  int RowHeight() const { return m_rowHeight; }

 private:
  void DrawHeader(platform::Surface& surface, const ListingLayout& layout, platform::Point origin) const;
  void DrawRow(platform::Surface& surface, const ListingLayout& layout, platform::Point origin, int index,
               const flightplan::ListingRow& row) const;
  void DrawRulesAndFrame(platform::Surface& surface, const ListingLayout& layout, platform::Point origin,
                         int rowCount) const;
  void DrawSelection(platform::Surface& surface, const ListingLayout& layout, int rowCount) const;

  // Where each printed page's rows start: its first waypoint and the legs' total before it,
  // found once per print job by walking on from the page before, so that printing every page
  // of a long route makes each row once.
  struct PageStart {
    const flightplan::Waypoint* waypoint = nullptr;
    bool first = true;
    double totalNm = 0.0;
  };
  PageStart StartOfPage(int page);
  std::vector<PageStart> m_pageStarts;

  const flightplan::WaypointList& m_list;
  const scenery::FacilityDatabase& m_db;
  std::int16_t m_units = 0;
  std::int16_t m_printing = 0;
  int m_page = 1;
  std::int32_t m_waypointCount = 0;
  int m_pageWidth = kPageWidthTwips;
  int m_pageLength = kPageLengthTwips;
  int m_headerHeight = 0;
  int m_rowHeight = 0;
  int m_textHeight = 0;
  int m_selected = -1;
  platform::Size m_scrollSize{kPageWidthTwips, kPageLengthTwips};
};

}  // namespace flightview
