// The Preferences dialog's Qt host: edits, spin arrows, Enter, Cancel and help.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "dialog_test_support.h"
#include "platform/qt/dialog_look.h"
#include "prefs/preferences_dlg.h"
#include "prefs/ui/preferences_dialog.h"

using platform::qt::ControlName;

namespace {

// Controls carry an object name derived from their id; findChild returns null when no line edit
// has that name.
QLineEdit* Edit(QDialog* dialog, int id) { return dialog->findChild<QLineEdit*>(ControlName(id)); }

// A widget only gains keyboard focus in an active window, so activation is awaited first.
// QTRY_VERIFY keeps the event loop running until the focus arrives or the wait times out.
void Focus(QDialog* dialog, QWidget* widget) {
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  widget->setFocus(Qt::OtherFocusReason);
  QTRY_VERIFY(widget->hasFocus());
}

}  // namespace

class PreferencesGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // Any Qt warning is a fault.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void tabbingAwayClampsAndCancelKeepsOnlyThat() {
    prefs::AppSettings settings;
    settings.autoRouteDeviation = 50;
    // The callback has to be registered before RunPreferencesDialog, which does not return until
    // the dialog closes.
    test_support::WhenModalOpens([](QDialog* dialog) {
      test_support::SaveShot(dialog, "preferences");
      QLineEdit* range = Edit(dialog, prefs::kPrefRange);
      QCOMPARE(range->text(), QStringLiteral("100"));
      Focus(dialog, range);
      range->selectAll();
      QTest::keyClicks(range, QStringLiteral("250"));
      // Tab takes the focus away from the edit, which clamps 250 to 100 and stores it before any
      // button is pressed.
      QTest::keyClick(range, Qt::Key_Tab);
      QCOMPARE(range->text(), QStringLiteral("100"));
      // A spin bar is made of two tool buttons, named after the bar's control with "up" or "down"
      // appended.
      auto* up = dialog->findChild<QToolButton*>(ControlName(prefs::kPrefDeviationSpin) + "up");
      auto* down = dialog->findChild<QToolButton*>(ControlName(prefs::kPrefDeviationSpin) + "down");
      // From 50, two steps up and one down pass through 51 and 52 and end at 51.
      QTest::mouseClick(up, Qt::LeftButton);
      QTest::mouseClick(up, Qt::LeftButton);
      QTest::mouseClick(down, Qt::LeftButton);
      QCOMPARE(Edit(dialog, prefs::kPrefDeviation)->text(), QStringLiteral("51"));
      test_support::ClickBox(dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefGrid)));
      // Closes the dialog without OK: the run returns false, the checked grid box is dropped, and
      // the clamped range and the spun deviation stay.
      QTest::mouseClick(dialog->findChild<QPushButton*>(ControlName(2)), Qt::LeftButton);
    });
    QVERIFY(!prefs::ui::RunPreferencesDialog(nullptr, settings));
    QCOMPARE(settings.autoRouteRange, 100);
    QCOMPARE(settings.autoRouteDeviation, 51);
    QCOMPARE(settings.projectionGrid, 0);
  }

  void enterAtOnceStoresTheTypedValueAndTheBoxes() {
    prefs::AppSettings settings;
    test_support::WhenModalOpens([](QDialog* dialog) {
      test_support::ClickBox(dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefMeasurement)));
      QLineEdit* range = Edit(dialog, prefs::kPrefRange);
      Focus(dialog, range);
      range->selectAll();
      QTest::keyClicks(range, QStringLiteral("250"));
      // Return accepts the dialog while the edit still has the focus, so the clamp on leaving
      // never runs and 250 is stored.
      QTest::keyClick(range, Qt::Key_Return);
    });
    QVERIFY(prefs::ui::RunPreferencesDialog(nullptr, settings));
    QCOMPARE(settings.autoRouteRange, 250);
    QCOMPARE(settings.projectionMeasurement, 1);

    test_support::WhenModalOpens([](QDialog* dialog) {  // the next opening shows it
      QCOMPARE(Edit(dialog, prefs::kPrefRange)->text(), QStringLiteral("250"));
      QVERIFY(dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefMeasurement))->isChecked());
    });
    QVERIFY(!prefs::ui::RunPreferencesDialog(nullptr, settings));
  }

  // The start-up boxes, off at first, stored by OK like the others and shown again.
  void startUpBoxesAreOffAtFirstAndKeptByOk() {
    prefs::AppSettings settings;
    test_support::WhenModalOpens([](QDialog* dialog) {
      auto* restore = dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefRestoreWindows));
      auto* lastSet = dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefLoadLastSet));
      QVERIFY(restore != nullptr && lastSet != nullptr);
      QCOMPARE(restore->text(), QStringLiteral("Restore windows"));
      QCOMPARE(lastSet->text(), QStringLiteral("Load the last set at start"));
      QVERIFY(!restore->isChecked() && !lastSet->isChecked());
      QVERIFY(restore->isVisible() && lastSet->isVisible());
      test_support::ClickBox(restore);
      test_support::SaveShot(dialog, "preferences_startup");
      dialog->accept();
    });
    QVERIFY(prefs::ui::RunPreferencesDialog(nullptr, settings));
    QCOMPARE(settings.restoreWindows, 1);
    QCOMPARE(settings.loadLastSet, 0);
    test_support::WhenModalOpens([](QDialog* dialog) {
      QVERIFY(dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefRestoreWindows))->isChecked());
      test_support::ClickBox(dialog->findChild<QCheckBox*>(ControlName(prefs::kPrefLoadLastSet)));
    });  // closed with Cancel: the box is dropped
    QVERIFY(!prefs::ui::RunPreferencesDialog(nullptr, settings));
    QCOMPARE(settings.loadLastSet, 0);
  }

  void helpKeyAndButtonAskForTheirTopics() {
    prefs::AppSettings settings;
    // Collects the help requests made while it is alive, so it has to exist before the dialog
    // runs.
    test_support::RecordingHelp help;
    test_support::WhenModalOpens([](QDialog* dialog) {
      QTest::keyClick(Edit(dialog, prefs::kPrefRange), Qt::Key_F1);  // passed up from the edit
      QTest::mouseClick(dialog->findChild<QPushButton*>(ControlName(prefs::kPrefHelp)),
                        Qt::LeftButton);
    });
    prefs::ui::RunPreferencesDialog(nullptr, settings);
    // The order is that of the requests: F1 asks for context 131201, then the Help button for
    // 98343.
    QCOMPARE(help.contexts, (std::vector<std::uint32_t>{0x20000 + 129, 0x10000 + 32807}));
  }
};

// Supplies main with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PreferencesGuiTest)
#include "preferences_gui_test.moc"
