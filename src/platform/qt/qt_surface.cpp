#include "platform/qt/qt_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::qt {

namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// Em size that gives a cell (ascent + descent) of `cellPx` in this face.
double EmForCell(const QFont& font, double cellPx) {
  // Measures the face at 100 pixels and scales in proportion: if that cell is 120 high and 24 is
  // wanted, the em is 20. A face without a height falls back to `cellPx`.
  QFont probe = font;
  probe.setPixelSize(100);
  const QFontMetricsF metrics(probe);
  const double cell = metrics.ascent() + metrics.descent();
  return cell > 0 ? cellPx * 100.0 / cell : cellPx;
}

// 0x80..0x9F of Windows-1252; the rest is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Logical angle (degrees, counter-clockwise from +x with y up) of `p` seen from the box centre.
double AngleAbout(double cx, double cy, Point p) {
  // The result lies between -180 and 180; ArcAngles turns it round where y grows downward.
  return std::atan2(p.y - cy, p.x - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char ch : bytes) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the range test without
    // this cast.
    const auto byte = static_cast<unsigned char>(ch);
    text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte));
  }
  return text;
}

QtSurface::QtSurface(QPainter& painter, double dotsPerInch, Size physicalMm, bool printer, bool rasterDevice)
    : m_painter(painter), m_dpi(dotsPerInch), m_physicalMm(physicalMm), m_printer(printer), m_raster(rasterDevice) {
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  m_painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The scale comes first because pen widths and font sizes are computed from it.
  ApplyScale();
  ApplyPen();
  ApplyBrush();
  ApplyFont();
}

// Outside text mode y is negated, as logical y grows upward and device y downward. With 1000 units
// per inch at 150 dpi the scale is 0.15, so (100, 200) lands on (15, -30). Text mode maps units to
// pixels one to one whatever UnitsPerInch says.
void QtSurface::ApplyScale() {
  const double upi = UnitsPerInch(m_mode);
  m_scale = upi == 0.0 ? 1.0 : m_dpi / upi;
  m_scaleX = m_mode == MapMode::Text ? 1.0 : m_scale;
  m_scaleY = m_mode == MapMode::Text ? 1.0 : -m_scale;
}

QPointF QtSurface::ToDevice(Point p) const { return QPointF(p.x * m_scaleX, p.y * m_scaleY); }

// The result points into a buffer shared by all calls and holds only until the next one. `count`
// must not be negative; Polyline and Polygon turn away anything below 2 first.
const QPointF* QtSurface::ToDevicePoints(const Point* points, int count) {
  m_devicePoints.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) m_devicePoints[static_cast<std::size_t>(i)] = ToDevice(points[i]);
  return m_devicePoints.data();
}

QRectF QtSurface::DeviceBox(int left, int top, int right, int bottom) const {
  // Flipping y swaps top and bottom, and callers may give the sides in either order; normalizing
  // keeps width and height positive.
  return QRectF(ToDevice({left, top}), ToDevice({right, bottom})).normalized();
}

MapMode QtSurface::SetMapMode(MapMode mode) {
  MapMode previous = m_mode;
  if (mode == m_mode) return previous;
  m_mode = mode;
  // Pen and font depend on the scale and are rebuilt after it. The brush does not: its pattern is
  // made of pixels.
  ApplyScale();
  ApplyPen();
  ApplyFont();
  return previous;
}

// Drawing methods call this first; otherwise a shape drawn after TextOut would be outlined in the
// text's colour.
void QtSurface::ShowPen() {
  if (!m_penIsText) return;
  m_painter.setPen(m_qpen);
  m_penIsText = false;
}

void QtSurface::Touch(const QRectF& device) {
  if (!m_track) return;
  // The pen's half width, antialiasing and the rounding to whole pixels.
  const double margin = m_qpen.widthF() / 2 + 2.0;
  // The box is mapped through the current transform, so TextOut's rotation and a ScreenScope's
  // offset are included. The margin is added first, which gives even a flat line an area; a
  // 3-pixel pen adds 3.5 on each side.
  m_touched |= m_painter.worldTransform().mapRect(device.normalized().adjusted(-margin, -margin, margin, margin));
}

Point QtSurface::LogicalToDevice(Point logical) const {
  const QPointF d = ToDevice(logical);
  return Point{static_cast<int>(std::lround(d.x())), static_cast<int>(std::lround(d.y()))};
}

// Undoes LogicalToDevice only to the nearest pixel: at a scale of 0.15, logical 9 goes to pixel 1,
// which comes back as 7.
Point QtSurface::DeviceToLogical(Point device) const {
  if (m_mode == MapMode::Text) return device;
  const double s = Scale();
  return Point{static_cast<int>(std::lround(device.x / s)), static_cast<int>(std::lround(-device.y / s))};
}

void QtSurface::ApplyPen() {
  if (m_pen.style == PenStyle::Null) {
    m_qpen = QPen(Qt::NoPen);
    m_painter.setPen(m_qpen);
    m_penIsText = false;
    return;
  }
  QPen pen(ToQColor(m_pen.colour));
  // Width 0 is Qt's cosmetic one-pixel pen; anything else is at least one pixel.
  pen.setWidthF(m_pen.width == 0 ? 0.0 : std::max(1.0, std::abs(m_pen.width) * Scale()));
  pen.setStyle(m_pen.style == PenStyle::Dash  ? Qt::DashLine
               : m_pen.style == PenStyle::Dot ? Qt::DotLine
                                              : Qt::SolidLine);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // Kept beside the painter's copy so that ShowPen can restore it and Touch can read its width.
  m_qpen = pen;
  m_painter.setPen(m_qpen);
  m_penIsText = false;
}

void QtSurface::ApplyBrush() {
  switch (m_brush.style) {
    case BrushStyle::Null: m_painter.setBrush(Qt::NoBrush); return;
    case BrushStyle::Solid: m_painter.setBrush(ToQColor(m_brush.colour)); return;
    case BrushStyle::Pattern: {
      // The tile is built again only when the brush differs from the one it was made for.
      if (m_patternOf == m_brush) {
        m_painter.setBrush(m_patternBrush);
        return;
      }
      QImage tile(16, 16, QImage::Format_RGB32);
      for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
          // The highest of the 16 bits is the leftmost pixel: a row of 0x8001 sets columns 0 and
          // 15.
          const bool set = (m_brush.pattern.rows[static_cast<std::size_t>(row)] >> (15 - column)) & 1u;
          tile.setPixelColor(column, row, ToQColor(set ? m_brush.colour : m_brush.pattern.background));
        }
      m_patternBrush = QBrush(tile);
      m_patternOf = m_brush;
      m_painter.setBrush(m_patternBrush);
      return;
    }
  }
}

void QtSurface::ApplyFont() {
  Font key = m_font;
  // TextOut does the turning itself, so one face serves text at every angle.
  key.escapement = key.orientation = 0;
  for (std::size_t i = 0; i < m_faces.size(); ++i)
    if (m_faces[i].key == key && m_faces[i].mode == m_mode) {
      m_face = i;
      return;
    }
  QFont font(QString::fromStdString(m_font.face));
  font.setWeight(m_font.weight >= 700 ? QFont::Bold : QFont::Normal);
  font.setItalic(m_font.italic);
  font.setStyleHint(m_font.face.find("Courier") != std::string::npos ? QFont::TypeWriter : QFont::AnyStyle);
  const double heightPx = std::abs(m_font.height) * (m_mode == MapMode::Text ? 1.0 : Scale());
  // A negative height is the em size, a positive one the whole cell, and 0 takes 13 pixels. At a
  // scale of 0.15, -100 gives a 15-pixel em, while 100 gives a 15-pixel cell and usually a smaller
  // em.
  double emPx = 13.0;
  if (m_font.height < 0) emPx = heightPx;
  if (m_font.height > 0) emPx = EmForCell(font, heightPx);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(emPx))));
  // A handful of faces per paint; a surface asked for ever new ones starts over.
  if (m_faces.size() >= 16) {
    m_faces.clear();
    // Indices start again from 0, so a remembered one could match a different face and TextOut
    // would skip setting the font.
    m_fontShown = SIZE_MAX;
  }
  const QFontMetricsF metrics(font);
  FaceEntry entry{key, m_mode, font, metrics, metrics.ascent(), metrics.descent(), {}, nullptr};
  const double s = m_mode == MapMode::Text ? 1.0 : Scale();
  auto logical = [s](double px) { return static_cast<int>(std::lround(px / s)); };
  entry.logical.ascent = logical(entry.ascent);
  entry.logical.descent = logical(entry.descent);
  // The sum of the rounded parts, so ascent and descent always add up to the height.
  entry.logical.height = entry.logical.ascent + entry.logical.descent;
  entry.logical.internalLeading = std::max(0, entry.logical.height - logical(font.pixelSize()));
  entry.logical.averageCharWidth = logical(metrics.averageCharWidth());
  // One thread draws with a face at a time; each keeps its own measurements.
  thread_local std::unordered_map<std::string, std::unordered_map<std::string, double>> measured;
  // Faces with the same font key share one table. Growing the outer map does not move its values
  // and nothing is removed from it, so the pointer stays good while the thread lives.
  entry.widths = &measured[font.key().toStdString()];
  m_faces.push_back(std::move(entry));
  m_face = m_faces.size() - 1;
}

LogicalBox QtSurface::ClipBox() const {
  const double s = Scale();
  // Without a clip the whole physical page counts. A clip's bounds come in painter coordinates,
  // with any translation already taken out.
  QRectF device(0.0, 0.0, m_physicalMm.cx * m_dpi / 25.4, m_physicalMm.cy * m_dpi / 25.4);
  if (m_painter.hasClipping()) device = m_painter.clipBoundingRect();
  // Rounded outward: a unit partly inside may still change a pixel inside.
  auto down = [](double v) { return static_cast<int>(std::floor(v)); };
  auto up = [](double v) { return static_cast<int>(std::ceil(v)); };
  if (m_mode == MapMode::Text) return {down(device.left()), down(device.top()), up(device.right()), up(device.bottom())};
  // Since y is negated, top rounds up and bottom down. At a scale of 0.15 a device box from (10,
  // 10) to (20, 20) gives left 66, top -66, right 134, bottom -134.
  return {down(device.left() / s), up(-device.top() / s), up(device.right() / s), down(-device.bottom() / s)};
}

void QtSurface::IntersectClip(const LogicalBox& box) {
  if (!m_clipSaved) {
    m_clipSaved = true;
    m_hadClipping = m_painter.hasClipping();
    m_savedClip = m_hadClipping ? m_painter.clipPath() : QPainterPath();
  }
  const QRectF device = DeviceBox(box.left, box.top, box.right, box.bottom).normalized();
  m_painter.setClipRect(device, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QtSurface::ClearClip() {
  if (!m_clipSaved) return;
  m_clipSaved = false;
  if (m_hadClipping) {
    m_painter.setClipPath(m_savedClip);
  } else {
    m_painter.setClipping(false);
  }
  m_savedClip = QPainterPath();
}

// Returns the old pen so that the caller can put it back. For an equal pen nothing is applied,
// even if the painter holds the text pen; ShowPen sees to that.
Pen QtSurface::SelectPen(const Pen& pen) {
  Pen previous = m_pen;
  if (pen == m_pen) return previous;
  m_pen = pen;
  ApplyPen();
  return previous;
}

Brush QtSurface::SelectBrush(const Brush& brush) {
  Brush previous = m_brush;
  if (brush == m_brush) return previous;
  m_brush = brush;
  ApplyBrush();
  return previous;
}

Font QtSurface::SelectFont(const Font& font) {
  Font previous = m_font;
  if (font == m_font) return previous;
  // The painter gets its font only in TextOut, so selections that draw nothing cost it no change.
  m_font = font;
  ApplyFont();
  return previous;
}

Colour QtSurface::SetTextColour(Colour colour) {
  Colour previous = m_textColour;
  // Only stored; TextOut compares it with the colour it last set.
  m_textColour = colour;
  return previous;
}

std::uint16_t QtSurface::SetTextAlign(std::uint16_t align) {
  std::uint16_t previous = m_align;
  m_align = align;
  return previous;
}

BackgroundMode QtSurface::SetBackgroundMode(BackgroundMode mode) {
  BackgroundMode previous = m_background;
  m_background = mode;
  return previous;
}

RasterOp QtSurface::SetRasterOp(RasterOp op) {
  RasterOp previous = m_rop;
  m_rop = op;
  // On a vector device the operation is only remembered. On a raster one, drawing the same shape
  // twice with NotXorPen restores what was there: a black pen turns a channel of 0xF0 into 0x0F
  // and then back.
  if (m_raster) {
    const bool notXor = op == RasterOp::NotXorPen;
    m_painter.setCompositionMode(notXor ? QPainter::RasterOp_NotSourceXorDestination
                                        : QPainter::CompositionMode_SourceOver);
    // Blended edge pixels would not cancel when drawn twice.
    m_painter.setRenderHint(QPainter::Antialiasing, !notXor);
  }
  return previous;
}

// `converted` must be the text form of `text`, as the width is stored under the bytes. A full
// table is emptied in place, which keeps the pointers that faces hold to it.
double QtSurface::Advance(const FaceEntry& face, std::string_view text, const QString& converted) const {
  std::string bytes(text);
  const auto found = face.widths->find(bytes);
  if (found != face.widths->end()) return found->second;
  const double width = face.metrics.horizontalAdvance(converted);
  if (face.widths->size() >= 8192) face.widths->clear();
  face.widths->emplace(std::move(bytes), width);
  return width;
}

TextMetrics QtSurface::GetTextMetrics() const { return m_faces[m_face].logical; }

Size QtSurface::GetTextExtent(std::string_view text) const {
  const FaceEntry& face = m_faces[m_face];
  const double s = m_mode == MapMode::Text ? 1.0 : Scale();
  // The size is that of unturned text. Its height is rounded once and can differ by one from
  // GetTextMetrics: in text mode 10.4 and 3.4 give 14 here but 10 + 3 there.
  return Size{static_cast<int>(std::lround(Advance(face, text, FromWindows1252(text)) / s)),
              static_cast<int>(std::lround((face.ascent + face.descent) / s))};
}

void QtSurface::MoveTo(Point p) { m_position = p; }

void QtSurface::LineTo(Point p) {
  ShowPen();
  const QPointF from = ToDevice(m_position), to = ToDevice(p);
  m_painter.drawLine(from, to);
  if (m_track) Touch(QRectF(from, to));
  // The end becomes the start of the next LineTo. Polyline, Polygon and the box shapes neither use
  // nor move this position.
  m_position = p;
}

void QtSurface::Polyline(const Point* points, int count) {
  ShowPen();
  if (count < 2) return;
  const QPointF* device = ToDevicePoints(points, count);
  m_painter.drawPolyline(device, count);
  if (m_track) Touch(QPolygonF(QList<QPointF>(device, device + count)).boundingRect());
}

void QtSurface::Polygon(const Point* points, int count) {
  ShowPen();
  if (count < 2) return;
  const QPointF* device = ToDevicePoints(points, count);
  // Qt joins the last point to the first. With odd-even filling, areas the outline covers twice
  // stay empty.
  m_painter.drawPolygon(device, count, Qt::OddEvenFill);
  if (m_track) Touch(QPolygonF(QList<QPointF>(device, device + count)).boundingRect());
}

void QtSurface::Rectangle(int left, int top, int right, int bottom) {
  ShowPen();
  m_painter.drawRect(DeviceBox(left, top, right, bottom));
  Touch(DeviceBox(left, top, right, bottom));
}

void QtSurface::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  ShowPen();
  const double s = m_mode == MapMode::Text ? 1.0 : Scale();
  // The corner sizes are full widths while Qt wants radii, hence the halving: 40 units at a scale
  // of 0.15 give a radius of 3 pixels.
  m_painter.drawRoundedRect(DeviceBox(left, top, right, bottom), std::abs(cornerWidth) * s / 2,
                            std::abs(cornerHeight) * s / 2);
  Touch(DeviceBox(left, top, right, bottom));
}

void QtSurface::Ellipse(int left, int top, int right, int bottom) {
  ShowPen();
  m_painter.drawEllipse(DeviceBox(left, top, right, bottom));
  Touch(DeviceBox(left, top, right, bottom));
}

namespace {
// Start angle and counter-clockwise span in 1/16 degree; equal rays give the whole ellipse.
std::pair<int, int> ArcAngles(int left, int top, int right, int bottom, Point start, Point end, bool yUp) {
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  double a1 = AngleAbout(cx, cy, start), a2 = AngleAbout(cx, cy, end);
  // Qt counts angles counter-clockwise as seen; where y grows downward the raw angle runs the
  // other way.
  if (!yUp) a1 = -a1, a2 = -a2;
  // The difference can be as low as -360, and adding 720 keeps fmod's result from going negative.
  // From 90 to -90 degrees gives 540, then 180, returned as 1440 and 2880.
  double span = std::fmod(a2 - a1 + 720.0, 360.0);
  if (span == 0.0) span = 360.0;
  return {static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16))};
}
}  // namespace

void QtSurface::Arc(int left, int top, int right, int bottom, Point start, Point end) {
  ShowPen();
  const auto [from, span] = ArcAngles(left, top, right, bottom, start, end, m_mode != MapMode::Text);
  m_painter.drawArc(DeviceBox(left, top, right, bottom), from, span);
  // Reports the whole box, though the arc may cover only part of it.
  Touch(DeviceBox(left, top, right, bottom));
}

void QtSurface::Chord(int left, int top, int right, int bottom, Point start, Point end) {
  ShowPen();
  const auto [from, span] = ArcAngles(left, top, right, bottom, start, end, m_mode != MapMode::Text);
  m_painter.drawChord(DeviceBox(left, top, right, bottom), from, span);
  Touch(DeviceBox(left, top, right, bottom));
}

void QtSurface::TextOut(Point p, std::string_view text) {
  // One buffer for every text of the surface; its conversion runs per byte.
  m_text.resize(static_cast<qsizetype>(text.size()));
  QChar* out = m_text.data();
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
  }
  const QString& string = m_text;
  const FaceEntry& face = m_faces[m_face];
  const bool centred = (m_align & kAlignCenter) == kAlignCenter;
  const bool opaque = m_background == BackgroundMode::Opaque;
  // Measuring is skipped for plain left-aligned text on a transparent ground when touches are not
  // tracked.
  const double width = centred || (m_align & kAlignRight) || opaque || m_track ? Advance(face, text, string) : 0.0;
  double x = 0.0;
  // Centre is matched on its full mask and before right, so bits the two may share are not taken
  // for right.
  if (centred) x = -width / 2;
  else if (m_align & kAlignRight) x = -width;
  // By default the point is the top of the cell. With ascent 12 and descent 4 the baseline lies at
  // 12, at 0 for baseline alignment and at -4 for bottom.
  double baseline = face.ascent;
  if ((m_align & kAlignBaseline) == kAlignBaseline) baseline = 0.0;
  else if (m_align & kAlignBottom) baseline = -face.descent;

  // Only the transform and the pen change for the text; putting back those two is what a
  // whole save and restore of the painter would do here, at a fraction of its cost.
  const QTransform previous = m_painter.worldTransform();
  // Moving before turning makes the text rotate about its own reference point.
  m_painter.translate(ToDevice(p));
  // Escapement turns the baseline clockwise as seen on the page.
  m_painter.rotate(m_font.escapement / 10.0);
  if (opaque)
    m_painter.fillRect(QRectF(x, baseline - face.ascent, width, face.ascent + face.descent), Qt::white);
  // The text's colour stays the painter's pen until a line or a fill wants the surface's pen.
  if (!m_penIsText || m_textPenColour != m_textColour) {
    m_painter.setPen(ToQColor(m_textColour));
    m_penIsText = true;
    m_textPenColour = m_textColour;
  }
  if (m_fontShown != m_face) {
    m_painter.setFont(face.font);
    m_fontShown = m_face;
  }
  m_painter.drawText(QPointF(x, baseline), string);
  // Must come before the transform is put back, since Touch maps the box through it.
  if (m_track) Touch(QRectF(x, baseline - face.ascent, width, face.ascent + face.descent));
  m_painter.setWorldTransform(previous);
}

}  // namespace platform::qt

namespace platform::qt {

ScreenScope::ScreenScope(QPainter& painter, QPoint offset, std::function<void(const QRect&)> done)
    : m_screenPainter(painter), m_done(std::move(done)) {
  // Saved before anything else changes, so the caller's painter gets back its pen, font, hints and
  // transform at the end.
  m_screenPainter.save();
  m_screenPainter.translate(-offset);
}

ScreenScope::~ScreenScope() {
  // Restored before the callback runs, so `done` finds the painter as the caller left it.
  m_screenPainter.restore();
  if (m_done) m_done(m_changed);
}

CanvasSurface::CanvasSurface(QPainter& screen, double dotsPerInch, Size physicalMm, QPoint offset,
                             std::function<void(const QRect&)> done)
    : ScreenScope(screen, offset, std::move(done)), QtSurface(screen, dotsPerInch, physicalMm, false, true) {
  TrackTouched(true);
}

// Runs while the QtSurface part still exists; ~ScreenScope then hands the rectangle to the
// callback. It is rounded outward to whole pixels, in the screen painter's device coordinates.
CanvasSurface::~CanvasSurface() { m_changed = Touched().toAlignedRect(); }

}  // namespace platform::qt
