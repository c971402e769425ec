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
  void CursorWanted() override { m_view.OnSetCursor(); }
  bool KeyPressed(const QKeyEvent& event) override;
  void FocusGained() override { m_view.OnSetFocus(); }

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
