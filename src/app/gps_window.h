#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <map>

#include "app/views.h"
#include "gps/gps_view.h"
#include "platform/qt/mapped_comm_port.h"
#include "platform/qt/qt_timer_host.h"

class QPushButton;

namespace app {

// The receiver's display and its link: paint, timers and the port go to the pure receiver.
class CGpsController final : public ViewController {
 public:
  CGpsController(platform::qt::ViewWindow& window, CPelmarApp& app);
  ~CGpsController() override;
  gps::CGPSView& View() { return m_view; }
  platform::qt::MappedCommPort& Port() { return m_port; }

  void Paint(platform::Surface& surface) override;
  void Timer(int id) override { m_view.OnReceiverTimer(id); }
  int PageCount() override { return 1; }
  void BeginPrinting() override {}
  void PrintPage(platform::Surface& surface, int page) override;
  void EndPrinting() override {}

 private:
  platform::qt::MappedCommPort m_port;
  gps::CGPSView m_view;
  // The end-to-end probe's poll of the position (see gps_window.cpp).
  platform::qt::QtTimerHost m_probeTimer;
  // The status bar's line on the source, once a second; map refreshes coalesced per turn of the
  // event loop, so that a flood of fixes repaints the maps once.
  platform::qt::QtTimerHost m_statusTimer;
  bool m_refreshQueued = false;
  CPelmarApp* m_app = nullptr;
  std::string m_statusText;
  void ShowStatus();
  double m_probedLatDeg = 0.0, m_probedLonDeg = 0.0;
  QElapsedTimer m_loopClock;
  double m_worstLateMs = 0.0;
  long m_loopTicks = 0;
};

// The "Strella 2000" panel of the GPS frame: the display and the twelve buttons, each enabled
// as the receiver says and pressed into it.
class CGpsPanel final : public QWidget {
 public:
  CGpsPanel(platform::qt::ViewWindow& display, CGpsController& controller,
            QWidget* parent = nullptr);
  QPushButton* Button(int id) const;

 private:
  CGpsController& m_controller;
  std::map<int, QPushButton*> m_buttons;
};

}  // namespace app
