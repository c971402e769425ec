#pragma once

#include <cstdint>

#include "airport/airport_view.h"
#include "airport/diagram_scroll.h"
#include "app/views.h"

namespace app {

// The airport diagram window: the pure view draws and decides, the scroll bars follow the
// page; what a click asks to open (dialogs, approach plates) is opened here.
class CDiagramController final : public ViewController {
 public:
  CDiagramController(platform::qt::ViewWindow& window, CMapDocument& document, CPelmarApp& app);
  // Set-up on the airport the opener chose; `units` 0 feet, 1 metres.
  void Open(const scenery::AirportRecord& airportRecord, std::int16_t units);

  airport::CAirportView& View() { return m_view; }
  const airport::CDiagramScroll& Scrolling() const { return m_scroll; }
  CMapDocument& Document() { return m_document; }
  std::string Subject() const override;
  std::int16_t Units() const { return m_units; }
  // The page size on the screen, pixels.
  platform::Size PageExtent() const { return m_scroll.TotalDevice(); }

  void Paint(platform::Surface& surface) override;
  void Resized(int widthPx, int heightPx) override;
  void Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb, bool shift) override;
  void LeftDown(platform::Point device, bool shift) override;
  void MouseMoved(platform::Point device) override;
  void RightDown(platform::Point device, bool shift) override;
  void MiddleDown(platform::Point device) override;
  void MiddleUp(platform::Point) override { m_panning = false; }
  bool Wheel(platform::Point device, int notches, bool sideways, bool ctrl) override;
  bool KeyPressed(const QKeyEvent& event) override;
  void FocusGained() override { m_view.OnSetFocus(); }

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  int PageCount() override { return 1; }
  void BeginPrinting() override {}
  void PrintPage(platform::Surface& surface, int page) override;
  void EndPrinting() override {}

 private:
  // After the scroll position changed: the bars, the painted part and the pointer readout.
  void ShowScroll();
  void UpdateBars();
  platform::Point PageLogical(platform::Point device);
  void OpenClicked(const airport::ClickAction& action);
  void OpenRunwayDialog(const scenery::RunwayRecord& runway);
  void OpenPlate(const scenery::RunwayRecord& runway, int end);

  CPelmarApp& m_app;
  CMapDocument& m_document;
  airport::CAirportView m_view;
  airport::CDiagramScroll m_scroll;
  std::int16_t m_units = 0;
  platform::Point m_pointer{};  // last pointer position, client pixels
  bool m_panning = false;       // the middle button is dragging the page
};

// The approach plate of a runway end (1 or 2) on the map document; nothing for an end
// without ILS.
CChildFrame* OpenPlateOfEnd(CPelmarApp& app, CMapDocument& document,
                            const scenery::AirportRecord& airportRecord,
                            const scenery::RunwayRecord& runway, int end);

}  // namespace app
