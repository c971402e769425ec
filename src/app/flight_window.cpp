#include "app/flight_window.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "app/enter_route_dialog.h"
#include "app/pelmar_app.h"

namespace app {

namespace {

flightview::ListingKey KeyOf(int key) {
  using flightview::ListingKey;
  switch (key) {
    case Qt::Key_PageUp:
      return ListingKey::kPageUp;
    case Qt::Key_PageDown:
      return ListingKey::kPageDown;
    case Qt::Key_Home:
      return ListingKey::kHome;
    case Qt::Key_End:
      return ListingKey::kEnd;
    case Qt::Key_Up:
      return ListingKey::kUp;
    case Qt::Key_Down:
      return ListingKey::kDown;
    case Qt::Key_Left:
      return ListingKey::kLeft;
    case Qt::Key_Right:
      return ListingKey::kRight;
    default:
      return ListingKey::kOther;
  }
}

}  // namespace

CFlightController::CFlightController(platform::qt::ViewWindow& window, CPelmarApp& app,
                                     std::int16_t units)
    : ViewController(window), m_view(app.Waypoints(), app.Database(), units),
      m_editor(m_view, app.Waypoints(), app.Database()) {
  m_editor.SetPrompts({[this] { return AskWaypoint(&m_window); },
                       [&app](const std::string& text) { app.Prompts().Message(text); }});
  // A listing that fits its window needs no bars.
  m_window.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_window.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The view gets its initial update on a prepared surface before Refresh asks it for sizes.
void CFlightController::Open() {
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  m_view.OnPrepareSurface(*client);
  m_view.OnInitialUpdate(*client);
  Refresh();
}

void CFlightController::Refresh() {
  m_view.OnUpdate();
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  // LogicalToDevice goes by the surface's mapping, so the surface is prepared before any size is
  // converted.
  m_view.OnPrepareSurface(*client);
  const platform::Size size = m_view.ScrollSize();
  const platform::Point origin = client->LogicalToDevice({0, 0});
  // The listing runs towards negative logical y, hence the minus sign. Subtracting the converted
  // origin removes any offset: an origin at y 10 and a corner at y 910 give a height of 900
  // pixels.
  const platform::Point corner = client->LogicalToDevice({size.cx, -size.cy});
  const platform::Point line = client->LogicalToDevice({0, -m_view.HeaderHeight() / 3});
  m_extentPx = {std::abs(corner.x - origin.x), std::abs(corner.y - origin.y)};
  // One line is a third of the header's height, and at least one pixel so that a line step always
  // moves.
  m_linePx = std::max(std::abs(line.y - origin.y), 1);
  UpdateBars();
  m_window.Invalidate();
}

void CFlightController::UpdateBars() {
  using platform::ScrollBar;
  const platform::Size client = m_window.ClientSize();
  // The scroll needs the new sizes before its position and maxima are read, and the ranges are set
  // before the positions because a scroll bar clamps its value to its range.
  m_scroll.SetSizes(m_extentPx, client, m_linePx);
  const platform::Point at = m_scroll.Position();
  m_window.SetScrollRange(ScrollBar::Horizontal, 0, m_scroll.Maximum(ScrollBar::Horizontal));
  m_window.SetScrollRange(ScrollBar::Vertical, 0, m_scroll.Maximum(ScrollBar::Vertical));
  // The thumbs show how much of the listing is in view.
  m_window.horizontalScrollBar()->setPageStep(std::max(client.cx, 1));
  m_window.verticalScrollBar()->setPageStep(std::max(client.cy, 1));
  m_window.SetScrollPos(ScrollBar::Horizontal, at.x);
  m_window.SetScrollPos(ScrollBar::Vertical, at.y);
  m_window.SetContentOffset(QPoint(at.x, at.y));
}

// Resizing changes only the client size; the pixel extent measured by the last Refresh still
// holds.
void CFlightController::Resized(int, int) { UpdateBars(); }

void CFlightController::Scrolled(platform::ScrollBar bar, platform::ScrollCode code, int thumb,
                                 bool) {
  m_scroll.OnScroll(bar, code, thumb);
  UpdateBars();
  m_window.Invalidate();
}

bool CFlightController::KeyPressed(const QKeyEvent& event) {
  using flightview::RouteEditKey;
  const bool alt = (event.modifiers() & Qt::AltModifier) != 0;
  const bool plain = (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
  RouteEditKey edit = RouteEditKey::kOther;
  if (plain && event.key() == Qt::Key_Delete) edit = RouteEditKey::kDelete;
  if (plain && event.key() == Qt::Key_Insert) edit = RouteEditKey::kInsert;
  if (alt && event.key() == Qt::Key_Up) edit = RouteEditKey::kAltUp;
  if (alt && event.key() == Qt::Key_Down) edit = RouteEditKey::kAltDown;
  if (edit != RouteEditKey::kOther) {
    m_editor.OnKeyDown(edit);
    m_window.Invalidate();
    return true;
  }
  if (!m_scroll.OnKeyDown(KeyOf(event.key()))) return false;
  UpdateBars();
  m_window.Invalidate();
  return true;
}

platform::Point CFlightController::ToListing(platform::Point device) {
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  m_view.OnPrepareSurface(*client);
  return client->DeviceToLogical(device);
}

void CFlightController::LeftDown(platform::Point device, bool) {
  if (m_editor.OnLButtonDown(ToListing(device))) m_window.Invalidate();
}

void CFlightController::LeftUp(platform::Point device) {
  if (m_editor.OnLButtonUp(ToListing(device))) m_window.Invalidate();
}

bool CFlightController::OnCommand(int id) {
  if (!m_editor.OnCommand(id)) return ViewController::OnCommand(id);
  m_window.Invalidate();
  return true;
}

bool CFlightController::OnUpdateCommand(int id, platform::CommandUi& ui) {
  return m_editor.OnUpdateCommand(id, ui) || ViewController::OnUpdateCommand(id, ui);
}

void CFlightController::Paint(platform::Surface& surface) {
  m_view.OnPrepareSurface(surface);
  m_view.OnDraw(surface);
}

void CFlightController::PrintPage(platform::Surface& surface, int page) {
  m_view.OnPrepareSurface(surface);
  m_view.OnPrint(surface, page);
}

}  // namespace app
