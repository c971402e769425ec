#include "app/gps_window.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <ctime>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "fileio/atomic_file.h"
#include "gps/link_status.h"
#include "gps/nmea.h"
#include "platform/qt/tcp_broadcast.h"
#include "gps/track_gpx.h"
#include "platform/help.h"
#include "resources/resource_ids.h"

namespace app {

namespace {

// The receiver's dialog resource; its help context is the dialogs' base plus this.
constexpr int kReceiverDialog = 125;

// The keypad under the display: the page keys, the arrows, then power, status, help and enter.
struct KeyPlace {
  int id;
  const char* text;
  int row, column;
};
constexpr KeyPlace kKeys[] = {
    {gps::kNavButton, "Nav", 0, 0},   {gps::kDestButton, "Dest", 0, 1},
    {gps::kWptButton, "Wpt", 0, 2},   {gps::kGoToButton, "GoTo", 0, 3},
    {gps::kPrevButton, "Prev", 1, 0}, {gps::kNextButton, "Next", 1, 1},
    {gps::kUpButton, "Up", 1, 2},     {gps::kDownButton, "Down", 1, 3},
    {gps::kPwrButton, "Pwr", 2, 0},   {gps::kStatButton, "Stat", 2, 1},
    {gps::kHelpButton, "Help", 2, 2}, {gps::kEntButton, "Ent", 2, 3},
};

// $PELMAR_GPS_PROBE names a file for the end-to-end test: the receiver switches itself on and
// starts as soon as its window opens, and appends "fix PAGE LAT LON" for every position it
// takes and "map LAT LON" for every map window that has redrawn its aircraft.
bool GpsProbeActive() { return qEnvironmentVariableIsSet("PELMAR_GPS_PROBE"); }

void NoteForProbe(const QByteArray& line) {
  if (!GpsProbeActive()) return;
  QFile file(qEnvironmentVariable("PELMAR_GPS_PROBE"));
  if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(line + '\n');
}

QByteArray Degrees(double latDeg, double lonDeg) {
  return QByteArray::number(latDeg, 'f', 6) + ' ' + QByteArray::number(lonDeg, 'f', 6);
}

}  // namespace

CGpsController::CGpsController(platform::qt::ViewWindow& window, CPelmarApp& app)
    : ViewController(window),
      m_port([&app](int comNumber) { return prefs::ModemDevicePath(app.Profile(), comNumber); }),
      m_view(window, m_port, app.Database(), app.Waypoints(), app.Aircraft(), app.Settings()) {
  m_view.onAircraftMoved = [&app] { app.RefreshAircraftOnMaps(); };
  m_view.SetSourceClock([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
  m_view.onFix = [this, &app] {
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QTimer::singleShot(0, &m_window, [this, &app] {
      m_refreshQueued = false;
      app.RefreshAircraftOnMaps();
      app.RepeatFix(m_view.Source().GroundSpeedExactKt(), m_view.Source().TrackTrueDeg());
      ShowStatus();
    });
  };
  m_view.onLiveSourceStarted = [&app] { app.ShowLiveAircraftOnMaps(); };
  m_statusTimer.onTimer = [this](int) { ShowStatus(); };
  m_statusTimer.SetTimer(1, 1000);
  m_app = &app;
  m_view.onHelp = [] { platform::Help().ShowContext(platform::kDialogHelpBase + kReceiverDialog); };
  if (GpsProbeActive()) {
    m_probeTimer.onTimer = [this, &app](int id) {
      if (id == 2) {
        // How late the event loop serves a 10 ms timer: what input waits at most behind the
        // link's work ("loop MS" once a second, the worst of that second).
        const double elapsed = static_cast<double>(m_loopClock.nsecsElapsed()) * 1e-6;
        m_loopClock.restart();
        m_worstLateMs = std::max(m_worstLateMs, elapsed - 10.0);
        if (++m_loopTicks % 100 == 0) {
          NoteForProbe("loop " + QByteArray::number(m_worstLateMs, 'f', 1));
          m_worstLateMs = 0.0;
        }
        return;
      }
      const position::AircraftPosition& aircraft = app.Aircraft();
      if (m_view.PageState() < gps::kPagePosition || !aircraft.receiving) return;
      if (aircraft.latitudeDeg == m_probedLatDeg && aircraft.longitudeDeg == m_probedLonDeg) return;
      m_probedLatDeg = aircraft.latitudeDeg;
      m_probedLonDeg = aircraft.longitudeDeg;
      NoteForProbe("fix " + QByteArray::number(m_view.PageState()) + ' ' +
                   Degrees(m_probedLatDeg, m_probedLonDeg));
    };
    m_probeTimer.SetTimer(1, 100);
    m_loopClock.start();
    m_probeTimer.SetTimer(2, 10);
  }
}

// The receiver stops its source before the port it reads goes.
CGpsController::~CGpsController() {
  if (CMainFrame* frame = m_app->MainFrame()) frame->SetGpsStatus("");
}

void CGpsController::ShowStatus() {
  const std::string text = gps::LinkStatusText(m_port.OpenedTarget(), m_view.Source());
  if (text == m_statusText) return;
  m_statusText = text;
  if (CMainFrame* frame = m_app->MainFrame()) frame->SetGpsStatus(text);
}

void CGpsController::Paint(platform::Surface& surface) {
  surface.SetMapMode(platform::MapMode::Text);
  m_view.OnDraw(surface);
}

void CGpsController::PrintPage(platform::Surface& surface, int /*page*/) { Paint(surface); }

CGpsPanel::CGpsPanel(platform::qt::ViewWindow& display, CGpsController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 0, 4, 2);
  auto* box = new QGroupBox(QStringLiteral("Strella 2000"), this);
  outer->addWidget(box);
  auto* column = new QVBoxLayout(box);
  // The fixed frame leaves room for three rows of low keys under the display.
  column->setContentsMargins(4, 2, 4, 3);
  column->setSpacing(3);
  display.setParent(box);
  display.setFrameShape(QFrame::NoFrame);
  display.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  display.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  display.setFixedSize(gps::kDisplayWidth, gps::kDisplayHeight);
  display.setFocusPolicy(Qt::NoFocus);
  column->addWidget(&display, 0, Qt::AlignHCenter);
  auto* keys = new QGridLayout;
  keys->setSpacing(2);
  for (const KeyPlace& key : kKeys) {
    auto* button = new QPushButton(QString::fromLatin1(key.text), box);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(0);
    button->setFixedHeight(20);
    button->setEnabled(controller.View().IsButtonEnabled(key.id));
    keys->addWidget(button, key.row, key.column);
    m_buttons[key.id] = button;
    const int id = key.id;
    connect(button, &QPushButton::clicked, this, [this, id] {
      const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
      m_controller.View().PressButton(id, shift);
    });
  }
  column->addLayout(keys);
  controller.View().onEnableButton = [this](int id, bool enabled) {
    if (QPushButton* button = Button(id)) button->setEnabled(enabled);
  };
}

QPushButton* CGpsPanel::Button(int id) const {
  const auto it = m_buttons.find(id);
  return it == m_buttons.end() ? nullptr : it->second;
}

CChildFrame* CPelmarApp::OpenGps() {
  m_gpsCommandEnabled = false;
  if (!m_nmeaRepeater && m_profile.GetInt("Modem", "NmeaRepeater", 0) == 1) SetNmeaRepeater(true);
  auto owned = std::make_unique<CPlainDocument>(DocType::Gps, "GPS");
  CPlainDocument& document = *owned;
  m_documents.push_back(std::move(owned));
  CChildFrame* frame = NewFrame(document, resources::kMenuGps);
  frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  auto controller = std::make_unique<CGpsController>(frame->Window(), *this);
  CGpsController& receiver = *controller;
  frame->SetController(std::move(controller));
  // The frame's view window becomes the display inside the panel.
  frame->setWidget(new CGpsPanel(frame->Window(), receiver));
  frame->setFixedSize(260, 285);
  m_mainFrame->AddChild(frame);
  // Activation over a maximized window maximizes it too, which only hides its caption.
  if (frame->isMaximized()) frame->showNormal();
  if (GpsProbeActive()) {
    receiver.View().PressButton(gps::kPwrButton);
    receiver.View().PressButton(gps::kEntButton);
  }
  return frame;
}

void CPelmarApp::SetNmeaRepeater(bool on) {
  m_profile.WriteString("Modem", "NmeaRepeater", on ? "1" : "0");
  m_nmeaRepeater.reset();
  if (!on) return;
  const std::string address = m_profile.GetString("Modem", "NmeaAddress", "127.0.0.1:10110");
  const std::optional<platform::qt::TcpEndpoint> at = platform::qt::ParseTcpAddress(address);
  auto repeater = std::make_unique<platform::qt::TcpBroadcaster>();
  if (!at || !repeater->Listen(at->host, at->port)) {
    m_prompts->Message("Cannot serve NMEA on " + address);
    m_profile.WriteString("Modem", "NmeaRepeater", "0");
    return;
  }
  m_nmeaRepeater = std::move(repeater);
}

void CPelmarApp::RepeatFix(double groundSpeedKt, double trackTrueDeg) {
  if (!m_nmeaRepeater) return;
  gps::NmeaFix fix;
  fix.latDeg = m_aircraft.latitudeDeg;
  fix.lonDeg = m_aircraft.longitudeDeg;
  fix.altitudeM = m_aircraft.altitudeM;
  fix.groundSpeedKt = groundSpeedKt;
  fix.trackTrueDeg = trackTrueDeg;
  fix.variationWestDeg = m_database.KnownMagneticVariation(fix.latDeg, fix.lonDeg);
  fix.utcSeconds = static_cast<std::int64_t>(std::time(nullptr));
  m_nmeaRepeater->Broadcast(gps::GprmcSentence(fix) + gps::GpggaSentence(fix));
}

void CPelmarApp::SaveTrack() {
  const std::string path = m_prompts->SaveFileName("GPX Files (*.gpx)|*.gpx||", "gpx");
  if (path.empty()) return;
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (!fileio::WriteFileAtomically(path, gps::TrailGpx(m_aircraft.trail, std::time(nullptr), now)))
    m_prompts->Message("Cannot write " + path);
}

void CPelmarApp::ShowLiveAircraftOnMaps() {
  for (CMapDocument* document : m_mapDocuments)
    for (CChildFrame* frame : document->m_frames)
      if (auto* map = dynamic_cast<CMapController*>(frame->Controller())) map->View().OnLiveSourceStarted();
}

void CPelmarApp::RefreshAircraftOnMaps() {
  for (CMapDocument* document : m_mapDocuments)
    for (CChildFrame* frame : document->m_frames)
      if (auto* map = dynamic_cast<CMapController*>(frame->Controller())) {
        map->View().RefreshAircraft();
        // A map still being set up has drawn no aircraft yet.
        const auto [lat, lon] = map->View().AircraftDrawn();
        if (lat != 0 || lon != 0) NoteForProbe("map " + Degrees(lat * 1e-6, lon * 1e-6));
      }
}

}  // namespace app
