#pragma once

#include <QDialog>

#include "basemap/export_map_dlg.h"

class QCheckBox;
class QListWidget;

namespace basemap::ui {

// Hosts CExportMapDlg ("Export Map To Text File"); controls named by their ids.
class CExportMapWindow : public QDialog {
 public:
  CExportMapWindow(QWidget* parent, CExportMapDlg& logic);

 private:
  void OnExport();

  CExportMapDlg& m_logic;
  QCheckBox* m_entire;
  QListWidget* m_regions;
};

}  // namespace basemap::ui
