// The approach plate window over the real widgets: it opens on the map's document with its
// own menu, the holding toggles and flips, the Options dialog takes or drops its values, the
// page scrolls, and a print is one page with the locator's disc solid.
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <numbers>
#include <string>

#include "app/plate_window.h"
#include "app_session.h"
#include "menu_items.h"
#include "pdf_pages.h"
#include "plate/options_dialog.h"
#include "platform/help.h"
#include "platform/qt/dialog_look.h"
#include "resources/resource_ids.h"
#include "scenery/facility_database.h"

using app_test::Session;
using app_test::ShownItem;
namespace r = resources;

namespace {

std::string ChicagoScenery() { return app_test::DataDir() + "/c/fltsim5/scenery/chicago.bgl"; }

// The subject of a runway end of an airport, as the diagram hands it over.
plate::PlateSubject FindSubject(const scenery::FacilityDatabase& db, const std::string& ident,
                                int number, char letter) {
  for (const scenery::AirportRecord* airport : db.airportList) {
    if (scenery::ToString(airport->ident) != ident) continue;
    for (const scenery::RunwayRecord* runway : airport->runways) {
      const scenery::RunwayLabels labels = db.RunwayEndLabels(*runway, airport->loadOptions);
      if (labels.number1 == number && labels.letter1 == letter && runway->ils1)
        return {airport, runway, runway->ils1, true};
      if (labels.number2 == number && labels.letter2 == letter && runway->ils2)
        return {airport, runway, runway->ils2, false};
    }
  }
  return {};
}

app::CPlateController& ControllerOf(app::CChildFrame* frame) {
  return *static_cast<app::CPlateController*>(frame->Controller());
}
plate::CIAPView& ViewOf(app::CChildFrame* frame) { return ControllerOf(frame).View(); }
QWidget* Client(app::CChildFrame* frame) { return frame->Window().viewport(); }

// The client pixel of a page point, where the window shows the page now.
QPoint ClientPixel(app::CChildFrame* frame, platform::Point logical) {
  std::unique_ptr<platform::Surface> probe = frame->Window().ClientSurface();
  ViewOf(frame).OnPrepareSurface(*probe);
  const platform::Point device = probe->LogicalToDevice(logical);
  const platform::Point scroll = ViewOf(frame).ScrollPosition();
  return {device.x - scroll.x, device.y - scroll.y};
}

// The session with the Chicago scenery and the US map open, and the plate of KORD 27L on it.
struct PlateSetUp {
  explicit PlateSetUp(Session& session) : m_session(session) {}
  app::CChildFrame* Open() {
    m_session.App().Database().LoadFiles({ChicagoScenery()}, scenery::kDefaultLoadFlags);
    map = app_test::OpenMap(m_session.App(), app_test::UsaMap());
    if (map == nullptr) return nullptr;
    document = static_cast<app::CMapDocument*>(&map->Document());
    subject = FindSubject(m_session.App().Database(), "KORD", 27, 'L');
    if (subject.ils == nullptr) return nullptr;
    return m_session.App().OpenPlate(*document, subject);
  }
  // The plate opened and in front, with its menu shown; null when either fails.
  app::CChildFrame* OpenInFront() {
    app::CChildFrame* plate = Open();
    if (plate == nullptr) return nullptr;
    m_session.Frame().MdiArea().setActiveSubWindow(plate);
    const bool inFront =
        QTest::qWaitFor([&] { return m_session.Frame().MenuId() == int{r::kMenuPlate}; });
    return inFront ? plate : nullptr;
  }
  app::CChildFrame* map = nullptr;
  app::CMapDocument* document = nullptr;
  plate::PlateSubject subject;

 private:
  Session& m_session;
};

QLineEdit* Edit(QDialog* dialog, int id) {
  return dialog->findChild<QLineEdit*>(platform::qt::ControlName(id));
}

}  // namespace

class PlateWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  // The title names the airport and the runway; the middle button drags the page, the wheel
  // scrolls a tenth of the window; the arrow keys still scroll their line.
  void titleAndMouseScrolling() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1000, 700);
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.OpenInFront();
    QVERIFY(plate != nullptr);
    QCOMPARE(plate->windowTitle(), QStringLiteral("usa.map:2 \u2014 KORD ILS RWY 27L"));
    plate->resize(600, 500);
    QTRY_VERIFY(ViewOf(plate).ScrollMax(platform::ScrollBar::Horizontal) > 100);
    plate::CIAPView& view = ViewOf(plate);
    QWidget* client = Client(plate);
    QTest::mousePress(client, Qt::MiddleButton, {}, QPoint(300, 300));
    QTest::mouseMove(client, QPoint(260, 230));
    QTest::mouseRelease(client, Qt::MiddleButton, {}, QPoint(260, 230));
    QCOMPARE(view.ScrollPosition(), (platform::Point{40, 70}));
    QWheelEvent wheel(QPointF(100, 100), client->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &wheel);
    QCOMPARE(view.ScrollPosition(), (platform::Point{40 + client->width() / 10, 70}));
    QTest::keyClick(&plate->Window(), Qt::Key_Down);
    QVERIFY(view.ScrollPosition().y > 70);
    QVERIFY(view.ScrollPosition().y < 70 + client->height() / 10);
    // Ctrl+wheel: the page seen larger, on the screen only; the status bar keeps the plan's scale.
    const QString scale = session.Frame().StatusText(0);
    const int pageWidth = view.PageDevice().x;
    QWheelEvent closer(QPointF(200, 200), client->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, 360),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &closer);
    QCOMPARE(view.Magnification(), 2.0);
    QVERIFY(std::abs(view.PageDevice().x - 2 * pageWidth) <= 2);
    QCOMPARE(session.Frame().StatusText(0), scale);
    QTest::qWait(50);
    test_support::SaveShot(&session.Frame(), "plate_magnified");
  }

  void opensOnTheMapsDocumentWithItsMenu() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1200, 1000);
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.Open();
    QVERIFY(plate != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(plate));
    // With room in the main window the page's whole width shows.
    QCOMPARE(ViewOf(plate).ScrollMax(platform::ScrollBar::Horizontal), 0);
    QVERIFY(ViewOf(plate).ScrollMax(platform::ScrollBar::Vertical) > 0);
    // and the frame stands within the main window's client.
    QVERIFY(session.Frame().MdiArea().viewport()->rect().contains(plate->geometry()));
    QCOMPARE(plate->MenuId(), int{r::kMenuPlate});
    // A further view of the same map document: two frames, one document.
    QCOMPARE(setUp.document->m_frames.size(), std::size_t{2});
    QCOMPARE(&plate->Document(), static_cast<app::CDocument*>(setUp.document));
    session.Frame().MdiArea().setActiveSubWindow(plate);
    QTRY_COMPARE(session.Frame().MenuId(), int{r::kMenuPlate});
    QStringList display;
    for (QAction* popup : session.Frame().menuBar()->actions())
      if (popup->text() == QStringLiteral("&Display"))
        for (QAction* item : popup->menu()->actions()) display << item->text();
    QCOMPARE(display, (QStringList{QStringLiteral("&Holding Procedure\tCtrl+H"),
                                   QStringLiteral("&Set FAF and DH...")}));
    QVERIFY(session.Enabled(r::kSetFafAndDh));
    QVERIFY(session.Enabled(r::kPrint));
    // Pane 0 the plan view's scale.
    QCOMPARE(session.Frame().StatusText(0), QString::fromStdString(ViewOf(plate).StatusScale()));
    test_support::SaveShot(&session.Frame(), "plate_window");

    // A subject short of its ILS opens nothing.
    plate::PlateSubject noIls = setUp.subject;
    noIls.ils = nullptr;
    QVERIFY(session.App().OpenPlate(*setUp.document, noIls) == nullptr);
    QCOMPARE(session.ChildCount(), 2);

    // Closing the map's own window leaves the document to the plate; closing that ends it.
    setUp.map->close();
    QTRY_COMPARE(session.ChildCount(), 1);
    QCOMPARE(session.App().MapDocuments().size(), std::size_t{1});
    plate->close();
    QTRY_COMPARE(session.ChildCount(), 0);
    QTRY_VERIFY(session.App().MapDocuments().empty());
  }

  void holdingTogglesAndShiftClickFlipsIt() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.Open();
    QVERIFY(plate != nullptr);
    session.Frame().MdiArea().setActiveSubWindow(plate);
    QVERIFY(session.Activate());
    QTRY_COMPARE(session.Frame().MenuId(), int{r::kMenuPlate});
    QVERIFY(!session.Frame().UpdateCommand(r::kHoldingProcedure).checked);
    QVERIFY(session.Frame().UpdateCommand(r::kHoldingProcedure).enabled);
    QAction* holding = ShownItem(session.Frame(), QStringLiteral("&Display"), r::kHoldingProcedure);
    QVERIFY(holding != nullptr && holding->isEnabled() && !holding->isChecked());
    holding->trigger();
    QVERIFY(ViewOf(plate).HoldingChecked());
    holding = ShownItem(session.Frame(), QStringLiteral("&Display"), r::kHoldingProcedure);
    QVERIFY(holding->isChecked());

    // Shift-click in the middle of the pattern moves it across the course; a plain click not.
    const double side = ViewOf(plate).HoldSide();
    const plate::LogicalBox box = ViewOf(plate).Holding().hitBox;
    const platform::Point boxMiddle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // The arrow keys bring it into the window.
    Client(plate)->setFocus();
    QPoint middle = ClientPixel(plate, boxMiddle);
    for (int i = 0; i < 200 && !Client(plate)->rect().adjusted(20, 20, -20, -20).contains(middle);
         ++i) {
      if (middle.x() > Client(plate)->width() - 20)
        QTest::keyClick(&plate->Window(), Qt::Key_Right);
      if (middle.y() > Client(plate)->height() - 20)
        QTest::keyClick(&plate->Window(), Qt::Key_Down);
      middle = ClientPixel(plate, boxMiddle);
    }
    QVERIFY2(Client(plate)->rect().contains(middle),
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    QTest::mouseClick(Client(plate), Qt::LeftButton, {}, middle);
    QCOMPARE(ViewOf(plate).HoldSide(), side);
    QTest::mouseClick(Client(plate), Qt::LeftButton, Qt::ShiftModifier, middle);
    QCOMPARE(ViewOf(plate).HoldSide(), -side);
    test_support::SaveShot(plate, "plate_holding_flipped");

    // Ctrl+H, the accelerator, hides it again.
    Client(plate)->setFocus();
    QTest::keyClick(Client(plate), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!ViewOf(plate).HoldingChecked());
    QVERIFY(
        !ShownItem(session.Frame(), QStringLiteral("&Display"), r::kHoldingProcedure)->isChecked());
    // Hidden, a Shift-click does nothing.
    QTest::mouseClick(Client(plate), Qt::LeftButton, Qt::ShiftModifier, middle);
    QCOMPARE(ViewOf(plate).HoldSide(), -side);
  }

  void optionsDialogOkTakesItsValues_data() {
    QTest::addColumn<bool>("ok");  // OK, else Escape
    QTest::newRow("OK") << true;
    QTest::newRow("Escape") << false;
  }
  void optionsDialogOkTakesItsValues() {
    QFETCH(bool, ok);
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.OpenInFront();
    QVERIFY(plate != nullptr);
    plate::CIAPView& view = ViewOf(plate);
    const int dh = view.DialogDh(), faf = view.DialogFafAltitude();
    QString caption, shownDh, shownFaf;
    std::vector<std::uint32_t> topics;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      caption = dialog->windowTitle();
      QLineEdit* dhEdit = Edit(dialog, plate::kOptionsDh);
      QLineEdit* fafEdit = Edit(dialog, plate::kOptionsFafAltitude);
      if (dhEdit == nullptr || fafEdit == nullptr) return;
      shownDh = dhEdit->text();
      shownFaf = fafEdit->text();
      test_support::SaveShot(dialog, "plate_options_dialog");
      QTest::keyClick(dialog, Qt::Key_F1);
      topics = session.help.contexts;
      dhEdit->setText(QStringLiteral("250"));
      fafEdit->setText(QString::number(faf + 500));
      if (ok)
        dialog->findChild<QPushButton*>(platform::qt::ControlName(platform::kDialogOk))->click();
      else
        QTest::keyClick(fafEdit, Qt::Key_Escape);
    });
    session.Frame().RouteCommand(r::kSetFafAndDh);
    QCOMPARE(caption, QStringLiteral("Options"));
    QCOMPARE(shownDh, QString::number(dh));
    QCOMPARE(shownFaf, QString::number(faf));
    QCOMPARE(topics,
             std::vector<std::uint32_t>{platform::kDialogHelpBase + plate::kOptionsResource});
    QCOMPARE(view.Dh(), ok ? 250.0 : double(dh));
    QCOMPARE(view.FafAltitude(), ok ? double(faf + 500) : double(faf));
  }

  // A value the plate cannot draw is refused with its range (a long one as typed, not cut),
  // a text that is not an integer with the data exchange's message; the dialog stays open on
  // that field and the plate keeps its values.
  void optionsDialogRefusesWhatThePlateCannotDraw() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.OpenInFront();
    QVERIFY(plate != nullptr);
    plate::CIAPView& view = ViewOf(plate);
    const double dh = view.Dh(), faf = view.FafAltitude();
    const plate::FafDhLimits limits = view.DialogLimits();
    const QString range =
        QString::fromLatin1(plate::RangeText("a FAF Altitude", limits.FafMin(), limits.fafMaxFt).c_str());
    const struct {
      const char* typed;
      QString message;
    } cases[] = {{"40000", range}, {"99999999", range}, {"4,000", QString::fromLatin1(plate::kEnterIntegerText)}};
    for (const auto& c : cases) {
      QString warning, shown;
      bool stayedOpen = false, focusOnField = false;
      app_test::WhenModalOpens([&](QDialog* dialog) {
        QLineEdit* fafEdit = Edit(dialog, plate::kOptionsFafAltitude);
        if (fafEdit == nullptr) return;
        fafEdit->setText(QString::fromLatin1(c.typed));
        shown = fafEdit->text();
        app_test::WhenModalOpens([&](QDialog* box) {
          if (auto* message = qobject_cast<QMessageBox*>(box)) warning = message->text();
          test_support::SaveShot(box, c.message == range ? "plate_options_range" : "plate_options_refused");
          box->accept();
        });
        dialog->findChild<QPushButton*>(platform::qt::ControlName(platform::kDialogOk))->click();
        stayedOpen = dialog->isVisible();
        // The dialog's own focus: the window may not be the active one on a busy X server.
        focusOnField = dialog->focusWidget() == fafEdit;
        test_support::SaveShot(dialog, "plate_options");
        dialog->reject();
      });
      session.Frame().RouteCommand(r::kSetFafAndDh);
      QCOMPARE(shown, QString::fromLatin1(c.typed));
      QCOMPARE(warning, c.message);
      QVERIFY(stayedOpen);
      QVERIFY(focusOnField);
      QCOMPARE(view.Dh(), dh);
      QCOMPARE(view.FafAltitude(), faf);
    }
  }

  void printPreviewShowsOnePage() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.OpenInFront();
    QVERIFY(plate != nullptr);
    int pages = -1;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
        preview->updatePreview();
        pages = preview->pageCount();
      }
      test_support::SaveShot(dialog, "plate_print_preview");
    });
    session.Frame().RouteCommand(r::kPrintPreview);
    QCOMPARE(pages, 1);
    QVERIFY(!ViewOf(plate).Printing());
  }

  // The window's own keys and the right button move the page under the window.
  void keysAndRightButtonScrollThePage() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.Open();
    QVERIFY(plate != nullptr);
    plate->resize(400, 300);
    QVERIFY(QTest::qWaitForWindowExposed(plate));
    session.Frame().MdiArea().setActiveSubWindow(plate);
    Client(plate)->setFocus();
    plate::CIAPView& view = ViewOf(plate);
    QTRY_VERIFY(view.ScrollMax(platform::ScrollBar::Vertical) > 0);
    QTest::keyClick(&plate->Window(), Qt::Key_End);
    QCOMPARE(view.ScrollPosition().y, view.ScrollMax(platform::ScrollBar::Vertical));
    QCOMPARE(plate->Window().verticalScrollBar()->value(), view.ScrollPosition().y);
    QTest::keyClick(&plate->Window(), Qt::Key_Home);
    QCOMPARE(view.ScrollPosition(), (platform::Point{0, 0}));
    const QPoint click(Client(plate)->width() - 10, Client(plate)->height() - 10);
    QTest::mouseClick(Client(plate), Qt::RightButton, {}, click);
    QCOMPARE(view.ScrollPosition(), (platform::Point{click.x() - Client(plate)->width() / 2,
                                                     click.y() - Client(plate)->height() / 2}));
    QCOMPARE(plate->Window().horizontalScrollBar()->value(), view.ScrollPosition().x);
    // The pointer readout reaches the status bar.
    QTest::mouseMove(Client(plate), QPoint(40, 40));
    QTRY_VERIFY(!session.Frame().StatusText(1).isEmpty());
    QVERIFY(!session.Frame().StatusText(2).isEmpty());
    // Another window in front: the plate's position is no longer shown over it.
    session.Frame().MdiArea().setActiveSubWindow(setUp.map);
    QTRY_COMPARE(session.App().MainFrame()->ActiveChild(), setUp.map);
    for (int pane = 1; pane <= 3; ++pane) QVERIFY(session.Frame().StatusText(pane).isEmpty());
  }

  void printsOnePageWithASolidLocator() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    PlateSetUp setUp(session);
    app::CChildFrame* plate = setUp.OpenInFront();
    QVERIFY(plate != nullptr);
    plate::CIAPView& view = ViewOf(plate);
    const scenery::NdbRecord* ndb = view.Locator() != nullptr ? view.Locator() : view.ApproachNdb();
    QVERIFY(ndb != nullptr);
    const QString pdf = QString::fromStdString(folder.File("plate.pdf"));
    qputenv("PELMAR_PRINT_PDF", pdf.toLocal8Bit());
    session.Frame().RouteCommand(r::kPrint);
    qunsetenv("PELMAR_PRINT_PDF");
    QCOMPARE(app_test::PdfPages(pdf), 1);

    // The disc around the locator, between its inner circle and its edge, is magenta all
    // round on paper (the screen's pattern would leave white between its dots).
    const int dpi = 150;
    const QImage page = app_test::RenderPdf(pdf, dpi, QString::fromStdString(folder.File("plate")));
    QVERIFY(!page.isNull());
    if (const QByteArray dir = qgetenv("PELMAR_SHOT_DIR"); !dir.isEmpty())
      page.save(QString::fromLocal8Bit(dir) + QStringLiteral("/plate_printed.png"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QPointF corner = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft();
    const scenery::NdbRecord& locator = *ndb;
    const platform::Point centre =
        view.PlanPoint(locator.latMicroDeg * 1e-6, locator.lonMicroDeg * 1e-6);
    const double radius = std::trunc(view.PlanUnitsPerNm() * 0.5);
    int magenta = 0;
    for (int k = 0; k < 8; ++k) {
      const double a = k * std::numbers::pi / 4;
      const double x = centre.x + 0.75 * radius * std::cos(a);
      const double y = centre.y + 0.75 * radius * std::sin(a);
      const QColor pixel = page.pixelColor(static_cast<int>((corner.x() + x / 1000) * dpi),
                                           static_cast<int>((corner.y() - y / 1000) * dpi));
      if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() > 200) ++magenta;
    }
    QCOMPARE(magenta, 8);
    // Back on the screen the plate draws its pattern again.
    QVERIFY(!view.Printing());
  }
};

QTEST_MAIN(PlateWindowGuiTest)
#include "plate_window_gui_test.moc"
