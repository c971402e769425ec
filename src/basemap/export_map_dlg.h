#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basemap/map_file.h"

// The "Export Map To Text File" dialog (resource 112): the whole map or chosen regions.
namespace basemap {

enum ExportMapControl : int { kExportEntireMap = 1067, kExportRegions = 1068, kExportHelp = 1149 };
inline constexpr int kExportMapResource = 112;

class CExportMapDlg {
 public:
  explicit CExportMapDlg(std::string mapPath);

  // Fills the region list by walking the map file; "Export Entire Map" starts checked.
  void OnInitDialog();
  void OnEntireMapClicked(bool checked);
  void OnRegionSelChange(const std::vector<int>& rows);

  bool EntireMap() const { return m_entireMap; }
  bool RegionsEnabled() const { return !m_entireMap; }
  const std::vector<RegionEntry>& Regions() const { return m_regions; }

  // "<name>.txt": the file name without its folder, the extension from its first '.' replaced.
  std::string DefaultTextName() const;
  // Writes the chosen regions, in list order, to `textPath`.
  MapResult Export(const std::string& textPath) const;

 private:
  std::string m_mapPath;
  std::vector<RegionEntry> m_regions;
  std::vector<int> m_selected;
  bool m_entireMap = true;
};

}  // namespace basemap
