#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/child_frame.h"
#include "app/flight_window.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "dialog_test_support.h"
#include "flightplan/flight_plan_file.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "temp_folder.h"

// The desktop program as the GUI tests drive it: a private profile, scripted message boxes and
// file dialogs, and a help system that records the topics asked for.
namespace app_test {

class ScriptedPrompts final : public platform::UserPrompts {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  platform::Answer AskYesNoCancel(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return platform::Answer::Cancel;
    const platform::Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string OpenFileName(const std::string& filter, const std::string&) override {
    openFilters.push_back(filter);
    return Next(openNames);
  }
  std::string SaveFileName(const std::string& filter, const std::string&) override {
    saveFilters.push_back(filter);
    return Next(saveNames);
  }

  std::vector<std::string> messages, questions, openFilters, saveFilters;
  std::deque<platform::Answer> answers;
  std::deque<std::string> openNames, saveNames;

 private:
  static std::string Next(std::deque<std::string>& names) {
    if (names.empty()) return {};
    std::string name = names.front();
    names.pop_front();
    return name;
  }
};

class RecordingHelp final : public platform::HelpSystem {
 public:
  void ShowContents() override { ++contents; }
  void ShowContext(std::uint32_t context) override { contexts.push_back(context); }
  void ShowLegend() override { ++legends; }
  int contents = 0, legends = 0;
  std::vector<std::uint32_t> contexts;
};

inline std::string DataDir() { return PELMAR_TEST_BINARY_DIR "/data"; }
inline std::string UsaMap() { return DataDir() + "/maps/usa.map"; }

inline void WriteFile(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a flight plan of `count` positions along 42 N from 88 W eastwards.
inline void WriteRoute(const std::string& path, int count) {
  flightplan::WaypointList list;
  flightplan::Waypoint* last = nullptr;
  for (int i = 0; i < count; ++i)
    last = list.InsertWaypoint(last, nullptr, 42'000'000, -88'000'000 + i * 250'000,
                               flightplan::WaypointKind::kPosition, {});
  QVERIFY(flightplan::SaveRouteFromPrompt(path, list));
}

inline void AddWaypoints(flightplan::WaypointList& list, int count) {
  flightplan::Waypoint* last = nullptr;
  for (int i = 0; i < count; ++i)
    last = list.InsertWaypoint(last, nullptr, 41'000'000, -87'000'000 + i * 100'000,
                               flightplan::WaypointKind::kPosition, {});
}

// The client area a document window paints in, where its mouse and keys arrive.
inline QWidget* Client(app::CChildFrame* frame) { return frame->Window().viewport(); }

// The flight-plan window's view, and the window itself while one is open.
inline app::CFlightController& ListingOf(app::CChildFrame* frame) {
  return *static_cast<app::CFlightController*>(frame->Controller());
}
inline app::CChildFrame* FlightFrame(app::CPelmarApp& app) {
  app::CFlightDocument* document = app.OpenFlightPlanDocument();
  return document != nullptr && !document->m_frames.empty() ? document->m_frames.front() : nullptr;
}

// One run of the program over a profile in a temporary folder. Start() runs the start-up
// without the data-file dialog unless asked; Stop() closes the main window as File Exit does
// and runs the exit.
class Session {
 public:
  explicit Session(const test_support::TempFolder& folder, const QByteArray& profile = {})
      : m_profilePath(folder.File("PELMAR.INI")) {
    if (!profile.isNull()) WriteFile(m_profilePath, profile);
  }
  ~Session() {
    if (m_app) Stop();
  }
  const std::string& ProfilePath() const { return m_profilePath; }

  bool Start(bool loadDataFiles = false) {
    m_app = std::make_unique<app::CPelmarApp>(m_profilePath);
    m_app->SetPrompts(&prompts);
    const bool started = m_app->InitInstance(loadDataFiles);
    platform::SetHelp(&help);
    if (started && !QTest::qWaitForWindowExposed(m_app->MainFrame())) return false;
    return started;
  }
  void Stop() {
    if (m_app->MainFrame() != nullptr) m_app->MainFrame()->close();
    m_app->ExitInstance();
    platform::SetHelp(nullptr);
    m_app.reset();
  }

  app::CPelmarApp& App() { return *m_app; }
  app::CMainFrame& Frame() { return *m_app->MainFrame(); }
  bool Enabled(int id) { return Frame().UpdateCommand(id).enabled; }
  int ChildCount() { return static_cast<int>(Frame().MdiArea().subWindowList().size()); }
  // Makes the main window the active one, so that its shortcuts and focus work.
  bool Activate() {
    Frame().activateWindow();
    return QTest::qWaitForWindowActive(&Frame());
  }

  ScriptedPrompts prompts;
  RecordingHelp help;

 private:
  std::string m_profilePath;
  std::unique_ptr<app::CPelmarApp> m_app;
};

using test_support::WhenModalOpens;

// Answers the next Projection dialog with the values it shows, as OK does.
inline void AcceptProjectionWhenAsked() {
  WhenModalOpens([](QDialog* dialog) {
    if (dialog->windowTitle() == QStringLiteral("Projection")) dialog->accept();
  });
}

// Opens a map as File Open does, the Projection dialog answered with OK.
inline app::CChildFrame* OpenMap(app::CPelmarApp& app, const std::string& path) {
  AcceptProjectionWhenAsked();
  return app.OpenMapFile(path);
}

}  // namespace app_test
