#pragma once

#include <QDialog>

#include "scenery/data_files_dlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scenery::ui {

// Hosts CDataFilesDlg: our own file list (not the platform's file dialog) so that the file
// set controls sit beside it. Every control is named by its id.
class CDataFilesWindow : public QDialog {
 public:
  CDataFilesWindow(QWidget* parent, CDataFilesDlg& logic);

 private:
  void Refresh();
  void RefreshFolder();
  void OnFileSets(int row);
  void OnSave();
  void OnOptions();
  void OnDetails();
  void OnLastSet();
  void OnOk();
  void TellMissing();

  CDataFilesDlg& m_logic;
  QLineEdit* m_fileName;
  QListWidget* m_files;
  QLabel* m_directory;
  QListWidget* m_directories;
  QComboBox* m_drives;
  QLabel* m_driveNote;
  QListWidget* m_added;
  QComboBox* m_sets;
  QCheckBox* m_reload;
  QPushButton* m_ok;
};

}  // namespace scenery::ui
