#pragma once

#include <cstdint>

#include "app/views.h"
#include "flightview/flight_view.h"
#include "flightview/listing_scroll.h"
#include "flightview/route_editor.h"

namespace app {

// The flight-plan window: the pure listing draws and prints, the pure scroll keeps its place;
// this class only carries the window's events to them.
class CFlightController final : public ViewController {
 public:
  CFlightController(platform::qt::ViewWindow& window, CPelmarApp& app, std::int16_t units);
  void Open();
  // After any change of the waypoint list, and as the window gains the focus.
  void Refresh();
  // The listing's size on the screen, pixels.
  platform::Size Extent() const { return m_extentPx; }
  const flightview::CFlightView& View() const { return m_view; }

  void Paint(platform::Surface& surface) override;
  void Resized(int widthPx, int heightPx) override;
  void Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb, bool shift) override;
  bool KeyPressed(const QKeyEvent& event) override;
  void LeftDown(platform::Point device, bool shift) override;
  void LeftUp(platform::Point device) override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  flightview::CRouteEditor& Editor() { return m_editor; }
  void FocusGained() override { Refresh(); }
  int PageCount() override { return m_view.OnPreparePrinting(); }
  void BeginPrinting() override { m_view.OnBeginPrinting(); }
  void PrintPage(platform::Surface& surface, int page) override;
  void EndPrinting() override { m_view.OnEndPrinting(); }

 private:
  // Hands the window's sizes to the scroll, then shows where it stands.
  void UpdateBars();
  platform::Point ToListing(platform::Point device);

  flightview::CFlightView m_view;
  flightview::ListingScroll m_scroll;
  flightview::CRouteEditor m_editor;
  platform::Size m_extentPx{};  // the listing's size on screen
  int m_linePx = 1;             // one text line on screen
};

}  // namespace app
