// Approach plate scrolling: the page in device pixels, scroll bars, keys and the right-button
// recentre. The window draws the page shifted by the scroll position; the view converts the
// client's pixels to the page's by adding it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "plate/iap_view.h"
#include "plate/plate_geometry.h"

namespace plate {

namespace {

// Scroll sizes of the page (0.001 inch): one page and one line of each bar.
constexpr platform::Size kPageStep{2000, 2625};
constexpr platform::Size kLineStep{80, 105};

platform::Size DeviceSize(const platform::Surface& surface, platform::Size logical) {
  const platform::Point origin = surface.LogicalToDevice({0, 0});
  const platform::Point corner = surface.LogicalToDevice({logical.cx, -logical.cy});
  return {std::abs(corner.x - origin.x), std::abs(corner.y - origin.y)};
}

}  // namespace

void CIAPView::MeasurePage() {
  std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
  OnPrepareSurface(*client);
  const platform::Size page = DeviceSize(*client, {kPageWidth, kPageHeight});
  m_pageDevice = {page.cx, page.cy};
  m_pageStepDevice = DeviceSize(*client, kPageStep);
  m_lineDevice = DeviceSize(*client, kLineStep);
  // A line is never less than a pixel, or the arrows would not move a screen of low resolution.
  m_lineDevice = {std::max(m_lineDevice.cx, 1), std::max(m_lineDevice.cy, 1)};
}

int CIAPView::ScrollMax(platform::ScrollBar bar) const {
  const bool horizontal = bar == platform::ScrollBar::Horizontal;
  const int extent = horizontal ? m_pageDevice.x - m_client.cx : m_pageDevice.y - m_client.cy;
  return std::max(extent, 0);
}

void CIAPView::UpdateScrollBars() {
  using platform::ScrollBar;
  m_scrollX = std::clamp(m_scrollX, 0, ScrollMax(ScrollBar::Horizontal));
  m_scrollY = std::clamp(m_scrollY, 0, ScrollMax(ScrollBar::Vertical));
  m_window.SetScrollRange(ScrollBar::Horizontal, 0, ScrollMax(ScrollBar::Horizontal));
  m_window.SetScrollRange(ScrollBar::Vertical, 0, ScrollMax(ScrollBar::Vertical));
  m_window.SetScrollPos(ScrollBar::Horizontal, m_scrollX);
  m_window.SetScrollPos(ScrollBar::Vertical, m_scrollY);
}

void CIAPView::OnSize(int clientWidthPx, int clientHeightPx) {
  m_client = {std::max(clientWidthPx, 0), std::max(clientHeightPx, 0)};
  const platform::Point before = ScrollPosition();
  UpdateScrollBars();
  if (ScrollPosition() != before) m_window.Invalidate();
}

void CIAPView::ScrollTo(platform::ScrollBar bar, int position) {
  const bool horizontal = bar == platform::ScrollBar::Horizontal;
  int& current = horizontal ? m_scrollX : m_scrollY;
  position = std::clamp(position, 0, ScrollMax(bar));
  if (position == current) return;
  current = position;
  m_window.SetScrollPos(bar, position);
  m_window.Invalidate();
}

void CIAPView::RefreshPointer() {
  // The pointer stands still while the page moves under it.
  const platform::Point last = m_lastPointer;
  m_lastPointer = {0, 0};
  OnMouseMove(last);
}

void CIAPView::OnScroll(platform::ScrollBar bar, platform::ScrollCode code, int thumb) {
  const bool horizontal = bar == platform::ScrollBar::Horizontal;
  const int current = horizontal ? m_scrollX : m_scrollY;
  const int line = horizontal ? m_lineDevice.cx : m_lineDevice.cy;
  const int page = horizontal ? m_pageStepDevice.cx : m_pageStepDevice.cy;
  int target = current;
  switch (code) {
    case platform::ScrollCode::LineUp:
      target = current - line;
      break;
    case platform::ScrollCode::LineDown:
      target = current + line;
      break;
    case platform::ScrollCode::PageUp:
      target = current - page;
      break;
    case platform::ScrollCode::PageDown:
      target = current + page;
      break;
    case platform::ScrollCode::ThumbTrack:
      target = thumb;
      break;
    case platform::ScrollCode::Other:
      break;
  }
  ScrollTo(bar, target);
  RefreshPointer();
}

bool CIAPView::OnKeyDown(PlateKey key) {
  using platform::ScrollBar;
  using platform::ScrollCode;
  switch (key) {
    case PlateKey::PageUp:
      OnScroll(ScrollBar::Vertical, ScrollCode::PageUp, 0);
      return true;
    case PlateKey::PageDown:
      OnScroll(ScrollBar::Vertical, ScrollCode::PageDown, 0);
      return true;
    case PlateKey::End:
      ScrollTo(ScrollBar::Vertical, ScrollMax(ScrollBar::Vertical));
      RefreshPointer();
      return true;
    case PlateKey::Home:
      ScrollTo(ScrollBar::Vertical, 0);
      ScrollTo(ScrollBar::Horizontal, 0);
      RefreshPointer();
      return true;
    case PlateKey::Left:
      OnScroll(ScrollBar::Horizontal, ScrollCode::LineUp, 0);
      return true;
    case PlateKey::Right:
      OnScroll(ScrollBar::Horizontal, ScrollCode::LineDown, 0);
      return true;
    case PlateKey::Up:
      OnScroll(ScrollBar::Vertical, ScrollCode::LineUp, 0);
      return true;
    case PlateKey::Down:
      OnScroll(ScrollBar::Vertical, ScrollCode::LineDown, 0);
      return true;
    case PlateKey::Other:
      break;
  }
  return false;
}

void CIAPView::OnRButtonDown(platform::Point devicePoint) {
  using platform::ScrollBar;
  // The click's place on the page from the bar's share of its range, then the position that
  // puts that place in the middle of the window as far as the range allows.
  auto centred = [](int click, int position, int room, int range, int client) {
    const int onPage =
        click + (range > 0 ? Trunc(static_cast<double>(position) / range * room) : 0);
    if (room <= 0) return 0;
    return std::clamp(Trunc(static_cast<double>(onPage - client / 2) / room * range), 0, range);
  };
  m_scrollX = centred(devicePoint.x, m_scrollX, m_pageDevice.x - m_client.cx,
                      ScrollMax(ScrollBar::Horizontal), m_client.cx);
  m_scrollY = centred(devicePoint.y, m_scrollY, m_pageDevice.y - m_client.cy,
                      ScrollMax(ScrollBar::Vertical), m_client.cy);
  m_window.SetScrollPos(ScrollBar::Horizontal, m_scrollX);
  m_window.SetScrollPos(ScrollBar::Vertical, m_scrollY);
  m_window.Invalidate();
}

void CIAPView::OnMButtonDown(platform::Point devicePoint) {
  m_panning = true;
  m_panLast = devicePoint;
}

void CIAPView::OnMouseWheel(int notches, bool sideways) {
  using platform::ScrollBar;
  const ScrollBar bar = sideways ? ScrollBar::Horizontal : ScrollBar::Vertical;
  const int tenth = std::max((sideways ? m_client.cx : m_client.cy) / 10, 1);
  ScrollTo(bar, (sideways ? m_scrollX : m_scrollY) - notches * tenth);
  RefreshPointer();
}

void CIAPView::OnZoomWheel(platform::Point devicePoint, int notches) {
  static constexpr double kSteps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};
  constexpr int kLast = static_cast<int>(std::size(kSteps)) - 1;
  int now = 0;
  while (now < kLast && kSteps[now] < m_magnification) ++now;
  const int next = std::clamp(now + notches, 0, kLast);
  if (kSteps[next] == m_magnification) return;
  const platform::Point onPage{devicePoint.x + m_scrollX, devicePoint.y + m_scrollY};
  platform::Point logical;
  {
    std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
    OnPrepareSurface(*client);
    logical = client->DeviceToLogical(onPage);
  }
  m_magnification = kSteps[next];
  m_window.SetMagnification(m_magnification);
  MeasurePage();
  platform::Point back;
  {
    std::unique_ptr<platform::Surface> client = m_window.ClientSurface();
    OnPrepareSurface(*client);
    back = client->LogicalToDevice(logical);
  }
  m_scrollX = back.x - devicePoint.x;
  m_scrollY = back.y - devicePoint.y;
  UpdateScrollBars();
  m_window.Invalidate();
  RefreshPointer();
}

}  // namespace plate
