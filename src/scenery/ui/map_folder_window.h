#pragma once

#include <QDialog>

#include "scenery/data_files_dlg.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace scenery::ui {

// "Map a Folder": a drive letter and the host folder it stands for, for the data-file
// dialog's drives. OK maps it through CDataFilesDlg::OnMapFolder; a folder that is not there
// is told and the dialog stays open.
class CMapFolderWindow : public QDialog {
 public:
  CMapFolderWindow(QWidget* parent, CDataFilesDlg& logic);

 private:
  void ShowMapping();
  void OnBrowse();
  void OnOk();

  CDataFilesDlg& m_logic;
  QComboBox* m_drive;
  QLabel* m_now;
  QLineEdit* m_folder;
  QPushButton* m_ok;
};

// Runs the dialog; true when a drive was mapped.
bool RunMapFolderDialog(QWidget* parent, CDataFilesDlg& logic);

}  // namespace scenery::ui
