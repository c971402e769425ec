// The GPS window over the real widgets: the fixed frame and its buttons, a simulator peer on a
// TCP null modem that moves the aircraft, the map windows that redraw only the aircraft's boxes,
// and links that fail or misbehave.
#include <QLabel>
#include <QMdiArea>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleOption>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>
#include <cmath>

#include "../gps/gps_test_frames.h"
#include "app/gps_window.h"
#include "app/main_frame.h"
#include "gps/nmea.h"
#include "app_session.h"
#include "resources/resource_ids.h"

using app_test::Session;
namespace r = resources;

namespace {

constexpr int kAllButtons[] = {gps::kNavButton,  gps::kDestButton, gps::kWptButton,
                               gps::kGoToButton, gps::kPrevButton, gps::kNextButton,
                               gps::kUpButton,   gps::kDownButton, gps::kPwrButton,
                               gps::kStatButton, gps::kHelpButton, gps::kEntButton};

QByteArray LinkProfile(const std::string& mapping) {
  // A main window large enough for the whole US map, Chicago included.
  return QByteArray(
             "[Profile]\nsize=0 0 1260 1000\n[Chart]\nAircraft=1\n[Modem]\nport=2\nbaud=5\nCOM2=") +
         QByteArray::fromStdString(mapping) + "\n";
}

app::CChildFrame* OpenReceiver(Session& session) {
  const int before = session.ChildCount();
  session.Frame().RouteCommand(r::kGps);
  if (session.ChildCount() != before + 1) return nullptr;
  return static_cast<app::CChildFrame*>(session.Frame().MdiArea().subWindowList().back());
}

// The caption bar is there to be seen, grabbed and moved by the mouse.
bool CaptionShown(app::CChildFrame* frame) {
  QStyleOptionTitleBar bar;
  bar.initFrom(frame);
  return !frame->isMaximized() &&
         frame->widget()->y() >=
             frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame);
}

app::CGpsPanel* PanelOf(app::CChildFrame* frame) {
  return dynamic_cast<app::CGpsPanel*>(frame->widget());
}
app::CGpsController& ReceiverOf(app::CChildFrame* frame) {
  return *static_cast<app::CGpsController*>(frame->Controller());
}

// The buttons that can be pressed, by id, as the widgets show them.
std::vector<int> EnabledButtons(app::CGpsPanel* panel) {
  std::vector<int> ids;
  for (int id : kAllButtons)
    if (panel->Button(id)->isEnabled()) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

void Press(app::CGpsPanel* panel, int id) { QTest::mouseClick(panel->Button(id), Qt::LeftButton); }

// The receiver's window opened and shown, switched on and started (Pwr, then Ent on Standby);
// null when the window does not open.
app::CChildFrame* StartReceiver(Session& session) {
  app::CChildFrame* frame = OpenReceiver(session);
  if (frame == nullptr || !QTest::qWaitForWindowExposed(frame)) return nullptr;
  Press(PanelOf(frame), gps::kPwrButton);
  Press(PanelOf(frame), gps::kEntButton);
  return frame;
}

// Every paint of a widget, as the regions it was asked to repaint.
class PaintRecorder final : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<QRegion> regions;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

// The simulator's side of the link, transparent, on a loopback port.
class Peer {
 public:
  Peer() { m_server.listen(QHostAddress::LocalHost, 0); }
  // `escapedLink`: the receiver's side expects the emulators' escapes this peer never sends.
  std::string Mapping(bool escapedLink = false) const {
    return "tcp-connect:127.0.0.1:" + std::to_string(m_server.serverPort()) +
           (escapedLink ? "" : ",transparent");
  }
  // Waits for the receiver and its sync bytes (after its line states on an escaped link).
  bool Accept() {
    if (!m_server.hasPendingConnections() && !m_server.waitForNewConnection(5000)) return false;
    m_socket = m_server.nextPendingConnection();
    if (m_socket == nullptr) return false;
    QByteArray received;
    for (int i = 0; i < 100 && !received.contains('\xE6'); ++i) {
      QTest::qWait(50);
      received += m_socket->readAll();
    }
    return received.contains('\xE6');
  }
  void Send(const std::vector<std::uint8_t>& bytes) {
    m_socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    m_socket->flush();
  }
  // The handshake and one 33-byte frame, closed by the next frame's header.
  void SendHandshakeAndFrame(double lat, double lon) {
    std::vector<std::uint8_t> bytes = {0xE6, 0x05};
    SendFrame(bytes, lat, lon);
  }
  void SendFrame(std::vector<std::uint8_t> bytes, double lat, double lon) {
    const auto frame =
        gps_test::Frame(33, gps_test::LatitudeUnits(lat), gps_test::LongitudeUnits(lon),
                        gps_test::AltitudeUnits(500.0));
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    bytes.push_back(0xE6);
    bytes.push_back(0x05);
    Send(bytes);
  }
  void Hangup() { m_socket->disconnectFromHost(); }

 private:
  QTcpServer m_server;
  QTcpSocket* m_socket = nullptr;
};

}  // namespace

// The bounding boxes of a region's connected parts (a region keeps two overlapping-in-height
// boxes as up to four bands).
static std::vector<QRect> Components(const QRegion& region) {
  std::vector<QRect> parts(region.begin(), region.end());
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < parts.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < parts.size() && !merged; ++j)
        if (parts[i].adjusted(-1, -1, 1, 1).intersects(parts[j])) {
          parts[i] = parts[i].united(parts[j]);
          parts.erase(parts.begin() + static_cast<long>(j));
          merged = true;
        }
  }
  return parts;
}

class GpsWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void fixedFrameButtonsByPageAndOneReceiverAtATime() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    QVERIFY(session.Enabled(r::kGps));
    app::CChildFrame* frame = OpenReceiver(session);
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QCOMPARE(frame->windowTitle(), QStringLiteral("GPS"));
    QCOMPARE(frame->size(), QSize(260, 285));
    QCOMPARE(frame->minimumSize(), frame->maximumSize());
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(CaptionShown(frame));
    QVERIFY(!session.Enabled(r::kGps));
    app::CGpsPanel* panel = PanelOf(frame);
    QVERIFY(panel != nullptr);
    // The whole panel fits in the frame: every button is inside the window and below the
    // display, which nothing covers.
    const QRect display(frame->Window().mapTo(frame, QPoint(0, 0)), frame->Window().size());
    for (int id : kAllButtons) {
      const QRect box(panel->Button(id)->mapTo(frame, QPoint(0, 0)), panel->Button(id)->size());
      QVERIFY2(frame->rect().contains(box), qPrintable(panel->Button(id)->text()));
      QVERIFY2(box.top() > display.bottom(), qPrintable(panel->Button(id)->text()));
    }
    QCOMPARE(frame->Window().size(), QSize(gps::kDisplayWidth, gps::kDisplayHeight));
    if (const QByteArray shots = qgetenv("PELMAR_TEST_SHOTS"); !shots.isEmpty())
      frame->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/gps_off.png"));

    QCOMPARE(EnabledButtons(panel), Sorted({gps::kPwrButton, gps::kHelpButton}));
    Press(panel, gps::kPwrButton);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageStandby);
    QCOMPARE(EnabledButtons(panel),
             Sorted({gps::kPwrButton, gps::kHelpButton, gps::kPrevButton, gps::kNextButton,
                     gps::kUpButton, gps::kDownButton, gps::kEntButton}));
    // Down on the baud rate (300 from the defaults) moves to 1200; Next edits the port.
    Press(panel, gps::kDownButton);
    QCOMPARE(session.App().Settings().modemBaud, 2);
    Press(panel, gps::kNextButton);
    QCOMPARE(ReceiverOf(frame).View().StandbyField(), 2);
    // A disabled button does nothing.
    Press(panel, gps::kNavButton);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageStandby);
    Press(panel, gps::kHelpButton);
    QCOMPARE(session.help.contexts, (std::vector<std::uint32_t>{0x2007D}));
    if (const QByteArray shots = qgetenv("PELMAR_TEST_SHOTS"); !shots.isEmpty())
      frame->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/gps_standby.png"));
    Press(panel, gps::kPwrButton);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageOff);
    QCOMPARE(EnabledButtons(panel), Sorted({gps::kPwrButton, gps::kHelpButton}));

    // Closing the window enables the command again; a second window can then open.
    QPointer<app::CChildFrame> closing(frame);
    frame->close();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(session.Enabled(r::kGps));
    QCOMPARE(session.ChildCount(), 0);
    QVERIFY(OpenReceiver(session) != nullptr);
    QVERIFY(!session.Enabled(r::kGps));
  }

  // A receiver opened while a map is maximized cannot be maximized itself: it keeps its
  // caption and its size.
  void overAMaximizedMapKeepsItsCaption() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    session.Frame().resize(1000, 800);
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    map->showMaximized();
    QTRY_VERIFY(map->isMaximized());
    app::CChildFrame* frame = OpenReceiver(session);
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QVERIFY(CaptionShown(frame));
    QCOMPARE(frame->size(), QSize(260, 285));
  }

  void simulatedFlightFromTheButtons() {
    test_support::TempFolder folder;
    Session session(folder, "[Modem]\nbaud=0\n");
    QVERIFY(session.Start());
    app::CChildFrame* frame = StartReceiver(session);
    QVERIFY(frame != nullptr);
    app::CGpsPanel* panel = PanelOf(frame);
    // The first simulated tick comes from the window's timer a second later.
    QTRY_COMPARE_WITH_TIMEOUT(ReceiverOf(frame).View().PageState(), gps::kPagePosition, 5000);
    QCOMPARE(EnabledButtons(panel),
             Sorted({gps::kPwrButton, gps::kHelpButton, gps::kNavButton, gps::kDestButton,
                     gps::kWptButton, gps::kGoToButton, gps::kStatButton, gps::kPrevButton,
                     gps::kNextButton, gps::kUpButton, gps::kDownButton}));
    Press(panel, gps::kNextButton);  // heading 40 -> 41
    QCOMPARE(ReceiverOf(frame).View().SimulatedHeadingDeg(), 41);
    // Shift held down on Up moves the simulated latitude by 10 degrees instead of 1.
    Press(panel, gps::kStatButton);
    for (int i = 0; i < 4; ++i) Press(panel, gps::kNextButton);
    QCOMPARE(ReceiverOf(frame).View().SubField(), 5);
    // (a tick of the flight in between moves it by less than a thousandth of a degree)
    const double latitude = session.App().Aircraft().latitudeDeg;
    Press(panel, gps::kUpButton);
    QVERIFY(std::fabs(session.App().Aircraft().latitudeDeg - latitude - 1.0) < 0.01);
    QTest::mouseClick(panel->Button(gps::kUpButton), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(std::fabs(session.App().Aircraft().latitudeDeg - latitude - 11.0) < 0.01);
    Press(panel, gps::kGoToButton);
    QCOMPARE(EnabledButtons(panel),
             Sorted({gps::kPwrButton, gps::kHelpButton, gps::kNavButton, gps::kDestButton,
                     gps::kWptButton, gps::kGoToButton, gps::kStatButton, gps::kPrevButton,
                     gps::kNextButton, gps::kEntButton}));
    if (const QByteArray shots = qgetenv("PELMAR_TEST_SHOTS"); !shots.isEmpty())
      frame->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/gps_goto.png"));
    // Closing a running receiver stops it: no position source is left behind.
    QPointer<app::CChildFrame> closing(frame);
    frame->close();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!session.App().Aircraft().receiving);
  }

  void aPeerMovesTheAircraftAndTheMapRedrawsOnlyItsBoxes() {
    Peer peer;
    test_support::TempFolder folder;
    Session session(folder, LinkProfile(peer.Mapping()));
    QVERIFY(session.Start());
    app::CChildFrame* frame = StartReceiver(session);
    QVERIFY(frame != nullptr);
    app::CGpsPanel* panel = PanelOf(frame);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageFixNotReceived);
    QVERIFY(peer.Accept());
    peer.SendHandshakeAndFrame(41.85, -87.65);
    QTRY_COMPARE_WITH_TIMEOUT(ReceiverOf(frame).View().PageState(), gps::kPagePosition, 5000);
    QVERIFY(std::fabs(session.App().Aircraft().latitudeDeg - 41.85) < 1e-4);
    QVERIFY(std::fabs(session.App().Aircraft().longitudeDeg + 87.65) < 1e-4);
    QCOMPARE(EnabledButtons(panel),
             Sorted({gps::kPwrButton, gps::kHelpButton, gps::kNavButton, gps::kDestButton,
                     gps::kWptButton, gps::kGoToButton, gps::kStatButton}));

    // The map opened while positions arrive shows the aircraft.
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QWidget* client = map->Window().viewport();

    // Interval 1 s from the status page, so that the track timer soon moves the aircraft.
    Press(panel, gps::kStatButton);
    for (int i = 0; i < 3; ++i) Press(panel, gps::kNextButton);
    QCOMPARE(ReceiverOf(frame).View().SubField(), 4);
    for (int i = 0; i < 9; ++i) Press(panel, gps::kDownButton);
    QCOMPARE(ReceiverOf(frame).View().IntervalSec(), 1);
    Press(panel, gps::kNavButton);
    // What the map repaints from now on is the receiver's doing (the presses above moved the
    // activation from the map to the receiver).
    QTest::qWait(100);
    PaintRecorder paints(client);
    peer.SendFrame({}, 47.0, -100.0);  // far enough for two separate boxes
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(session.App().Aircraft().longitudeDeg + 100.0) < 1e-3, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!paints.regions.empty(), 5000);
    QTest::qWait(50);
    const QRect whole = client->rect();
    for (const QRegion& region : paints.regions) {
      const QRect box = region.boundingRect();
      // Two boxes around the old and the new place (the symbol with its track vector), far
      // from the whole map; no trail segment joins places this far apart.
      QVERIFY2(Components(region).size() <= 2, qPrintable(QString::number(region.rectCount())));
      for (const QRect& part : Components(region))
        QVERIFY2(part.width() * part.height() * 50 < whole.width() * whole.height(),
                 qPrintable(QStringLiteral("%1x%2 of %3x%4")
                                .arg(part.width())
                                .arg(part.height())
                                .arg(whole.width())
                                .arg(whole.height())));
      QVERIFY(box != whole);
    }
    // Each box is centred on the old or the new place, and the new one is among them.
    const mapview::CMapView& view = static_cast<app::CMapController*>(map->Controller())->View();
    bool newPlace = false;
    for (const QRegion& region : paints.regions) {
      for (const QRect& part : Components(region)) {
        const QPoint centre = part.center();
        const mapview::CMapView::MapPosition at = view.DeviceToMap({centre.x(), centre.y()});
        const bool isOld =
            std::fabs(at.latitudeDeg - 41.85) < 0.15 && std::fabs(at.longitudeDeg + 87.65) < 0.15;
        const bool isNew =
            std::fabs(at.latitudeDeg - 47.0) < 0.15 && std::fabs(at.longitudeDeg + 100.0) < 0.15;
        QVERIFY2(isOld || isNew,
                 qPrintable(QStringLiteral("%1 %2").arg(at.latitudeDeg).arg(at.longitudeDeg)));
        newPlace = newPlace || isNew;
      }
    }
    QVERIFY(newPlace);
    peer.Hangup();
  }

  // A live source (NMEA over UDP): the open map shows and follows the aircraft without a
  // command, the status bar names the source, the repeater serves the fixes as NMEA, and the
  // flown trail saves as a GPX track.
  void aLiveSourceIsFollowedRepeatedAndSaved() {
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 udpPort = probe.localPort();
    probe.close();
    QTcpServer free;
    QVERIFY(free.listen(QHostAddress::LocalHost, 0));
    const quint16 repeatPort = free.serverPort();
    free.close();
    test_support::TempFolder folder;
    QByteArray profile = LinkProfile("nmea-udp:127.0.0.1:" + std::to_string(udpPort));
    profile += "NmeaRepeater=1\nNmeaAddress=127.0.0.1:" + QByteArray::number(repeatPort) + "\n";
    Session session(folder, profile);
    QVERIFY(session.Start());
    app::CChildFrame* map = app_test::OpenMap(session.App(), app_test::UsaMap());
    QVERIFY(map != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    const mapview::CMapView& view = static_cast<app::CMapController*>(map->Controller())->View();
    QVERIFY(!view.FollowingAircraft());
    app::CChildFrame* frame = StartReceiver(session);
    QVERIFY(frame != nullptr);
    QVERIFY(view.FollowingAircraft());
    QVERIFY(view.Shown().aircraft);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, repeatPort);
    QVERIFY(client.waitForConnected(3000));
    QUdpSocket sender;
    QByteArray received;
    for (int i = 0; i < 3; ++i) {
      gps::NmeaFix fix;
      fix.latDeg = 41.9;
      fix.lonDeg = -87.9 + 0.01 * i;
      fix.altitudeM = 500.0;
      fix.utcSeconds = 1797926405 + i;
      const std::string datagram = gps::GprmcSentence(fix) + gps::GpggaSentence(fix);
      sender.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress::LocalHost, udpPort);
      QTRY_VERIFY(std::fabs(session.App().Aircraft().longitudeDeg - fix.lonDeg) < 1e-6);
      QTest::qWait(150);  // the trail keeps at most ten points a second
    }
    QTRY_VERIFY((received += client.readAll()).count("$GPGGA") >= 3);
    QVERIFY(received.contains(",4154.0000,N,08752.8000,W,"));  // the last fix, -87.88
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPagePosition);
    // The map has drawn the aircraft where the last fix put it.
    QTRY_VERIFY(std::abs(view.AircraftDrawn().second + 87880000) <= 1);
    auto* status = session.App().MainFrame()->GpsStatusLabel();
    QTRY_VERIFY(status->isVisible());
    QVERIFY2(status->text().startsWith(QStringLiteral("GPS nmea-udp:127.0.0.1:")), qPrintable(status->text()));
    const std::string gpx = (folder.Path() / "flown.gpx").string();
    session.prompts.saveNames.push_back(gpx);
    session.App().OnCommand(r::kSaveTrack);
    QFile file(QString::fromStdString(gpx));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray track = file.readAll();
    QCOMPARE(track.count("<trkpt "), 3);
    QVERIFY(track.contains("lat=\"41.9000000\" lon=\"-87.8800000\""));
    QVERIFY(session.prompts.messages.empty());
  }

  // A port that cannot be opened is the receiver's message, and it stays on Standby.
  void unopenablePortsAreAMessage_data() {
    QTest::addColumn<QString>("mapping");
    QTest::addColumn<QString>("why");  // the second line names the port and the reason
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 freed = closed.serverPort();
    closed.close();
    QTest::newRow("nobody listening")
        << QStringLiteral("tcp-connect:127.0.0.1:%1").arg(freed)
        << QStringLiteral("COM2: 127.0.0.1:%1: Connection refused").arg(freed);
    QTest::newRow("malformed tcp") << QStringLiteral("tcp:127.0.0.1")
                                   << QStringLiteral("COM2: 'tcp:127.0.0.1' is not a device or tcp:HOST:PORT");
    QTest::newRow("no such device")
        << QStringLiteral("/nonexistent/ttyPelmar")
        << QStringLiteral("COM2: /nonexistent/ttyPelmar: No such file or directory");
  }
  void unopenablePortsAreAMessage() {
    QFETCH(QString, mapping);
    QFETCH(QString, why);
    test_support::TempFolder folder;
    Session session(folder, LinkProfile(mapping.toStdString()));
    QVERIFY(session.Start());
    app::CChildFrame* frame = StartReceiver(session);
    QVERIFY(frame != nullptr);
    app::CGpsPanel* panel = PanelOf(frame);
    // A network peer's refusal comes back through the event loop.
    QTRY_COMPARE(session.prompts.messages,
                 std::vector<std::string>{"Cannot open communications port\n" + why.toStdString()});
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageStandby);
    QVERIFY(!session.App().Aircraft().receiving);
    // And it can try again.
    Press(panel, gps::kEntButton);
    QTRY_COMPARE(session.prompts.messages.size(), 2u);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageStandby);
  }

  // A peer that never answers holds nothing: the receiver is on "Fix Not Received" as soon as
  // Ent returns, and the failure comes later, as the same message.
  void unansweredPeerKeepsTheWindowLive() {
    QTcpServer silent;
    silent.setListenBacklogSize(0);
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    silent.pauseAccepting();  // the server would otherwise empty the queue itself
    QTcpSocket filler;        // takes the only place in the queue and is never accepted
    filler.connectToHost(QHostAddress::LocalHost, silent.serverPort());
    QVERIFY(filler.waitForConnected(2000));
    test_support::TempFolder folder;
    Session session(folder,
                    LinkProfile("tcp-connect:127.0.0.1:" + std::to_string(silent.serverPort())));
    QVERIFY(session.Start());
    app::CChildFrame* frame = StartReceiver(session);
    QVERIFY(frame != nullptr);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageFixNotReceived);
    QVERIFY(session.prompts.messages.empty());
    QTRY_COMPARE_WITH_TIMEOUT(
        session.prompts.messages,
        std::vector<std::string>{"Cannot open communications port\nCOM2: 127.0.0.1:" +
                                 std::to_string(silent.serverPort()) + ": no answer"},
        15000);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageStandby);
    QVERIFY(!session.App().Aircraft().receiving);
  }

  // A flood of frames too long to decode, full of 0xFF (an escape to a link in the emulators'
  // mode), and a peer that hangs up mid-frame: the receiver keeps the last good position and
  // stays usable, whether or not the link's mode is the peer's.
  void misbehavingPeers_data() {
    QTest::addColumn<bool>("escapedLink");
    QTest::newRow("same mode") << false;
    QTest::newRow("wrong mode") << true;
  }
  void misbehavingPeers() {
    QFETCH(bool, escapedLink);
    Peer peer;
    test_support::TempFolder folder;
    Session session(folder, LinkProfile(peer.Mapping(escapedLink)));
    QVERIFY(session.Start());
    app::CChildFrame* frame = StartReceiver(session);
    QVERIFY(frame != nullptr);
    app::CGpsPanel* panel = PanelOf(frame);
    QVERIFY(peer.Accept());
    peer.SendHandshakeAndFrame(41.0, -87.0);
    QTRY_COMPARE_WITH_TIMEOUT(ReceiverOf(frame).View().PageState(), gps::kPagePosition, 5000);

    // 1 MiB of headers followed by 60 bytes each (longer than any frame), and the escapes a
    // peer in the other mode would send.
    std::vector<std::uint8_t> flood;
    for (int i = 0; i < 16384; ++i) {
      flood.push_back(0xE6);
      flood.push_back(0x05);
      flood.insert(flood.end(), 60, static_cast<std::uint8_t>(i % 2 == 0 ? 0xFF : 0x11));
    }
    peer.Send(flood);
    peer.SendFrame({}, 43.0, -89.0);
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(session.App().Aircraft().latitudeDeg - 43.0) < 1e-3, 10000);

    // Half a frame, then the line drops.
    const auto half = gps_test::Frame(33, gps_test::LatitudeUnits(10.0), 0, 0);
    peer.Send(std::vector<std::uint8_t>(half.begin(), half.begin() + 16));
    peer.Hangup();
    QTest::qWait(200);
    QVERIFY(std::fabs(session.App().Aircraft().latitudeDeg - 43.0) < 1e-3);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPagePosition);
    Press(panel, gps::kGoToButton);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageGoTo);
    Press(panel, gps::kPwrButton);
    QCOMPARE(ReceiverOf(frame).View().PageState(), gps::kPageOff);
    QVERIFY(!ReceiverOf(frame).Port().IsOpen());
  }
};

QTEST_MAIN(GpsWindowGuiTest)
#include "gps_window_gui_test.moc"
