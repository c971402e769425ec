// The data-file dialog's Qt host driven through its real widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cstring>
#include <filesystem>

#include "dialog_test_support.h"
#include "platform/qt/dialog_look.h"
#include "scenery/file_sets.h"
#include "scenery/ui/data_files_dialog.h"
#include "scenery/ui/data_files_window.h"
#include "scenery/ui/load_options_window.h"
#include "scenery/ui/map_folder_window.h"
#include "scenery_fixture.h"
#include "temp_folder.h"

using platform::qt::ControlName;
namespace fs = std::filesystem;

namespace {

constexpr const char* kAirportScenery = R"scn(
bounds north=42 south=41 east=-87 west=-88
airport name="Meigs" lat=41.86 lon=-87.6 elev=180
vor ident=CGT name=Chicago lat=41.5 lon=-87.5 freq=114.2
variation value=0
)scn";

// Looks a widget up by the object name made from its control id. findChild returns null if no
// child has both that name and the type W, and the tests use the result directly, so id and type
// must match the dialog.
template <class W>
W* Control(QWidget* dialog, int id) {
  return dialog->findChild<W*>(ControlName(id));
}

}  // namespace

class DataFilesGuiTest : public QObject {
  Q_OBJECT

 private:
  // Shared by all tests of the class and created once. The tests therefore use profile files with
  // different names, so that a set saved by one is not found by another.
  test_support::TempFolder m_folder;
  std::string m_sceneryDir;

  // Gives a test its own profile file with C: mapped to the scenery made in initTestCase. Reusing
  // a name would bring back whatever an earlier test saved under it.
  prefs::Profile NewProfile(const char* name) {
    prefs::Profile profile(m_folder.File(name));
    profile.WriteString("Drives", "C", (m_folder.Path() / "c").string());
    return profile;
  }

 private slots:
  // Any Qt warning is a fault.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // Qt Test runs this slot once before the test functions. The folder is spelled unlike the
  // dialog's default c:\fltsim5\scenery, so every test that starts there also exercises the
  // mapping to host names.
  void initTestCase() {
    const fs::path dir = m_folder.Path() / "c" / "FltSim5" / "SCENERY";
    fs::create_directories(dir);
    const std::string compiled = test_support::WriteScenery(kAirportScenery, "meigs.bgl");
    // The same compiled scenery is stored twice, because these tests need two valid files but not
    // two different contents.
    fs::copy_file(compiled, dir / "Meigs.BGL");
    fs::copy_file(compiled, dir / "second.bgl");
    // Keeps the host spelling for the expected paths: the dialog shows meigs.bgl, while the files
    // handed over must end in Meigs.BGL.
    m_sceneryDir = dir.string();
  }

  void firstRunListsTheBundledSampleScenery() {
    prefs::Profile profile(m_folder.File("first.ini"));
    prefs::AppSettings settings;
    scenery::CDataFilesDlg logic(profile, settings, PELMAR_TEST_BINARY_DIR "/data", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test_support::SaveShot(&window, "data_files_first_run");
    QCOMPARE(window.windowTitle(), QStringLiteral("Open Flight Simulator Data Files"));
    auto* files = window.findChild<QListWidget*>(QStringLiteral("files"));
    QVERIFY(!files->findItems(QStringLiteral("chicago.bgl"), Qt::MatchExactly).isEmpty());
    QVERIFY(!Control<QPushButton>(&window, scenery::kDfLastSet)->isEnabled());
    auto* drives = window.findChild<QComboBox*>(QStringLiteral("drives"));
    QCOMPARE(drives->currentText(), QStringLiteral("c:"));
  }

  void addThenOkSavesTheLastSetAndHandsOverHostPaths() {
    prefs::Profile profile = NewProfile("a.ini");
    prefs::AppSettings settings;
    // The window works on this object, and the test reads the outcome from it. It is declared
    // first so that it is destroyed after the window that refers to it.
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test_support::SaveShot(&window, "data_files_open");

    auto* files = window.findChild<QListWidget*>(QStringLiteral("files"));
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), QStringLiteral("meigs.bgl"));
    // On opening nothing is selected, added, saved or loaded, which is why OK, Add, Last Set and
    // Reload all start disabled.
    QVERIFY(!Control<QPushButton>(&window, scenery::kDfOk)->isEnabled());
    QVERIFY(!Control<QPushButton>(&window, scenery::kDfAdd)->isEnabled());
    QVERIFY(!Control<QPushButton>(&window, scenery::kDfLastSet)->isEnabled());
    QVERIFY(!Control<QCheckBox>(&window, scenery::kDfReload)->isEnabled());

    // Selecting the item makes the list emit its selection signal, so the text field and the Add
    // button are updated through the window's own connections and not by a call from the test.
    files->item(0)->setSelected(true);
    QCOMPARE(Control<QLineEdit>(&window, scenery::kDfFileName)->text(),
             QStringLiteral("meigs.bgl"));
    auto* add = Control<QPushButton>(&window, scenery::kDfAdd);
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);  // already there
    auto* added = Control<QListWidget>(&window, scenery::kDfFilesAdded);
    QCOMPARE(added->count(), 1);
    QCOMPARE(added->item(0)->text(), QStringLiteral("c:\\fltsim5\\scenery\\meigs.bgl"));
    test_support::SaveShot(&window, "data_files_added");

    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfOk), Qt::LeftButton);
    QVERIFY(logic.Accepted());
    // The visible row held the lower-case DOS path; the file handed over has the spelling found on
    // disk.
    QCOMPARE(logic.HostFiles(), std::vector<std::string>{m_sceneryDir + "/Meigs.BGL"});
    // The saved set keeps DOS paths, so it can be reopened even if C: is later mapped to another
    // host folder.
    QCOMPARE(scenery::FileSetFiles(profile, scenery::kLastSetName),
             std::vector<std::string>{"c:\\fltsim5\\scenery\\meigs.bgl"});
  }

  // Enter in the Directories list opens the folder and leaves the dialog open; OK, the
  // default button, is not pressed with it.
  void enterInTheDirectoriesOpensTheFolderAndKeepsTheDialog() {
    prefs::Profile profile = NewProfile("enter.ini");
    prefs::AppSettings settings;
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* files = window.findChild<QListWidget*>(QStringLiteral("files"));
    files->item(0)->setSelected(true);
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfAdd), Qt::LeftButton);
    QVERIFY(Control<QPushButton>(&window, scenery::kDfOk)->isEnabled());
    auto* directories = window.findChild<QListWidget*>(QStringLiteral("directories"));
    const QList<QListWidgetItem*> up = directories->findItems(QStringLiteral(".."), Qt::MatchExactly);
    QVERIFY(!up.isEmpty());
    directories->setCurrentItem(up.front());
    directories->setFocus();
    QTest::keyClick(directories, Qt::Key_Return);
    QVERIFY(window.isVisible());
    QVERIFY(!logic.Accepted());
    QVERIFY(files->findItems(QStringLiteral("meigs.bgl"), Qt::MatchExactly).isEmpty());
    QVERIFY(!directories->findItems(QStringLiteral("scenery"), Qt::MatchExactly).isEmpty());
  }

  void lastSetReopensTheSavedSetAndHelpAsksForItsTopics() {
    prefs::Profile profile = NewProfile("b.ini");
    // Saved in the reverse of alphabetical order, to show below that the files are handed over in
    // the order of the set and are not sorted.
    scenery::SaveFileSet(profile, scenery::kLastSetName,
                         {"c:\\fltsim5\\scenery\\second.bgl", "c:\\fltsim5\\scenery\\meigs.bgl"});
    prefs::AppSettings settings;
    test_support::RecordingHelp help;
    scenery::ui::DataFilesChoice choice;
    // The handler has to be set up first, because RunDataFilesDialog does not return until its
    // modal dialog has closed.
    test_support::WhenModalOpens([](QDialog* dialog) {
      // F1 typed in a list reaches the dialog's help key.
      QTest::keyClick(dialog->findChild<QListWidget*>(QStringLiteral("files")), Qt::Key_F1);
      QTest::mouseClick(Control<QPushButton>(dialog, scenery::kDfHelp), Qt::LeftButton);
      auto* lastSet = Control<QPushButton>(dialog, scenery::kDfLastSet);
      // QVERIFY returns from the enclosing function, which here is the lambda. A failure skips the
      // click on Last Set but does not leave the test itself, so the checks after the dialog still
      // run.
      QVERIFY(lastSet->isEnabled());
      QTest::mouseClick(lastSet, Qt::LeftButton);
    });
    choice = scenery::ui::RunDataFilesDialog(nullptr, profile, settings, "", false);
    QVERIFY(choice.accepted);
    QVERIFY(choice.lastSet);
    QVERIFY(!choice.reloadAll);
    QCOMPARE(choice.files,
             (std::vector<std::string>{m_sceneryDir + "/second.bgl", m_sceneryDir + "/Meigs.BGL"}));
    QCOMPARE(choice.flags, scenery::LoadFlags{0x07FF});
    // Contexts are recorded in the order asked for: F1 in the list first, then the Help button.
    // The two lead to different topics.
    QCOMPARE(help.contexts, (std::vector<std::uint32_t>{0x20600, 0x20072}));
  }

  void choosingASetWithAVanishedFileSaysSoAndLoadsTheRest() {
    prefs::Profile profile = NewProfile("d.ini");
    scenery::SaveFileSet(profile, "Old",
                         {"c:\\fltsim5\\scenery\\gone.bgl", "c:\\fltsim5\\scenery\\second.bgl"});
    prefs::AppSettings settings;
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* sets = Control<QComboBox>(&window, scenery::kDfFileSets);
    QCOMPARE(sets->count(), 1);
    // Filled by the handler below, which captures it by reference and runs while the key click is
    // still being processed; it has to outlive that call.
    QString message;
    test_support::WhenModalOpens([&message](QDialog* dialog) {
      test_support::SaveShot(dialog, "data_files_missing");
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) message = box->text();
    });
    // The combo box has to hold the focus for the Down key to choose the set through its keyboard
    // handling, which is what raises the message.
    sets->setFocus();
    QTest::keyClick(sets, Qt::Key_Down);  // activates the first set
    QVERIFY2(message.endsWith(QStringLiteral("\nc:\\fltsim5\\scenery\\gone.bgl")),
             qPrintable(message));
    // Both paths of the set stay visible, the vanished one included; it drops out only when the
    // host files are built after OK.
    QCOMPARE(Control<QListWidget>(&window, scenery::kDfFilesAdded)->count(), 2);
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfOk), Qt::LeftButton);
    QCOMPARE(logic.HostFiles(), std::vector<std::string>{m_sceneryDir + "/second.bgl"});
  }

  void cancelHandsNothingOver() {
    prefs::Profile profile = NewProfile("c.ini");
    prefs::AppSettings settings;
    // Adds files before cancelling, so the empty result proves that Cancel discards a filled list
    // and also saves no last set.
    test_support::WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(Control<QPushButton>(dialog, scenery::kDfAddAll), Qt::LeftButton);
      QTest::mouseClick(Control<QPushButton>(dialog, scenery::kDfCancel), Qt::LeftButton);
    });
    const auto choice = scenery::ui::RunDataFilesDialog(nullptr, profile, settings, "", true);
    QVERIFY(!choice.accepted);
    QVERIFY(choice.files.empty());
    QVERIFY(scenery::FileSetNames(profile).empty());
  }

  void optionsDialogKeepsTheRunwayRuleAndReturnsFlagsAndFolder() {
    // Starts with all the low eleven bits set and C: as the drive; the clicks below change only
    // the runway options and the directory.
    scenery::CFileLoadOptionsDlg logic(0x07FF, 3, "\\fltsim5\\scenery");
    test_support::WhenModalOpens([](QDialog* dialog) {
      test_support::SaveShot(dialog, "load_options");
      auto* runways = Control<QCheckBox>(dialog, scenery::kOptRunways);
      auto* skip = Control<QCheckBox>(dialog, scenery::kOptSkipZeroId);
      auto* noLabel = Control<QRadioButton>(dialog, scenery::kOptNoLabel);
      QVERIFY(skip->isEnabled());
      QVERIFY(!noLabel->isEnabled());
      // This click turns the skip option off. Only then is there a choice to make for runways
      // without a number, so the No Label button becomes available.
      test_support::ClickBox(skip);
      QVERIFY(noLabel->isEnabled());
      test_support::ClickBox(noLabel);
      QVERIFY(!Control<QRadioButton>(dialog, scenery::kOptCalculateId)->isChecked());
      // Turning runways off disables the options that depend on them but keeps their state: No
      // Label stays chosen and still reaches the flags.
      test_support::ClickBox(runways);
      QVERIFY(!skip->isEnabled());
      QVERIFY(!noLabel->isEnabled());
      QVERIFY(noLabel->isChecked());
      auto* directory = Control<QLineEdit>(dialog, scenery::kOptDirectory);
      QCOMPARE(directory->text(), QStringLiteral("C:\\fltsim5\\scenery"));
      // The drive is typed as part of the path. On accepting, "d:\fs5" is split into drive 4 and
      // the directory "\fs5".
      directory->setText(QStringLiteral("d:\\fs5"));
      // The button with control id 1 accepts the dialog, which makes RunLoadOptionsDialog return
      // true.
      QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    QVERIFY(scenery::ui::RunLoadOptionsDialog(nullptr, logic));
    // The bits 0x0400, 0x0200 and 0x0080 have been cleared and 0x0800 set: 0x07FF becomes 0x017F
    // and then 0x097F. That matches three options turned off, namely skip, calculate and runways,
    // and one chosen, No Label.
    QCOMPARE(logic.Flags(), scenery::LoadFlags{0x097F});
    QCOMPARE(logic.Drive(), 4);
    QCOMPARE(logic.Directory(), std::string("\\fs5"));
  }

  // "Details" on a file chosen in the dialog: the variation's memory is the length of the DOS
  // name it was chosen by, not of the host path the file was read from.
  void detailsCountsTheNameTheFileWasChosenBy() {
    prefs::Profile profile = NewProfile("details.ini");
    prefs::AppSettings settings;
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QListWidget*>(QStringLiteral("files"))->item(0)->setSelected(true);
    QCOMPARE(logic.DetailsDosPath(), std::string("c:\\fltsim5\\scenery\\meigs.bgl"));
    QString variation;
    test_support::WhenModalOpens([&variation](QDialog* dialog) {
      auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
      QVERIFY(grid != nullptr);
      for (int row = 0; row < grid->rowCount(); ++row) {
        auto* label = grid->itemAtPosition(row, 0) != nullptr
                          ? qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())
                          : nullptr;
        if (label != nullptr && label->text() == QStringLiteral("Variation"))
          variation = qobject_cast<QLabel*>(grid->itemAtPosition(row, 2)->widget())->text();
      }
      test_support::SaveShot(dialog, "details_chosen");
    });
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfDetails), Qt::LeftButton);
    QCOMPARE(variation, QString::number(std::strlen("c:\\fltsim5\\scenery\\meigs.bgl") + 1));
  }

  void detailsAndSaveSetDialogsShowTheirTexts() {
    const auto details = scenery::ui::MakeDetailsDialog(nullptr, m_sceneryDir + "/Meigs.BGL");
    // Shown with show() rather than run modally, so the test keeps control and needs no handler to
    // close it.
    details->show();
    QVERIFY(QTest::qWaitForWindowExposed(details.get()));
    test_support::SaveShot(details.get(), "details");
    QStringList texts;
    // Collects the text of every label, so the check does not depend on the layout; on failure the
    // joined texts are printed.
    for (auto* label : details->findChildren<QLabel*>()) texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("42")),
             qPrintable(texts.join(QLatin1Char('|'))));  // 1 airport x 42
    QVERIFY(texts.contains(QStringLiteral("62")));       // 1 VOR x 62
    const auto save = scenery::ui::MakeSaveFileSetDialog(nullptr);
    save->show();
    QVERIFY(QTest::qWaitForWindowExposed(save.get()));
    test_support::SaveShot(save.get(), "save_file_set");
    QVERIFY(Control<QLineEdit>(save.get(), scenery::kSaveFileSetEdit) != nullptr);
  }

  // "Simulator Data" lists apt.dat and nav.dat files; Details and the load take them by content.
  void simulatorDataFilesAreListedCountedAndLoaded() {
    const fs::path dir = m_folder.Path() / "c" / "XPlane";
    fs::create_directories(dir);
    test_support::WriteBytes((dir / "apt.dat").string(),
                             "I\n1000 Version\n\n1 600 0 0 KTST Test Field\n"
                             "100 30 1 0 0 0 0 0 09 41.0 -87.0 0 0 0 0 0 0 27 41.0 -86.99 0 0 0 0 0 0\n"
                             "50 12345 ATIS\n99\n");
    test_support::WriteBytes((dir / "nav.dat").string(), "I\n810 Version\n3 41.5 -87.5 600 11300 100 2.0 DEF DELTA VOR\n99\n");
    prefs::Profile profile = NewProfile("sim.ini");
    prefs::AppSettings settings;
    settings.directory = "\\xplane";
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* files = window.findChild<QListWidget*>(QStringLiteral("files"));
    QCOMPARE(files->count(), 0);  // scenery files only
    auto* types = window.findChild<QComboBox*>(QStringLiteral("types"));
    QCOMPARE(types->count(), 2);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);  // a combo box changes with the arrow keys, as activated
    QCOMPARE(types->currentIndex(), 1);
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), QStringLiteral("apt.dat"));
    QCOMPARE(files->item(1)->text(), QStringLiteral("nav.dat"));
    test_support::SaveShot(&window, "data_files_simulator_data");
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfAddAll), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfOk), Qt::LeftButton);
    QVERIFY(logic.Accepted());
    QCOMPARE(logic.HostFiles().size(), std::size_t{2});

    const auto details = scenery::ui::MakeDetailsDialog(nullptr, (dir / "apt.dat").string());
    QStringList texts;
    for (auto* label : details->findChildren<QLabel*>()) texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("70")), qPrintable(texts.join(QLatin1Char('|'))));  // 1 runway x 70

    scenery::FacilityDatabase db;
    scenery::ui::DataFilesChoice choice;
    choice.accepted = true;
    choice.files = logic.HostFiles();
    QCOMPARE(scenery::ui::LoadChosenFiles(nullptr, db, choice, PELMAR_TEST_SOURCE_DIR "/data/").ReadCount(),
             std::size_t{2});
    QCOMPARE(db.airportCount, 1);
    QCOMPARE(db.runwayCount, 1);
    QCOMPARE(db.atisCount, 1);
    QCOMPARE(db.vorCount, 1);
    QVERIFY(db.KnownMagneticVariation(41.0, -87.0).has_value());  // the bundled grid
  }

  void loadChosenFilesReloadsInsteadOfAddingWhenAsked() {
    scenery::FacilityDatabase db;
    scenery::ui::DataFilesChoice choice;
    choice.accepted = true;
    // The second file does not exist. It must be passed over without spoiling the first, so each
    // load below reports one file read.
    choice.files = {m_sceneryDir + "/Meigs.BGL", m_sceneryDir + "/missing.bgl"};
    std::vector<std::size_t> progress;
    // Stands for a callback some other part has installed. LoadChosenFiles puts its own in place
    // while it runs and must restore this one afterwards.
    db.onFileRead = [&](std::size_t read, std::size_t) { progress.push_back(read); };
    QCOMPARE(scenery::ui::LoadChosenFiles(nullptr, db, choice, "").ReadCount(), std::size_t{1});  // missing.bgl skipped
    QCOMPARE(db.airportCount, 1);
    QVERIFY(scenery::ui::HasFacilities(db));
    QVERIFY(progress.empty());  // the load's own callback replaced it for the run
    QVERIFY(db.onFileRead);     // and it is back afterwards
    // The same file is loaded once more. The counts stay at one because the earlier records are
    // removed before the files are read again.
    choice.reloadAll = true;
    QCOMPARE(scenery::ui::LoadChosenFiles(nullptr, db, choice, "").ReadCount(), std::size_t{1});  // missing.bgl skipped
    QCOMPARE(db.airportCount, 1);
    QCOMPARE(db.vorCount, 1);
    // A busy cursor set during the load has to be taken off again, or the application would keep
    // showing it.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void missingDriveIsShownAndMappedAgain() {
    prefs::Profile profile = NewProfile("map.ini");
    const QString gone = QString::fromStdString((m_folder.Path() / "unplugged").string());
    profile.WriteString("Drives", "E", gone.toStdString());
    prefs::AppSettings settings;
    settings.drive = 5;
    settings.directory = std::string(1, '\\');  // the root
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* drives = window.findChild<QComboBox*>(QStringLiteral("drives"));
    QCOMPARE(drives->currentText(), QStringLiteral("e: (missing)"));
    auto* note = window.findChild<QLabel*>(QStringLiteral("driveNote"));
    QVERIFY2(note->text().contains(gone), qPrintable(note->text()));
    test_support::SaveShot(&window, "data_files_missing_drive");

    const QString drive = QString::fromStdString((m_folder.Path() / "c").string());
    QString refusal;
    bool checked = false;
    test_support::WhenModalOpens([&](QDialog* dialog) {
      test_support::SaveShot(dialog, "map_folder");
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Map a Folder"));
      // The missing current drive is offered first, with the folder it had.
      QCOMPARE(Control<QComboBox>(dialog, scenery::kMfDrive)->currentText(), QStringLiteral("e:"));
      QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("mapping"))->text().endsWith(QStringLiteral("(missing)")));
      auto* folder = Control<QLineEdit>(dialog, scenery::kMfFolder);
      QCOMPARE(folder->text(), gone);
      auto* ok = Control<QPushButton>(dialog, 1);
      // A folder that is not there is told, and the dialog stays.
      test_support::WhenModalOpens([&refusal](QDialog* box) {
        if (auto* message = qobject_cast<QMessageBox*>(box)) refusal = message->text();
      });
      QTest::mouseClick(ok, Qt::LeftButton);
      QVERIFY(dialog->isVisible());
      folder->clear();
      QVERIFY(!ok->isEnabled());
      QTest::keyClicks(folder, drive);
      QTest::mouseClick(ok, Qt::LeftButton);
      QVERIFY(!dialog->isVisible());
      checked = true;
    });
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfMapFolder), Qt::LeftButton);
    QVERIFY(checked);
    QCOMPARE(refusal, QStringLiteral("There is no folder \"%1\".").arg(gone));
    QCOMPARE(drives->currentText(), QStringLiteral("e:"));
    QVERIFY(note->text().isEmpty());
    auto* directories = window.findChild<QListWidget*>(QStringLiteral("directories"));
    QVERIFY(!directories->findItems(QStringLiteral("fltsim5"), Qt::MatchExactly).isEmpty());
    QCOMPARE(prefs::Profile(m_folder.File("map.ini")).GetString("Drives", "E", ""), drive.toStdString());
  }

  void newLetterJoinsTheDrives() {
    prefs::Profile profile = NewProfile("new.ini");
    prefs::AppSettings settings;
    scenery::CDataFilesDlg logic(profile, settings, "", false);
    scenery::ui::CDataFilesWindow window(nullptr, logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString fs5 = QString::fromStdString((m_folder.Path() / "c" / "FltSim5").string());
    test_support::WhenModalOpens([&](QDialog* dialog) {
      // On C:, which is there: the first free letter, not mapped yet.
      QCOMPARE(Control<QComboBox>(dialog, scenery::kMfDrive)->currentText(), QStringLiteral("d:"));
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("mapping"))->text(), QStringLiteral("not mapped"));
      QTest::keyClicks(Control<QLineEdit>(dialog, scenery::kMfFolder), fs5);
      QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>(&window, scenery::kDfMapFolder), Qt::LeftButton);
    auto* drives = window.findChild<QComboBox*>(QStringLiteral("drives"));
    QCOMPARE(drives->itemText(0), QStringLiteral("c:"));
    QCOMPARE(drives->itemText(1), QStringLiteral("d:"));
    QCOMPARE(drives->currentText(), QStringLiteral("d:"));
    auto* files = window.findChild<QListWidget*>(QStringLiteral("directories"));
    QVERIFY(!files->findItems(QStringLiteral("scenery"), Qt::MatchExactly).isEmpty());
    test_support::SaveShot(&window, "data_files_mapped");
  }
};

// Supplies main() with an application object and runs the private slots as tests. The .moc file
// has to be included after the class, because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(DataFilesGuiTest)
#include "data_files_gui_test.moc"
