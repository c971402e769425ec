// The map window's dialogs on the screen: Zoom To, Airport Display Options, Projection, Auto
// Route and Find, driven as a person drives them.
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "dialog_test_support.h"
#include "flightplan/auto_route_dialog.h"
#include "flightplan/ui/auto_route_window.h"
#include "flightplan/ui/find_window.h"
#include "map_fixture.h"
#include "mapview/map_commands.h"
#include "mapview/ui/airport_options_window.h"
#include "mapview/ui/map_dialogs.h"
#include "mapview/ui/zoom_to_window.h"
#include "platform/qt/dialog_look.h"
#include "projection/projection_dialog.h"
#include "projection/ui/projection_window.h"
#include "scenery/facility_database.h"

using platform::qt::ControlName;

namespace {

// Looks the control up by the object name ControlName builds from its id, at any depth below the
// dialog. A control with the right name but another class than W also counts as missing. qFatal
// ends the whole run, so callers use the result without a null check.
template <class W>
W* Child(QWidget* dialog, int id) {
  W* widget = dialog->findChild<W*>(ControlName(id));
  if (widget == nullptr) qFatal("control %d missing", id);
  return widget;
}

// A widget reports focus only while its window is active, hence the activation and the wait before
// setFocus. The QVERIFY macros return from this helper alone: on failure the test is marked
// failed, but the caller still carries on with its next line.
void Focus(QDialog* dialog, QWidget* widget) {
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  widget->setFocus(Qt::OtherFocusReason);
  QTRY_VERIFY(widget->hasFocus());
}

// Selecting everything first makes the first key replace the old text. The text goes in as key
// presses rather than through setText, so the edit reacts as it would to typing.
void Retype(QDialog* dialog, QLineEdit* edit, const QString& text) {
  Focus(dialog, edit);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Every control lies inside the dialog and no two visible controls overlap.
void CheckLayout(QDialog* dialog) {
  // Two passes with different reach: the bounds check covers every visible descendant, while the
  // overlap check covers only named, visible, direct children of the dialog. Call it while the
  // dialog is showing, since hidden widgets are skipped.
  const QRect inside = dialog->rect();
  const QList<QWidget*> all = dialog->findChildren<QWidget*>();
  QList<QWidget*> controls;
  for (QWidget* w : all) {
    // Parts nested inside a composite control naturally lie on top of their parent, so including
    // them would report false overlaps.
    if (!w->isVisible() || w->objectName().isEmpty() || w->parentWidget() != dialog) continue;
    controls << w;
  }
  for (QWidget* w : all) {
    if (!w->isVisible()) continue;
    // A nested widget's geometry is relative to its own parent; mapTo turns its corner into dialog
    // coordinates so it can be compared with the dialog's rectangle.
    const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
    QVERIFY2(inside.contains(r), qPrintable(w->objectName() + " is cut off"));
  }
  // Starting j at i + 1 tests each pair once and never a control against itself. Rectangles that
  // merely touch do not intersect, so controls may sit edge to edge.
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j)
      QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
               qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
}

// Returns the database's record, not the local one, so that runways can be attached to it
// afterwards.
scenery::AirportRecord& AddAirport(scenery::FacilityDatabase& db, const char* name,
                                   const char* ident, double lat, double lon) {
  scenery::AirportRecord airport;
  // Degrees become whole millionths, -87.7 giving about -87700000. The cast drops any fraction
  // toward zero, so a value can come out one unit short; tests should not rely on the last digit.
  airport.latMicroDeg = static_cast<std::int32_t>(lat * 1e6);
  airport.lonMicroDeg = static_cast<std::int32_t>(lon * 1e6);
  airport.name = name;
  scenery::SetText(airport.ident, ident);
  return db.AddAirport(airport);
}

// The position is given as an offset in degrees from the airport: a dLat of 0.01 puts the runway
// 10000 microdegrees north of it. The airport must be the reference held by the database, because
// the runway is added to that record.
void AddRunway(scenery::FacilityDatabase& db, scenery::AirportRecord& airport, double dLat,
               double dLon, std::int16_t headingTenths, std::int16_t lengthFt,
               std::int16_t widthFt) {
  scenery::RunwayRecord runway;
  runway.latMicroDeg = airport.latMicroDeg + static_cast<std::int32_t>(dLat * 1e6);
  runway.lonMicroDeg = airport.lonMicroDeg + static_cast<std::int32_t>(dLon * 1e6);
  runway.heading = headingTenths;
  runway.length = lengthFt;
  runway.width = widthFt;
  db.AddRunway(airport, runway);
}

}  // namespace

class MapDialogsGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test, and it has to, because the warning patterns are dropped
  // when a test function ends. The pattern "." matches any warning with at least one character, so
  // a stray Qt warning fails the test.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // F1 in any control opens the dialog's own help topic (0x20000 + its resource id).
  void f1OpensTheDialogsTopic() {
    // Declared ahead of the dialogs so that it is in place to record each help request they make.
    test_support::RecordingHelp help;
    scenery::FacilityDatabase db;
    mapview::AirportFilter filter{};
    flightplan::AutoRouteOptions options;
    prefs::AppSettings settings;
    // The order here must match the list of contexts expected at the end; a new dialog needs an
    // entry at the same position in both.
    const std::function<void()> runs[] = {
        [] { mapview::ui::RunZoomToDialog(nullptr, 20, 3); },
        [&] { mapview::ui::RunAirportOptionsDialog(nullptr, filter); },
        [&] { projection::ui::RunProjectionDialog(nullptr, 33, 45, 39, -95, settings); },
        [&] { flightplan::ui::RunAutoRouteDialog(nullptr, options); },
        [&] { flightplan::ui::RunFindDialog(nullptr, db, 5); },
    };
    for (const auto& run : runs) {
      test_support::WhenModalOpens([](QDialog* dialog) {
        // A dialog may have no focused child, in which case the key goes to the dialog itself.
        QWidget* focus = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_F1);
      });
      run();
    }
    // Comparing the whole vector also catches a dialog that asks for help twice or not at all. The
    // first entry, 0x20067, is 0x20000 plus the resource id 0x67.
    QCOMPARE(help.contexts,
             (std::vector<std::uint32_t>{0x20067, 0x2006E, 0x20066, 0x2008B, 0x20088}));
  }

  // The hooks hand the dialogs' answers to a real view: the projection asked at set-up (its
  // units and resolution reach the view) and a scale typed into Zoom To.
  void hooksCarryTheAnswersIntoTheView() {
    mapview_test::MapFixture f;
    // These two settings come back below as the LowMetric map mode and measurement 1, which shows
    // that the dialog took them up and passed them on.
    f.settings.projectionResolution = 0;
    f.settings.projectionMeasurement = 1;
    f.view = std::make_unique<mapview::CMapView>(
        f.window, f.document,
        mapview::MapViewContext{f.db, f.settings, f.aircraft, nullptr, &f.memory, &f.route});
    test_support::WhenModalOpens([](QDialog* dialog) {
      // In these tests the answer's kind is the radio button's id less 1001: 1003 gives 2 here,
      // and 1007 gives 6 further down.
      test_support::ClickBox(Child<QRadioButton>(dialog, 1003));
      QTest::keyClick(Child<QPushButton>(dialog, platform::kDialogOk), Qt::Key_Space);
    });
    QVERIFY(f.view->OnInitialUpdate(false, mapview::ui::MakeProjectionDialog(nullptr, f.settings)));
    QCOMPARE(f.view->Projection().kind, std::int16_t{2});
    QCOMPARE(f.view->MapModeValue(), platform::MapMode::LowMetric);
    QCOMPARE(f.view->Measurement(), std::int16_t{1});
    QVERIFY(std::abs(f.view->Projection().midLat - 39.0) < 1e-6);

    // The dialogs must be attached before the Zoom To command is sent, since the command reaches
    // the dialog through these hooks.
    f.view->SetDialogs(mapview::ui::MakeMapDialogs(nullptr, f.db));
    // Derived from the view's own full-page scale instead of a fixed number, and captured by value
    // so that the number typed and the number compared are the same.
    const std::int32_t target = f.view->FullPageScale() / 3;
    test_support::WhenModalOpens([target](QDialog* dialog) {
      QCOMPARE(Child<QLabel>(dialog, mapview::kZoomTrailer)->text(), QStringLiteral("0000"));
      auto* edit = Child<QLineEdit>(dialog, mapview::kZoomEdit);
      QTest::keyClicks(edit, QString::number(target));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    // The typed number arrives as metres per unit without conversion. With units of 0.10 mm, a
    // scale of 1:10000 is one metre per unit, and the label already supplies those four zeros.
    f.view->OnCommand(mapview::kCmdZoomTo);
    QCOMPARE(f.view->MetresPerUnit(), target);
  }

  void zoomToSelectsTheScaleAndRefusesWhatIsNotAnInteger() {
    test_support::WhenModalOpens([](QDialog* dialog) {
      CheckLayout(dialog);
      test_support::SaveShot(dialog, "zoom_to");
      auto* edit = Child<QLineEdit>(dialog, mapview::kZoomEdit);
      QCOMPARE(Child<QLabel>(dialog, mapview::kZoomCaption)->text(),
               QStringLiteral("Zoom To   1:"));
      QCOMPARE(Child<QLabel>(dialog, mapview::kZoomTrailer)->text(), QStringLiteral("00000"));
      QCOMPARE(edit->text(), QStringLiteral("20"));
      // The opening value comes up selected, which is why the typing below needs no selectAll.
      QCOMPARE(edit->selectedText(), QStringLiteral("20"));
      QTRY_VERIFY(edit->hasFocus());
      QTest::keyClicks(edit, QStringLiteral("abc"));  // replaces the selected text
      // The message box runs its own modal loop inside the Return key press further down, so its
      // handler has to be registered first. The flag proves that the box really appeared, for
      // otherwise the checks in the handler would simply never run.
      bool told = false;
      test_support::WhenModalOpens([&told](QDialog* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        QVERIFY(message != nullptr);
        QCOMPARE(message->text(), QStringLiteral("Please enter an integer."));
        test_support::SaveShot(box, "zoom_to_message");
        told = true;
        message->accept();
      });
      QTest::keyClick(edit, Qt::Key_Return);
      QVERIFY(told);
      QVERIFY(dialog->isVisible());
      QCOMPARE(edit->selectedText(), QStringLiteral("abc"));  // ready to be typed over
      // Typing replaces the rejected text because the dialog selected it again. A negative number
      // is accepted: the dialog asks for an integer and leaves its range alone.
      QTest::keyClicks(edit, QStringLiteral("-3"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(mapview::ui::RunZoomToDialog(nullptr, 20, 3), std::optional<std::int32_t>(-3));
  }

  void zoomToWordingOfTheCoarseMapAndTheDiagram_data() {
    // The column names must match the QFETCH names in the test below, and the types must match
    // too, which is why unitMode is an int here and is cast to int16_t at the call.
    QTest::addColumn<int>("unitMode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("trailer");
    QTest::newRow("0.10 mm") << 2 << QStringLiteral("Zoom To   1:") << QStringLiteral("0000");
    // The diagram has a different form of scale, inches to feet: the value 200 passed below reads
    // as 1" = 200 feet.
    QTest::newRow("diagram") << 5 << QStringLiteral("Zoom To  1\" =") << QStringLiteral("feet");
  }
  void zoomToWordingOfTheCoarseMapAndTheDiagram() {
    QFETCH(int, unitMode);
    QFETCH(QString, caption);
    QFETCH(QString, trailer);
    test_support::WhenModalOpens([=](QDialog* dialog) {
      CheckLayout(dialog);
      if (unitMode == 5) test_support::SaveShot(dialog, "zoom_to_diagram");
      QCOMPARE(Child<QLabel>(dialog, mapview::kZoomCaption)->text(), caption);
      QCOMPARE(Child<QLabel>(dialog, mapview::kZoomTrailer)->text(), trailer);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Escape gives nullopt rather than the opening value, so a caller can tell a cancelled dialog
    // from an unchanged scale.
    QCOMPARE(mapview::ui::RunZoomToDialog(nullptr, 200, static_cast<std::int16_t>(unitMode)),
             std::nullopt);
  }

  void airportOptionsStoreTheChoicesOnOkOnly() {
    // An all-zero filter means no restriction, so the dialog opens with All ticked and the
    // individual choices ticked but disabled.
    mapview::AirportFilter filter{};
    test_support::WhenModalOpens([](QDialog* dialog) {
      CheckLayout(dialog);
      test_support::SaveShot(dialog, "airport_options_all");
      auto* all = Child<QCheckBox>(dialog, mapview::kOptAll);
      QVERIFY(all->isChecked());
      QVERIFY(Child<QCheckBox>(dialog, mapview::kOptIls)->isChecked());
      QVERIFY(!Child<QCheckBox>(dialog, mapview::kOptIls)->isEnabled());
      QVERIFY(!Child<QRadioButton>(dialog, mapview::kOpt7500)->isEnabled());
      test_support::ClickBox(all);
      QVERIFY(!all->isChecked());
      // Unticking All left the boxes ticked, so these clicks clear three of them and kOptIls stays
      // on.
      for (int id : {mapview::kOptPaved, mapview::kOptLights, mapview::kOptAtis})
        test_support::ClickBox(Child<QCheckBox>(dialog, id));
      test_support::ClickBox(Child<QRadioButton>(dialog, mapview::kOpt7500));
      QVERIFY(Child<QRadioButton>(dialog, mapview::kOpt10000)->isEnabled());
      QVERIFY(!Child<QRadioButton>(dialog, mapview::kOptAnyLength)->isChecked());
      test_support::ClickBox(
          Child<QRadioButton>(dialog, mapview::kOpt7500));  // a chosen radio stays chosen
      QVERIFY(Child<QRadioButton>(dialog, mapview::kOpt7500)->isChecked());
      test_support::SaveShot(dialog, "airport_options_chosen");
      QTest::mouseClick(Child<QPushButton>(dialog, platform::kDialogOk), Qt::LeftButton);
    });
    QVERIFY(mapview::ui::RunAirportOptionsDialog(nullptr, filter));
    // 0x04 is the ILS box left ticked and 0x08 is the 7500 length choice.
    QCOMPARE(filter, (mapview::AirportFilter{0x04, 0x08}));

    // The second run starts from the stored filter, which checks the way back from bits to
    // controls. It then ticks All and escapes, so the unchanged filter afterwards shows that the
    // dialog edits its own state until OK.
    test_support::WhenModalOpens([](QDialog* dialog) {
      QVERIFY(!Child<QCheckBox>(dialog, mapview::kOptAll)->isChecked());
      QVERIFY(Child<QCheckBox>(dialog, mapview::kOptIls)->isChecked());
      QVERIFY(!Child<QCheckBox>(dialog, mapview::kOptPaved)->isChecked());
      QVERIFY(Child<QRadioButton>(dialog, mapview::kOpt7500)->isChecked());
      QVERIFY(Child<QRadioButton>(dialog, mapview::kOpt2500)->isEnabled());
      test_support::ClickBox(Child<QCheckBox>(dialog, mapview::kOptAll));
      QVERIFY(!Child<QRadioButton>(dialog, mapview::kOpt2500)->isEnabled());
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!mapview::ui::RunAirportOptionsDialog(nullptr, filter));
    QCOMPARE(filter, (mapview::AirportFilter{0x04, 0x08}));
  }

  void projectionEscapeGivesTheValuesShownAtOpening() {
    prefs::AppSettings settings;
    settings.projectionResolution = 1;
    settings.projectionGrid = 1;
    test_support::WhenModalOpens([](QDialog* dialog) {
      CheckLayout(dialog);
      test_support::SaveShot(dialog, "projection");
      QVERIFY(Child<QRadioButton>(dialog, 1002)->isChecked());
      QCOMPARE(Child<QComboBox>(dialog, projection::kProjDatum)->currentText(),
               QStringLiteral("GRS 1980/WGS 84"));
      QVERIFY(Child<QRadioButton>(dialog, projection::kProjFine)->isChecked());
      QVERIFY(Child<QRadioButton>(dialog, projection::kProjFeet)->isChecked());
      QVERIFY(Child<QCheckBox>(dialog, projection::kProjGrid)->isChecked());
      // The dialog has no Cancel button and always returns an answer, so Escape has to yield a
      // complete set of values.
      QVERIFY(!dialog->findChild<QPushButton*>(ControlName(platform::kDialogCancel)));
      auto* midLat = Child<QLineEdit>(dialog, projection::kProjMidLat);
      QCOMPARE(midLat->text(), QString::fromUtf8(" 39\u00b0 00' 00.00\" N").trimmed());
      // With this projection the two standard parallels are disabled while the middle latitude
      // stays editable.
      test_support::ClickBox(Child<QRadioButton>(dialog, 1003));
      QVERIFY(!Child<QLineEdit>(dialog, projection::kProjStdLat1)->isEnabled());
      QVERIFY(!Child<QLineEdit>(dialog, projection::kProjStdLat2)->isEnabled());
      QVERIFY(midLat->isEnabled());
      test_support::SaveShot(dialog, "projection_mercator");
      Retype(dialog, midLat, QStringLiteral("45 30 S"));
      // Leaving the edit parses the loose entry and rewrites it in full: "45 30 S" becomes 45° 30'
      // 00.00" S.
      QTest::keyClick(midLat, Qt::Key_Tab);
      QCOMPARE(midLat->text(), QString::fromUtf8("45\u00b0 30' 00.00\" S"));
      Child<QComboBox>(dialog, projection::kProjDatum)->setCurrentIndex(2);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const projection::ProjectionAnswer escaped =
        projection::ui::RunProjectionDialog(nullptr, 33.0, 45.0, 39.0, -95.0, settings);
    // The radio button, latitude and datum were all changed before Escape, yet the answer holds
    // the opening values. The datum is a code of its own, 8 for the entry first shown, and mapMode
    // 3 goes with the fine resolution.
    QCOMPARE(escaped.kind, std::int16_t{1});
    QCOMPARE(escaped.datum, std::int16_t{8});
    QCOMPARE(escaped.mapMode, std::int16_t{3});
    QCOMPARE(escaped.units, std::int16_t{0});
    QCOMPARE(escaped.grid, std::int16_t{1});
    QVERIFY(std::abs(escaped.midLat - 39.0) < 1e-6);
    QVERIFY(std::abs(escaped.stdLat2 - 45.0) < 1e-6);
  }

  void projectionOkReadsTheChoices() {
    prefs::AppSettings settings;
    test_support::WhenModalOpens([](QDialog* dialog) {
      test_support::ClickBox(Child<QRadioButton>(dialog, 1007));
      test_support::ClickBox(Child<QRadioButton>(dialog, projection::kProjMetres));
      test_support::ClickBox(Child<QCheckBox>(dialog, projection::kProjGrid));
      auto* midLon = Child<QLineEdit>(dialog, projection::kProjMidLon);
      Retype(dialog, midLon, QStringLiteral("87 30 W"));
      // No focus change happens here, so OK itself must read the pending text. West is negative:
      // 87 30 W becomes -87.5, hence the plus sign in the check below.
      QTest::keyClick(midLon, Qt::Key_Return);  // OK without leaving the edit
    });
    const projection::ProjectionAnswer answer =
        projection::ui::RunProjectionDialog(nullptr, 33.0, 45.0, 39.0, -95.0, settings);
    QCOMPARE(answer.kind, std::int16_t{6});
    QCOMPARE(answer.mapMode, std::int16_t{2});
    QCOMPARE(answer.units, std::int16_t{1});
    QCOMPARE(answer.grid, std::int16_t{1});
    QVERIFY(std::abs(answer.midLon + 87.5) < 1e-6);
    QVERIFY(std::abs(answer.stdLat1 - 33.0) < 1e-6);
  }

  void autoRouteSpinBarsAndLeavingAnEditClamp() {
    // Range starts at its upper limit of 100 and deviation at 25, with both route switches on.
    flightplan::AutoRouteOptions options{1, 100, 25, 1, 1};
    test_support::WhenModalOpens([](QDialog* dialog) {
      CheckLayout(dialog);
      test_support::SaveShot(dialog, "auto_route");
      auto* range = Child<QLineEdit>(dialog, flightplan::kRouteRange);
      auto* deviation = Child<QLineEdit>(dialog, flightplan::kRouteDeviation);
      // The arrows are separate tool buttons, named after the spin control with "up" or "down"
      // added, so the Child helper cannot find them by id alone.
      auto* up = dialog->findChild<QToolButton*>(ControlName(flightplan::kRouteRangeSpin) + "up");
      auto* down =
          dialog->findChild<QToolButton*>(ControlName(flightplan::kRouteDeviationSpin) + "down");
      QTest::mouseClick(up, Qt::LeftButton);
      QCOMPARE(range->text(), QStringLiteral("100"));  // already at the top
      QTest::mouseClick(down, Qt::LeftButton);
      QTest::mouseClick(down, Qt::LeftButton);
      QCOMPARE(deviation->text(), QStringLiteral("23"));
      Retype(dialog, range, QStringLiteral("-5"));
      // The value is clamped when the edit loses focus, so -5 turns into 0 only after the Tab.
      QTest::keyClick(range, Qt::Key_Tab);
      QCOMPARE(range->text(), QStringLiteral("0"));
      test_support::ClickBox(Child<QCheckBox>(dialog, flightplan::kRouteToNdb));
      Retype(dialog, deviation, QStringLiteral("250"));
      // Return is pressed with the focus still in the edit, so the limit must also be applied on
      // OK: 250 is stored as 100.
      QTest::keyClick(deviation, Qt::Key_Return);
    });
    QVERIFY(flightplan::ui::RunAutoRouteDialog(nullptr, options));
    QCOMPARE(options.rangePercent, std::int16_t{0});
    QCOMPARE(options.deviationNm, std::int16_t{100});
    QCOMPARE(options.toVor, std::int16_t{1});
    QCOMPARE(options.toNdb, std::int16_t{0});
    QCOMPARE(options.enabled, std::int16_t{1});

    // Opens again with the stored range of 0; one step up shows 1, and Cancel must leave the
    // caller's options at 0.
    test_support::WhenModalOpens([](QDialog* dialog) {
      QTest::mouseClick(
          dialog->findChild<QToolButton*>(ControlName(flightplan::kRouteRangeSpin) + "up"),
          Qt::LeftButton);
      QCOMPARE(Child<QLineEdit>(dialog, flightplan::kRouteRange)->text(), QStringLiteral("1"));
      QTest::mouseClick(Child<QPushButton>(dialog, platform::kDialogCancel), Qt::LeftButton);
    });
    QVERIFY(!flightplan::ui::RunAutoRouteDialog(nullptr, options));
    QCOMPARE(options.rangePercent, std::int16_t{0});
  }

  void findSearchesAsTheUserTypesAndShowsTheRunwayPlan() {
    scenery::FacilityDatabase db;
    const char* names[][2] = {{"Lansing", "3HA"},    {"Meigs", "KCGX"},    {"midway", "KMDW"},
                              {"O'Hare", "KORD"},    {"Aurora", "KARR"},   {"DuPage", "KDPA"},
                              {"Gary", "KGYY"},      {"Joliet", "KJOT"},   {"Kankakee", "KIKK"},
                              {"Lewis", "KLOT"},     {"Waukegan", "KUGN"}, {"Schaumburg", "06C"},
                              {"Palwaukee", "KPWK"}, {"Rockford", "KRFD"}, {"Bloomington", "KBMI"}};
    double lat = 41.5;
    for (const auto& [name, ident] : names) AddAirport(db, name, ident, lat += 0.01, -87.7);
    for (int i = 0; i < 30; ++i)
      AddAirport(db, ("Zion " + std::to_string(10 + i)).c_str(),
                 ("Z" + std::to_string(10 + i)).c_str(), lat += 0.01, -87.7);
    scenery::AirportRecord& ohare = *db.airportList[3];
    AddRunway(db, ohare, 0.0, 0.0, 900, 10000, 150);
    AddRunway(db, ohare, 0.01, -0.01, 1400, 7500, 150);
    AddRunway(db, ohare, -0.01, 0.01, 400, 8000, 150);
    test_support::WhenModalOpens([&](QDialog* dialog) {
      auto* edit = Child<QLineEdit>(dialog, 1218);
      auto* list = Child<QListWidget>(dialog, 1210);
      QCOMPARE(Child<QLabel>(dialog, 1212)->text(), QStringLiteral("Airport:"));
      QCOMPARE(list->count(), 45);
      QCOMPARE(list->item(0)->text(), QStringLiteral("Aurora"));
      Focus(dialog, edit);
      QTest::keyClicks(edit, QStringLiteral("pa"));
      QCOMPARE(list->currentRow(), 11);                 // "Palwaukee", after "O'Hare"
      QCOMPARE(list->indexAt(QPoint(2, 2)).row(), 10);  // the row above it is the first one shown
      QCOMPARE(Child<QLabel>(dialog, 1217)->text(), QStringLiteral("KPWK"));  // what it found
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(10)).center());
      QCOMPARE(edit->text(), QStringLiteral("O'Hare"));
      QCOMPARE(list->currentRow(), 10);  // the edit's change did not search again
      QCOMPARE(Child<QLabel>(dialog, 1217)->text(), QStringLiteral("KORD"));
      QVERIFY(Child<QLabel>(dialog, 1214)->text().endsWith(QLatin1Char('N')));
      QVERIFY(Child<QLabel>(dialog, 1215)->text().endsWith(QLatin1Char('W')));
      auto* plan = dialog->findChild<flightplan::ui::CRunwayPlanBox*>(ControlName(1216));
      QCOMPARE(plan->Airport(), &ohare);
      CheckLayout(dialog);
      test_support::SaveShot(dialog, "find_airport");
      // The runways are drawn white on silver inside the box.
      const QImage image = plan->grab().toImage();
      const QRect inner = plan->InnerRect();
      int white = 0, silver = 0;
      for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
          const QRgb p = image.pixel(x, y);
          white += p == qRgb(255, 255, 255);
          silver += p == qRgb(192, 192, 192);
        }
      QVERIFY(white > 100);
      QVERIFY(silver > white);

      test_support::ClickBox(Child<QCheckBox>(dialog, 1213));
      QCOMPARE(list->item(0)->text(), QStringLiteral("06C\tSchaumburg"));
      edit->selectAll();
      QTest::keyClicks(edit, QStringLiteral("kmd"));
      QCOMPARE(list->currentItem()->text(), QStringLiteral("KMDW\tmidway"));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->currentItem()).center());
      QCOMPARE(edit->text(), QStringLiteral("kmd"));  // a click on the chosen item changes nothing
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Up);
      QCOMPARE(edit->text(), QStringLiteral("KMDW-midway"));
      test_support::SaveShot(dialog, "find_airport_by_id");
      QTest::keyClick(edit, Qt::Key_Return);
    });
    const flightplan::FacilityRef found = flightplan::ui::RunFindDialog(nullptr, db, 5);
    QVERIFY(std::holds_alternative<const scenery::AirportRecord*>(found));
    QCOMPARE(std::get<const scenery::AirportRecord*>(found)->name, std::string("midway"));
  }

  // The row the search highlights is the one Enter, OK or a double click takes, and its
  // position, identifier and runway plan show as soon as it is highlighted.
  void findTakesTheRowItsSearchHighlights_data() {
    QTest::addColumn<bool>("sortById");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("ident");
    QTest::newRow("identifier, Enter") << true << QStringLiteral("KORD") << QStringLiteral("enter")
                                       << QStringLiteral("KORD");
    QTest::newRow("start of a name, OK") << false << QStringLiteral("Chicago O")
                                         << QStringLiteral("ok") << QStringLiteral("KORD");
    QTest::newRow("lower case, double click") << false << QStringLiteral("chicago m")
                                              << QStringLiteral("double") << QStringLiteral("KMDW");
    QTest::newRow("identifier start, OK") << true << QStringLiteral("km") << QStringLiteral("ok")
                                          << QStringLiteral("KMDW");
  }
  void findTakesTheRowItsSearchHighlights() {
    QFETCH(bool, sortById);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, ident);
    scenery::FacilityDatabase db;
    AddAirport(db, "Chicago Executive", "KPWK", 42.11, -87.90);
    scenery::AirportRecord& midway = AddAirport(db, "Chicago Midway", "KMDW", 41.79, -87.75);
    scenery::AirportRecord& ohare = AddAirport(db, "Chicago O'Hare", "KORD", 41.98, -87.90);
    AddAirport(db, "Gary", "KGYY", 41.62, -87.41);
    AddRunway(db, ohare, 0.0, 0.0, 900, 10000, 150);
    AddRunway(db, midway, 0.0, 0.0, 1300, 6500, 150);
    const scenery::AirportRecord* expected = ident == QStringLiteral("KORD") ? &ohare : &midway;
    test_support::WhenModalOpens([&](QDialog* dialog) {
      auto* edit = Child<QLineEdit>(dialog, 1218);
      auto* list = Child<QListWidget>(dialog, 1210);
      if (sortById) test_support::ClickBox(Child<QCheckBox>(dialog, 1213));
      Focus(dialog, edit);
      QTest::keyClicks(edit, typed);
      QCOMPARE(edit->text(), typed);  // the search does not rewrite what was typed
      QVERIFY(list->currentItem() != nullptr);
      QVERIFY(list->currentItem()->isSelected());
      QVERIFY(list->currentItem()->text().endsWith(QString::fromStdString(expected->name)));
      QCOMPARE(Child<QLabel>(dialog, 1217)->text(), ident);
      QVERIFY(Child<QLabel>(dialog, 1214)->text().endsWith(QLatin1Char('N')));
      QVERIFY(Child<QLabel>(dialog, 1215)->text().endsWith(QLatin1Char('W')));
      QCOMPARE(dialog->findChild<flightplan::ui::CRunwayPlanBox*>(ControlName(1216))->Airport(),
               expected);
      if (how == QStringLiteral("enter")) test_support::SaveShot(dialog, "find_highlighted");
      if (how == QStringLiteral("enter")) {
        QTest::keyClick(edit, Qt::Key_Return);
      } else if (how == QStringLiteral("ok")) {
        QTest::mouseClick(Child<QPushButton>(dialog, platform::kDialogOk), Qt::LeftButton);
      } else {
        // Press, release, double click, release, as the window system delivers them.
        const QPoint at = list->visualItemRect(list->currentItem()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
          QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                            Qt::NoModifier);
          QApplication::sendEvent(list->viewport(), &event);
        }
      }
      if (dialog->isVisible()) dialog->reject();  // the fault: nothing was taken
    });
    const flightplan::FacilityRef found = flightplan::ui::RunFindDialog(nullptr, db, 5);
    QVERIFY(std::holds_alternative<const scenery::AirportRecord*>(found));
    QCOMPARE(std::get<const scenery::AirportRecord*>(found), expected);
  }

  void findKeepsTheDialogOpenWithoutAnExactMatch() {
    scenery::FacilityDatabase db;
    scenery::VorRecord vor;
    scenery::SetText(vor.ident, "CGT");
    scenery::SetText(vor.name, "CHICAGO HEIGHTS");
    db.AddVor(vor);
    test_support::WhenModalOpens([](QDialog* dialog) {
      auto* edit = Child<QLineEdit>(dialog, 1218);
      QCOMPARE(Child<QLabel>(dialog, 1212)->text(), QStringLiteral("VOR:"));
      Focus(dialog, edit);
      QTest::keyClicks(edit, QStringLiteral("chicagx"));
      QTest::keyClick(edit, Qt::Key_Return);
      QVERIFY(dialog->isVisible());  // a text that leads to no item
      QCOMPARE(Child<QListWidget>(dialog, 1210)->currentRow(), -1);
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, QStringLiteral("o heights"));
      CheckLayout(dialog);
      test_support::SaveShot(dialog, "find_vor");
      QTest::keyClick(edit, Qt::Key_Return);
      QVERIFY(!dialog->isVisible());
    });
    const flightplan::FacilityRef found = flightplan::ui::RunFindDialog(nullptr, db, 1);
    QVERIFY(std::holds_alternative<const scenery::VorRecord*>(found));
    test_support::WhenModalOpens([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QVERIFY(!flightplan::HasFacility(flightplan::ui::RunFindDialog(nullptr, db, 1)));
  }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MapDialogsGuiTest)
#include "map_dialogs_gui_test.moc"
