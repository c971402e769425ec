#include "platform/recording/recording_surface.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

namespace platform::recording {

const char* OpName(Op op) {
  switch (op) {
    case Op::SetMapMode: return "setMapMode";
    case Op::SelectPen: return "selectPen";
    case Op::SelectBrush: return "selectBrush";
    case Op::SelectFont: return "selectFont";
    case Op::SetTextColour: return "setTextColour";
    case Op::SetTextAlign: return "setTextAlign";
    case Op::SetBackgroundMode: return "setBackgroundMode";
    case Op::SetRasterOp: return "setRasterOp";
    case Op::MoveTo: return "moveTo";
    case Op::LineTo: return "lineTo";
    case Op::Polyline: return "polyline";
    case Op::Polygon: return "polygon";
    case Op::Rectangle: return "rectangle";
    case Op::RoundRect: return "roundRect";
    case Op::Ellipse: return "ellipse";
    case Op::Arc: return "arc";
    case Op::Chord: return "chord";
    case Op::TextOut: return "textOut";
    case Op::IntersectClip: return "intersectClip";
    case Op::ClearClip: return "clearClip";
  }
  return "?";
}

RecordingSurface::RecordingSurface(Size physicalMm, int dotsPerInch, bool printer)
    : m_physicalMm(physicalMm), m_dpi(dotsPerInch), m_printer(printer) {}

// Returns copies, which outlast later drawing and Clear.
std::vector<Call> RecordingSurface::CallsOf(Op op) const {
  std::vector<Call> result;
  for (const Call& call : m_calls)
    if (call.op == op) result.push_back(call);
  return result;
}

// The reference points into m_calls and holds only until the next entry is added, so callers fill
// in value or text at once.
Call& RecordingSurface::Record(Op op, std::vector<Point> points) {
  Call& call = m_calls.emplace_back();
  call.op = op;
  call.points = std::move(points);
  call.pen = m_pen;
  call.brush = m_brush;
  call.font = m_font;
  call.textColour = m_textColour;
  call.align = m_align;
  call.rasterOp = m_rop;
  return call;
}

double RecordingSurface::DevicePerLogical() const {
  const double upi = UnitsPerInch(m_mode);
  // Text mode has no units per inch and maps one to one; LowEnglish at 96 dpi gives 96 / 100 =
  // 0.96 pixels a unit.
  return upi == 0.0 ? 1.0 : m_dpi / upi;
}

MapMode RecordingSurface::SetMapMode(MapMode mode) {
  MapMode previous = m_mode;
  m_mode = mode;
  // The current position and font height keep their numbers and are read in the new units from
  // here on.
  Record(Op::SetMapMode).value = static_cast<int>(mode);
  return previous;
}

Point RecordingSurface::LogicalToDevice(Point logical) const {
  const double s = DevicePerLogical();
  const double ySign = m_mode == MapMode::Text ? 1.0 : -1.0;
  // In LowMetric at 96 dpi, (254, -254) becomes (96, 96). Rounding to whole pixels means that
  // converting back need not return the same point.
  return Point{static_cast<int>(std::lround(logical.x * s)), static_cast<int>(std::lround(ySign * logical.y * s))};
}

Point RecordingSurface::DeviceToLogical(Point device) const {
  const double s = DevicePerLogical();
  const double ySign = m_mode == MapMode::Text ? 1.0 : -1.0;
  return Point{static_cast<int>(std::lround(device.x / s)), static_cast<int>(std::lround(ySign * device.y / s))};
}

LogicalBox RecordingSurface::ClipBox() const {
  // Rounded outward, so that the box never falls short of a page measured in whole units.
  const double upi = m_mode == MapMode::Text ? m_dpi : UnitsPerInch(m_mode);
  const int width = static_cast<int>(std::ceil(m_physicalMm.cx * upi / 25.4));
  const int height = static_cast<int>(std::ceil(m_physicalMm.cy * upi / 25.4));
  const LogicalBox page = m_mode == MapMode::Text ? LogicalBox{0, 0, width, height} : LogicalBox{0, 0, width, -height};
  if (!m_clip) return page;
  const bool down = m_mode == MapMode::Text;  // y grows downward
  return {std::max(page.left, m_clip->left), down ? std::max(page.top, m_clip->top) : std::min(page.top, m_clip->top),
          std::min(page.right, m_clip->right),
          down ? std::min(page.bottom, m_clip->bottom) : std::max(page.bottom, m_clip->bottom)};
}

void RecordingSurface::IntersectClip(const LogicalBox& box) {
  const bool down = m_mode == MapMode::Text;
  if (m_clip) {
    m_clip = LogicalBox{std::max(m_clip->left, box.left),
                        down ? std::max(m_clip->top, box.top) : std::min(m_clip->top, box.top),
                        std::min(m_clip->right, box.right),
                        down ? std::min(m_clip->bottom, box.bottom) : std::max(m_clip->bottom, box.bottom)};
  } else {
    m_clip = box;
  }
  Record(Op::IntersectClip, {Point{box.left, box.top}, Point{box.right, box.bottom}});
}

void RecordingSurface::ClearClip() {
  m_clip.reset();
  Record(Op::ClearClip);
}

Pen RecordingSurface::SelectPen(const Pen& pen) {
  Pen previous = m_pen;
  m_pen = pen;
  // Recorded after the change, so the entry shows the new pen; putting the old one back adds
  // another entry.
  Record(Op::SelectPen);
  return previous;
}

Brush RecordingSurface::SelectBrush(const Brush& brush) {
  Brush previous = m_brush;
  m_brush = brush;
  Record(Op::SelectBrush);
  return previous;
}

Font RecordingSurface::SelectFont(const Font& font) {
  Font previous = m_font;
  m_font = font;
  Record(Op::SelectFont);
  return previous;
}

Colour RecordingSurface::SetTextColour(Colour colour) {
  Colour previous = m_textColour;
  m_textColour = colour;
  Record(Op::SetTextColour);
  return previous;
}

std::uint16_t RecordingSurface::SetTextAlign(std::uint16_t align) {
  std::uint16_t previous = m_align;
  m_align = align;
  Record(Op::SetTextAlign).value = align;
  return previous;
}

BackgroundMode RecordingSurface::SetBackgroundMode(BackgroundMode mode) {
  BackgroundMode previous = m_background;
  m_background = mode;
  Record(Op::SetBackgroundMode).value = static_cast<int>(mode);
  return previous;
}

RasterOp RecordingSurface::SetRasterOp(RasterOp op) {
  RasterOp previous = m_rop;
  m_rop = op;
  Record(Op::SetRasterOp).value = static_cast<int>(op);
  return previous;
}

TextMetrics RecordingSurface::GetTextMetrics() const {
  int characterHeight = 0;
  if (m_font.height < 0) {
    characterHeight = -m_font.height;
  } else if (m_font.height > 0) {
    // A positive height includes the leading, 2/15 of the character height, so the character takes
    // 15/17 of it: 17 gives 15, leading 2, descent 4, ascent 13 and width 9. Integer division can
    // lose a unit: 16 gives a cell of 15.
    characterHeight = m_font.height * 15 / 17;
  } else {
    // The default size is 13 device pixels in logical units, 34 in LowMetric at 96 dpi.
    characterHeight = static_cast<int>(std::lround(13 / DevicePerLogical()));
  }
  TextMetrics metrics;
  metrics.internalLeading = characterHeight * 2 / 15;
  metrics.height = characterHeight + metrics.internalLeading;
  metrics.descent = metrics.height / 4;
  metrics.ascent = metrics.height - metrics.descent;
  metrics.averageCharWidth = characterHeight * 3 / 5;
  return metrics;
}

Size RecordingSurface::GetTextExtent(std::string_view text) const {
  const TextMetrics metrics = GetTextMetrics();
  // One byte counts as one character, as Windows-1252 has it; empty text has no width but the full
  // height.
  return Size{static_cast<int>(text.size()) * metrics.averageCharWidth, metrics.height};
}

void RecordingSurface::MoveTo(Point p) {
  m_position = p;
  Record(Op::MoveTo, {p});
}

void RecordingSurface::LineTo(Point p) {
  // The start is stored too, so the entry stands alone; it must be read before the position moves
  // on.
  Record(Op::LineTo, {m_position, p});
  m_position = p;
}

void RecordingSurface::Polyline(const Point* points, int count) {
  // The points are copied, so the caller's array may go afterwards. The current position does not
  // move.
  Record(Op::Polyline, std::vector<Point>(points, points + count));
}

void RecordingSurface::Polygon(const Point* points, int count) {
  Record(Op::Polygon, std::vector<Point>(points, points + count));
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
  Record(Op::Rectangle, {{left, top}, {right, bottom}});
}

void RecordingSurface::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  Record(Op::RoundRect, {{left, top}, {right, bottom}, {cornerWidth, cornerHeight}});
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
  Record(Op::Ellipse, {{left, top}, {right, bottom}});
}

void RecordingSurface::Arc(int left, int top, int right, int bottom, Point start, Point end) {
  Record(Op::Arc, {{left, top}, {right, bottom}, start, end});
}

void RecordingSurface::Chord(int left, int top, int right, int bottom, Point start, Point end) {
  Record(Op::Chord, {{left, top}, {right, bottom}, start, end});
}

void RecordingSurface::TextOut(Point p, std::string_view text) {
  // The view's bytes are copied unconverted, as the entry may outlive them.
  Record(Op::TextOut, {p}).text = std::string(text);
}

}  // namespace platform::recording
