#include "app/plate_window.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <algorithm>
#include <cmath>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "app/pelmar_app.h"
#include "plate/ui/options_window.h"
#include "resources/resource_ids.h"

namespace app {

CPlateController::CPlateController(platform::qt::ViewWindow& window, CPelmarApp& app)
    : ViewController(window), m_view(window, app.Database()) {}

bool CPlateController::Open(const plate::PlateSubject& subject) {
  m_subject = subject;
  if (!m_view.OnInitialUpdate(subject)) return false;
  FollowScroll();
  return true;
}

void CPlateController::FollowScroll() {
  const platform::Point at = m_view.ScrollPosition();
  m_window.SetContentOffset(QPoint(at.x, at.y));
}

void CPlateController::Paint(platform::Surface& surface) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

// The page number is ignored because PageCount() is 1. Printing takes the same two steps as Paint,
// with the surface prepared before the drawing.
void CPlateController::PrintPage(platform::Surface& surface, int) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

void CPlateController::Resized(int widthPx, int heightPx) {
  m_view.OnSize(widthPx, heightPx);
  FollowScroll();
}

void CPlateController::Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb,
                                bool) {
  m_view.OnScroll(bar, code, thumb);
  FollowScroll();
}

void CPlateController::RightDown(platform::Point device, bool) {
  m_view.OnRButtonDown(device);
  FollowScroll();
}

// A key without a case goes to the view as Other instead of being dropped, and the view's answer
// tells the caller whether the key was used.
bool CPlateController::KeyPressed(const QKeyEvent& event) {
  using plate::PlateKey;
  PlateKey key = PlateKey::Other;
  switch (event.key()) {
    case Qt::Key_PageUp:
      key = PlateKey::PageUp;
      break;
    case Qt::Key_PageDown:
      key = PlateKey::PageDown;
      break;
    case Qt::Key_End:
      key = PlateKey::End;
      break;
    case Qt::Key_Home:
      key = PlateKey::Home;
      break;
    case Qt::Key_Left:
      key = PlateKey::Left;
      break;
    case Qt::Key_Right:
      key = PlateKey::Right;
      break;
    case Qt::Key_Up:
      key = PlateKey::Up;
      break;
    case Qt::Key_Down:
      key = PlateKey::Down;
      break;
    default:
      break;
  }
  const bool handled = m_view.OnKeyDown(key);
  FollowScroll();
  return handled;
}

bool CPlateController::OnCommand(int id) {
  switch (id) {
    case resources::kHoldingProcedure:
      m_view.OnHoldingProcedure();
      return true;
    case resources::kSetFafAndDh:
      if (const auto values =
              plate::ui::RunOptionsDialog(&m_window, m_view.DialogDh(), m_view.DialogFafAltitude(),
                                          m_view.DialogLimits()))
        m_view.OnSetFafAndDh(values->dhFeet, values->fafAltitudeFeet);
      return true;
    default:
      return ViewController::OnCommand(id);
  }
}

bool CPlateController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  switch (id) {
    case resources::kHoldingProcedure:
      ui.Enable();
      // The check mark is read from the view at each update, so OnCommand has no menu state to
      // maintain.
      ui.SetCheck(m_view.HoldingChecked());
      return true;
    case resources::kSetFafAndDh:
      ui.Enable();
      return true;
    default:
      return ViewController::OnUpdateCommand(id, ui);
  }
}

CChildFrame* CPelmarApp::OpenPlate(CMapDocument& document, const plate::PlateSubject& subject) {
  // A subject without its ILS, runway or airport has no plate: nothing opens.
  if (!plate::CIAPView::CanOpen(subject)) return nullptr;
  CChildFrame* frame = NewFrame(document, resources::kMenuPlate);
  auto controller = std::make_unique<CPlateController>(frame->Window(), *this);
  CPlateController& plate = *controller;
  frame->SetController(std::move(controller));
  m_mainFrame->AddChild(frame);
  // The page's whole width beside the bars, as much of its height as the main window holds.
  const double dpi = frame->Window().DotsPerInch();
  m_mainFrame->FitChild(frame,
                        QSize(static_cast<int>(std::lround(dpi * plate::kPageWidth / 1000)),
                              static_cast<int>(std::lround(dpi * plate::kPageHeight / 1000))),
                        {320, 240});
  if (!plate.Open(subject)) {
    frame->close();
    return nullptr;
  }
  document.RetitleFrames();
  return frame;
}

}  // namespace app
