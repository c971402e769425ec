// Additions to the map window over the real widgets: the empty-chart note of a new window and
// the Declutter Labels item; beside them the Display toggles and their keys still do what they
// did.
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <QtTest>

#include "app_session.h"
#include "menu_items.h"
#include "resources/resource_ids.h"

using app_test::Session;
namespace r = resources;

namespace {

app::CMapController& MapOf(app::CChildFrame* frame) { return *static_cast<app::CMapController*>(frame->Controller()); }

void LoadChicago(app::CPelmarApp& app) {
  const std::string data = app_test::DataDir();
  app.Database().LoadFiles({data + "/c/fltsim5/scenery/chicago.bgl"}, scenery::kDefaultLoadFlags, data);
}

void Shoot(QWidget& widget, const char* name) {
  if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty()) {
    QCoreApplication::processEvents();
    QVERIFY(widget.grab().save(QString::fromLocal8Bit(dir) + "/" + name));
  }
}

}  // namespace

class MapAdditionsGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // A fresh profile keeps the facility layers off: the new window says so without a dialog and
  // without taking the keyboard, and the note goes as soon as a layer is turned on.
  void anEmptyChartSaysWhatIsHidden() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1000, 800);
    LoadChicago(session.App());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    auto* notice = qobject_cast<QLabel*>(MapOf(map).Notice());
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("airports, VORs and NDBs")));
    QVERIFY(notice->text().contains(QStringLiteral("Ctrl+A")));
    QVERIFY(notice->text().contains(QStringLiteral("Preferences, Charts")));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // It lies over the top of the chart only, and goes by itself before long.
    const QRect chart = map->Window().viewport()->geometry();
    QVERIFY(notice->geometry().top() < chart.top() + chart.height() / 4);
    QVERIFY(notice->geometry().height() < chart.height() / 3);
    const QList<QTimer*> timers = notice->findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers[0]->isActive() && timers[0]->isSingleShot());
    QVERIFY(timers[0]->interval() <= 15000);
    Shoot(session.Frame(), "empty_chart_notice.png");

    // Ctrl+A still toggles the airports as it did, and the note goes with it.
    QVERIFY(session.Activate());
    map->Window().setFocus();
    QTest::keyClick(&session.Frame(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(MapOf(map).View().Shown().airports);
    QVERIFY(MapOf(map).Notice() == nullptr);
    QTest::keyClick(&session.Frame(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!MapOf(map).View().Shown().airports);
  }

  // A press on the chart sends the note away and still does what it always did there: the
  // same press once the note is gone opens the same dialog, or none.
  void aPressOnTheChartClosesTheNoteAndStillActs() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1000, 800);
    LoadChicago(session.App());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QWidget* notice = MapOf(map).Notice();
    QVERIFY(notice != nullptr);
    QWidget* chart = map->Window().viewport();
    // A point under the note where the chart has land, found by asking the view itself.
    QPoint at(-1, -1);
    const QRect under(chart->mapFrom(&map->Window(), notice->geometry().topLeft()), notice->size());
    for (int x = under.left() + 4; x < under.right() && at.x() < 0; x += 8) {
      const platform::Point p{x, under.center().y()};
      const mapview::MapClickAction action = MapOf(map).View().OnLButtonDown(p, false);
      MapOf(map).View().OnLButtonUp(p);
      if (action.kind == mapview::MapClickAction::Kind::Region) at = QPoint(x, under.center().y());
    }
    QVERIFY2(at.x() >= 0, "no land under the note");
    auto press = [&] {
      QString opened;
      app_test::WhenModalOpens([&](QDialog* dialog) { opened = dialog->windowTitle(); });
      QTest::mouseClick(chart, Qt::LeftButton, {}, at);
      QCoreApplication::processEvents();
      return opened;
    };
    const QString underTheNote = press();
    QVERIFY(MapOf(map).Notice() == nullptr);
    QVERIFY(!underTheNote.isEmpty());  // the Region dialog of the land there
    QCOMPARE(press(), underTheNote);
  }

  void noNoteWhenSomethingShowsOrNothingIsLoaded() {
    for (const bool airportsOn : {true, false}) {
      test_support::TempFolder folder;
      Session session(folder, airportsOn ? QByteArray("[Chart]\nAirports=1\n") : QByteArray());
      QVERIFY(session.Start());
      if (airportsOn) LoadChicago(session.App());  // else nothing at all is loaded
      app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
      QVERIFY(map != nullptr);
      QVERIFY(MapOf(map).Notice() == nullptr);
    }
  }

  // The item is checked in a new window and turns decluttering off and on; Print keeps the
  // labels' own quadrants whatever it says (the view's own tests show the pages).
  void declutterLabelsIsOnByDefaultOnTheScreen() {
    test_support::TempFolder folder;
    Session session(folder, "[Chart]\nAirports=1\nVOR=1\nNDB=1\n");
    QVERIFY(session.Start());
    session.Frame().resize(1100, 850);
    LoadChicago(session.App());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    map->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    MapOf(map).View().CentreOn(41880000, -87750000, 1000000 / MapOf(map).View().UnitsPerMetre());
    map->Window().viewport()->update();
    QAction* item = app_test::ShownItem(session.Frame(), QStringLiteral("&Display"), r::kDeclutterLabels);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("De&clutter Labels"));
    QVERIFY(item->isEnabled() && item->isChecked());
    QVERIFY(MapOf(map).View().Declutter());
    Shoot(session.Frame(), "declutter_on.png");
    item->trigger();
    QVERIFY(!MapOf(map).View().Declutter());
    item = app_test::ShownItem(session.Frame(), QStringLiteral("&Display"), r::kDeclutterLabels);
    QVERIFY(!item->isChecked());
    Shoot(session.Frame(), "declutter_off.png");
  }
};

QTEST_MAIN(MapAdditionsGuiTest)
#include "map_additions_gui_test.moc"
