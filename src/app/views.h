#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QKeyEvent;

#include "app/documents.h"
#include "mapview/map_session.h"
#include "mapview/map_view.h"
#include "platform/commands.h"
#include "platform/qt/print_host.h"
#include "platform/qt/view_window.h"

namespace app {

class CPelmarApp;

// What a child frame holds besides its window: the pure view, its commands and its pages.
class ViewController : public platform::qt::HostedView,
                       public platform::CommandTarget,
                       public platform::qt::Printable {
 public:
  explicit ViewController(platform::qt::ViewWindow& window) : m_window(window) {}
  platform::qt::ViewWindow& Window() { return m_window; }
  virtual bool IsMapView() const { return false; }
  // What the window shows, for its caption and the Window menu ("" when its document says it).
  virtual std::string Subject() const { return {}; }
  // Print, Print Preview: every view prints through its own drawing.
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;

 protected:
  platform::qt::ViewWindow& m_window;
};

// The map window: every event goes to the pure view, which holds the rules; what a click asks
// to open (the facility dialogs) is opened here.
class CMapController final : public ViewController {
 public:
  CMapController(platform::qt::ViewWindow& window, CMapDocument& document, CPelmarApp& app);
  // Set-up; false when the map could not be read (the user was told). With `openingLast` the
  // projection of the profile's "Last" line stands, else the Projection dialog asks.
  // With `session` (a window brought back at start) its projection stands without asking, and
  // its scale, centre and toggles follow.
  bool Open(bool openingLast, const mapview::MapSession* session = nullptr);
  // The empty-chart note while it stands, else null.
  QWidget* Notice() const;
  mapview::CMapView& View() { return m_view; }
  bool IsMapView() const override { return true; }
  std::string Subject() const override;

  void Paint(platform::Surface& surface) override;
  void Resized(int widthPx, int heightPx) override { m_view.OnSize(widthPx, heightPx); }
  void Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb,
                bool shift) override {
    m_view.OnScroll(bar, code, thumb, shift);
  }
  void LeftDown(platform::Point device, bool shift) override;
  void LeftUp(platform::Point device) override { m_view.OnLButtonUp(device); }
  void MouseMoved(platform::Point device) override { m_view.OnMouseMove(device); }
  void RightDown(platform::Point device, bool shift) override {
    m_view.OnRButtonDown(device, shift);
  }
  void MiddleDown(platform::Point device) override { m_view.OnMButtonDown(device); }
  void MiddleUp(platform::Point device) override { m_view.OnMButtonUp(device); }
  bool Wheel(platform::Point device, int notches, bool sideways, bool ctrl) override {
    m_view.OnMouseWheel(device, notches, sideways, ctrl);
    return true;
  }
  void CursorWanted() override { m_view.OnSetCursor(); }
  bool KeyPressed(const QKeyEvent& event) override;
  void FocusGained() override { m_view.OnSetFocus(); }
  void Timer(int id) override { m_view.OnTimer(id); }
  std::string ToolTip(platform::Point device) override { return m_view.ToolTipAt(device); }
  // The information dialog of a quick-search choice, as a click on it opens.
  void OpenInformation(const mapview::SearchHit& hit);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  int PageCount() override { return 1; }
  void BeginPrinting() override { m_view.OnBeginPrinting(); }
  void PrintPage(platform::Surface& surface, int page) override;
  void EndPrinting() override { m_view.OnEndPrinting(); }

 private:
  void OpenClickedFacility(const mapview::MapClickAction& action);
  // The note of a chart that opens with every loaded facility layer off; it goes once one
  // of them is turned on.
  void ShowHiddenFacilitiesNotice();
  void HideNoticeWhenShown();
  bool OpenView(bool openingLast, const mapview::MapSession* session);

  QPointer<QWidget> m_notice;

  CPelmarApp& m_app;
  CMapDocument& m_document;
  mapview::CMapView m_view;
};

}  // namespace app
