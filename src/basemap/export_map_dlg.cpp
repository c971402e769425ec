/*
 * Holds the state of the map export dialog apart from any widgets. OnInitDialog must run first, as
 * it fills the region list that the selected rows index; Export then turns those rows into file
 * offsets.
 */
#include "basemap/export_map_dlg.h"

#include <algorithm>

#include "basemap/map_export.h"

namespace basemap {

CExportMapDlg::CExportMapDlg(std::string mapPath) : m_mapPath(std::move(mapPath)) {}

void CExportMapDlg::OnInitDialog() {
  m_regions.clear();
  m_selected.clear();
  m_entireMap = true;
  WalkMapRegions(m_mapPath, m_regions);  // an unreadable map just lists nothing
}

void CExportMapDlg::OnEntireMapClicked(bool checked) { m_entireMap = checked; }

void CExportMapDlg::OnRegionSelChange(const std::vector<int>& rows) { m_selected = rows; }

// The folder goes first, so its dots do not count: "maps/west.v2.map" gives "west.txt".
std::string CExportMapDlg::DefaultTextName() const {
  const std::size_t slash = m_mapPath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? m_mapPath : m_mapPath.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".txt";
}

MapResult CExportMapDlg::Export(const std::string& textPath) const {
  std::vector<int> rows = m_selected;
  // Sorting restores list order and lets unique drop repeats: rows 3, 1, 3 become 1, 3. Rows
  // outside the list are skipped below.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::int64_t> offsets;
  for (int row : rows)
    if (row >= 0 && row < static_cast<int>(m_regions.size()))
      offsets.push_back(m_regions[static_cast<std::size_t>(row)].fileOffset);
  return ExportMapToText(m_mapPath, textPath, m_entireMap, offsets);
}

}  // namespace basemap
