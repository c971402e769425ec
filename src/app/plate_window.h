#pragma once

#include "app/views.h"
#include "plate/iap_view.h"

namespace app {

// The approach plate window: every event goes to the pure view; the window only draws the page
// where the view has scrolled it.
class CPlateController final : public ViewController {
 public:
  CPlateController(platform::qt::ViewWindow& window, CPelmarApp& app);
  // Set-up; false when the subject names no ILS, runway or airport.
  bool Open(const plate::PlateSubject& subject);
  plate::CIAPView& View() { return m_view; }
  std::string Subject() const override { return m_view.ApproachTitle(); }
  const plate::PlateSubject& PlateSubject() const { return m_subject; }

  void Paint(platform::Surface& surface) override;
  void Resized(int widthPx, int heightPx) override;
  void Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb, bool shift) override;
  void LeftDown(platform::Point device, bool shift) override {
    m_view.OnLButtonDown(device, shift);
  }
  void MouseMoved(platform::Point device) override {
    m_view.OnMouseMove(device);
    if (m_view.Panning()) FollowScroll();
  }
  void RightDown(platform::Point device, bool shift) override;
  void MiddleDown(platform::Point device) override { m_view.OnMButtonDown(device); }
  void MiddleUp(platform::Point) override { m_view.OnMButtonUp(); }
  bool Wheel(platform::Point device, int notches, bool sideways, bool ctrl) override {
    if (ctrl)
      m_view.OnZoomWheel(device, notches);
    else
      m_view.OnMouseWheel(notches, sideways);
    FollowScroll();
    return true;
  }
  bool KeyPressed(const QKeyEvent& event) override;
  void FocusGained() override { m_view.OnSetFocus(); }

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  int PageCount() override { return 1; }
  void BeginPrinting() override { m_view.OnBeginPrinting(); }
  void PrintPage(platform::Surface& surface, int page) override;
  void EndPrinting() override { m_view.OnEndPrinting(); }

 private:
  // The window draws the page shifted by the view's scroll position.
  void FollowScroll();

  plate::CIAPView m_view;
  plate::PlateSubject m_subject;
};

}  // namespace app
