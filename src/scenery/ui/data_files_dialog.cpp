#include "scenery/ui/data_files_dialog.h"

#include <QApplication>
#include <QProgressDialog>

#include "platform/qt/dialog_look.h"
#include "scenery/data_files_dlg.h"
#include "scenery/file_sets.h"
#include "scenery/ui/data_files_window.h"
#include "simdata/data_loader.h"

namespace scenery::ui {

DataFilesChoice RunDataFilesDialog(QWidget* parent, prefs::Profile& profile,
                                   prefs::AppSettings& settings, const std::string& bundledDataDir,
                                   bool databaseHasFacilities) {
  CDataFilesDlg logic(profile, settings, bundledDataDir, databaseHasFacilities);
  CDataFilesWindow window(parent, logic);
  DataFilesChoice choice;
  // Both the window and the logic must agree; otherwise the default choice goes back with accepted
  // false and no files.
  if (window.exec() != QDialog::Accepted || !logic.Accepted()) return choice;
  choice.accepted = true;
  choice.lastSet = logic.LastSet();
  choice.files = logic.HostFiles();
  choice.flags = logic.Flags();
  choice.reloadAll = logic.ReloadAll();
  return choice;
}

DataFilesChoice LastSetChoice(prefs::Profile& profile, prefs::AppSettings& settings, const std::string& bundledDataDir) {
  DataFilesChoice choice;
  if (FileSetFiles(profile, kLastSetName).empty()) return choice;
  CDataFilesDlg logic(profile, settings, bundledDataDir, false);
  logic.OnInitDialog();
  logic.OnLastSet();
  choice.accepted = logic.Accepted();
  choice.lastSet = logic.LastSet();
  choice.files = logic.HostFiles();
  choice.flags = logic.Flags();
  return choice;
}

bool HasFacilities(const scenery::FacilityDatabase& db) {
  return !db.airportList.empty() || !db.vorList.empty() || !db.ndbList.empty() ||
         !db.lomList.empty();
}

scenery::LoadReport LoadChosenFiles(QWidget* parent, scenery::FacilityDatabase& db, const DataFilesChoice& choice,
                    const std::string& programDir) {
  if (choice.reloadAll) db.Clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Shown by Qt itself only once the load has run for half a second; each file moves it on.
  QProgressDialog progress(QObject::tr("Loading scenery files..."), QString(), 0,
                           static_cast<int>(choice.files.size()), parent);
  progress.setWindowTitle(QObject::tr("Load Data Files"));
  platform::qt::ApplyDialogLook(&progress);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  progress.setAutoClose(true);
  progress.setValue(0);
  auto previous = std::move(db.onFileRead);
  db.onFileRead = [&progress](std::size_t filesRead, std::size_t) {
    progress.setValue(static_cast<int>(filesRead));
  };
  scenery::LoadReport result = simdata::LoadFiles(db, choice.files, choice.flags, programDir,
                                                  simdata::BundledVariationFile(programDir));
  db.onFileRead = std::move(previous);
  progress.setValue(progress.maximum());
  QApplication::restoreOverrideCursor();
  return result;
}

}  // namespace scenery::ui
