#pragma once

#include <memory>
#include <string>

#include <QDialog>

#include "scenery/load_options_dlg.h"

class QLineEdit;

// The small dialogs of the data-file dialog: "File Load Options", "Save File Set", "Details".
namespace scenery::ui {

class CLoadOptionsWindow : public QDialog {
 public:
  CLoadOptionsWindow(QWidget* parent, CFileLoadOptionsDlg& logic);

 private:
  void Refresh();

  CFileLoadOptionsDlg& m_logic;
  QLineEdit* m_directory;
};

// Runs the options dialog; on OK the logic holds the new flags, drive and directory.
bool RunLoadOptionsDialog(QWidget* parent, CFileLoadOptionsDlg& logic);

// The name typed into "Save File Set As:", empty when cancelled.
std::string RunSaveFileSetDialog(QWidget* parent);

// Counts one file, chosen as `dosPath`; a path that cannot be opened shows the template.
void RunDetailsDialog(QWidget* parent, const std::string& hostPath, const std::string& dosPath);

// The two dialogs before they run, for the Run functions and for tests.
std::unique_ptr<QDialog> MakeSaveFileSetDialog(QWidget* parent);
std::unique_ptr<QDialog> MakeDetailsDialog(QWidget* parent, const std::string& hostPath,
                                           const std::string& dosPath = {});

}  // namespace scenery::ui
