// Import Map and the Export Map dialog through their Qt hosts; file dialogs answered by a
// chooser that records what was asked.
#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "basemap/export_map_dlg.h"
#include "basemap/map_file.h"
#include "basemap/ui/export_map_window.h"
#include "basemap/ui/map_transfer_dialogs.h"
#include "dialog_test_support.h"
#include "platform/qt/dialog_look.h"
#include "temp_folder.h"

using platform::qt::ControlName;
using test_support::ReadBytes;
using test_support::WriteBytes;

namespace {

// After the R2 line a region gives its quoted name, point count, kind and minimum zoom, then
// latitude and longitude pairs. Lake has two points; Pad has one, at 5 6, and comes back in the
// export check.
constexpr const char* kText = "R2\n\"Lake\" 2 3 4\n 1.5 2.5\n 3.5 4.5\n\"Pad\" 1 0 0\n 5 6\n";

// Answers file dialogs from a queue and keeps the requests.
struct Answers {
  // Answers are taken from the front, so they stand in the order the dialogs will ask. A test may
  // refill this between calls while requests keeps growing.
  std::vector<std::string> paths;
  std::vector<basemap::ui::FileRequest> requests;
  Answers() {
    // The lambda holds this, so the object has to stay in place and alive while the chooser is
    // installed.
    basemap::ui::SetFileChooser([this](QWidget*, const basemap::ui::FileRequest& request) {
      requests.push_back(request);
      // An empty path is how a chooser reports a cancelled dialog, so an exhausted queue acts as
      // Cancel.
      if (paths.empty()) return std::string{};
      std::string path = paths.front();
      paths.erase(paths.begin());
      return path;
    });
  }
  // Clears the chooser before its captured object goes; a later call would otherwise reach a dead
  // Answers.
  ~Answers() { basemap::ui::SetFileChooser({}); }
};

}  // namespace

class MapTransferGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // Any Qt warning is a fault.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void importTextThenExportChosenRegions() {
    test_support::TempFolder folder;
    // The upper-case extension must still select the text importer.
    WriteBytes(folder.File("lakes.TXT"), kText);
    Answers answers;
    // The first path answers the open dialog, the second the save dialog.
    answers.paths = {folder.File("lakes.TXT"), folder.File("lakes.map")};
    QCOMPARE(basemap::ui::RunImportMap(nullptr), folder.File("lakes.map"));
    QCOMPARE(answers.requests.size(), std::size_t{2});
    QCOMPARE(answers.requests[0].filter,
             std::string("Packed Files (*.pam)|*.pam|Text Files (*.txt)|*.txt||"));
    QCOMPARE(answers.requests[0].initialName, std::string("*.pam"));
    QVERIFY(!answers.requests[0].save);
    QCOMPARE(answers.requests[1].filter, std::string("Map Data Files (*.map)|*.map||"));
    // The suggested output is the full input path with its extension replaced: lakes.TXT gives
    // lakes.map in the same folder.
    QCOMPARE(answers.requests[1].initialName, folder.File("lakes.map"));
    QVERIFY(answers.requests[1].save);

    // The logic object is declared before the window that works on it, so it is destroyed after
    // it.
    basemap::CExportMapDlg logic(folder.File("lakes.map"));
    basemap::ui::CExportMapWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* entire = window.findChild<QCheckBox*>(ControlName(basemap::kExportEntireMap));
    auto* regions = window.findChild<QListWidget*>(ControlName(basemap::kExportRegions));
    // The dialog starts on the entire map, with the region list filled but disabled until the box
    // is cleared.
    QVERIFY(entire->isChecked());
    QVERIFY(!regions->isEnabled());
    QCOMPARE(regions->count(), 2);
    QCOMPARE(regions->item(1)->text(), QStringLiteral("Pad"));
    test_support::ClickBox(entire);
    QVERIFY(regions->isEnabled());
    regions->item(1)->setSelected(true);
    test_support::SaveShot(&window, "export_map");
    answers.paths = {folder.File("pad.txt")};
    QTest::mouseClick(window.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // The export proposes a bare file name, unlike the import's save dialog, which proposes a full
    // path.
    QCOMPARE(answers.requests.back().initialName, std::string("lakes.txt"));
    QCOMPARE(answers.requests.back().filter, std::string("Map Text Files (*.txt)|*.txt||"));
    // Lake was not selected and is absent. Pad keeps its count, kind and zoom, and the coordinates
    // gain eight decimals.
    QCOMPARE(ReadBytes(folder.File("pad.txt")),
             std::string("R2\n\"Pad\" 1 0 0\n   5.00000000    6.00000000\n"));
  }

  void failedImportSaysWhyAndOpensNothing() {
    test_support::TempFolder folder;
    // Thirty characters is one more than a name may have, so the import fails at the first region.
    WriteBytes(folder.File("bad.txt"), "\"" + std::string(30, 'N') + "\" 1\n 1 2\n");
    Answers answers;
    answers.paths = {folder.File("bad.txt"), folder.File("bad.map")};
    QString message;
    // Registered before the import starts, because the message box is modal and runs inside that
    // call. A dialog of another type leaves message empty, and the comparison below then fails.
    test_support::WhenModalOpens([&message](QDialog* dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) message = box->text();
    });
    // A failed import returns the same empty string as a cancelled one.
    QCOMPARE(basemap::ui::RunImportMap(nullptr), std::string());
    QCOMPARE(message, QStringLiteral("This TXT file does not appear to contain valid data"));

    answers.paths = {folder.File("bad.txt")};  // the save dialog cancelled
    QCOMPARE(basemap::ui::RunImportMap(nullptr), std::string());
    // Two requests per run: the second run got as far as the save dialog before it was cancelled.
    QCOMPARE(answers.requests.size(), std::size_t{4});
  }

  // No Answers object exists here, so the import opens a real QFileDialog.
  void qtFileDialogGetsTheFiltersAndExtension() {
    QStringList filters;
    QString suffix;
    test_support::WhenModalOpens([&](QDialog* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      // QVERIFY returns from the lambda, not from the test; filters then stays empty and the
      // comparison below fails.
      QVERIFY(files != nullptr);
      test_support::SaveShot(dialog, "import_map_file_dialog");
      filters = files->nameFilters();
      suffix = files->defaultSuffix();
    });
    QCOMPARE(basemap::ui::RunImportMap(nullptr), std::string());  // cancelled
    QCOMPARE(filters, (QStringList{QStringLiteral("Packed Files (*.pam)"),
                                   QStringLiteral("Text Files (*.txt)")}));
    QCOMPARE(suffix, QStringLiteral("pam"));
  }

  void helpKeyAndButtonAskForTheirTopics() {
    test_support::TempFolder folder;
    test_support::RecordingHelp help;
    test_support::WhenModalOpens([](QDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_F1);
      QTest::mouseClick(dialog->findChild<QPushButton*>(ControlName(basemap::kExportHelp)),
                        Qt::LeftButton);
    });
    // The map file does not exist, yet the dialog opens and answers help requests.
    basemap::ui::RunExportMap(nullptr, folder.File("none.map"));
    // The order follows the callback: F1 gives the first context, the Help button the second.
    QCOMPARE(help.contexts, (std::vector<std::uint32_t>{0x20000 + 112, 0x10000 + 32794}));
  }
};

// Supplies main and runs the private slots as tests. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(MapTransferGuiTest)
#include "map_transfer_gui_test.moc"
