#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"

// The drawing surface over a QPainter: one logical-to-device scale per mapping mode from the
// device's resolution, y flipped, pens never thinner than one device pixel.
namespace platform::qt {

class QtSurface : public Surface {
 public:
  // `painter` is active on its device; `dotsPerInch` is the device's resolution and
  // `physicalMm` its size. Raster operations take effect only on raster devices.
  QtSurface(QPainter& painter, double dotsPerInch, Size physicalMm, bool printer, bool rasterDevice);

  MapMode SetMapMode(MapMode mode) override;
  MapMode GetMapMode() const override { return m_mode; }
  Point LogicalToDevice(Point logical) const override;
  Point DeviceToLogical(Point device) const override;
  Size PhysicalSizeMm() const override { return m_physicalMm; }
  bool IsPrinter() const override { return m_printer; }
  // The painter's clip if it has one, else the whole device.
  LogicalBox ClipBox() const override;
  void IntersectClip(const LogicalBox& box) override;
  void ClearClip() override;

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  Colour SetTextColour(Colour colour) override;
  std::uint16_t SetTextAlign(std::uint16_t align) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  RasterOp SetRasterOp(RasterOp op) override;

  TextMetrics GetTextMetrics() const override;
  Size GetTextExtent(std::string_view text) const override;

  void MoveTo(Point p) override;
  void LineTo(Point p) override;
  void Polyline(const Point* points, int count) override;
  void Polygon(const Point* points, int count) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Arc(int left, int top, int right, int bottom, Point start, Point end) override;
  void Chord(int left, int top, int right, int bottom, Point start, Point end) override;
  void TextOut(Point p, std::string_view text) override;
  using Surface::Polygon;
  using Surface::Polyline;

  // With tracking on, the device pixels the drawing calls may have changed gather in Touched().
  void TrackTouched(bool on) { m_track = on; }
  const QRectF& Touched() const { return m_touched; }

 private:
  QPointF ToDevice(Point p) const;
  QRectF DeviceBox(int left, int top, int right, int bottom) const;
  // A font as Qt draws it: everything but the escapement and orientation, which the text's
  // transform carries, so that turned rose numbers share one face.
  struct FaceEntry {
    Font key;
    MapMode mode;
    QFont font;
    QFontMetricsF metrics;
    double ascent, descent;  // pixels
    TextMetrics logical;
    // Advances of the texts measured in this face, kept from paint to paint: a map draws the
    // same labels every time.
    std::unordered_map<std::string, double>* widths;
  };
  double Advance(const FaceEntry& face, std::string_view text, const QString& converted) const;
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  void ApplyScale();
  void ShowPen();
  double Scale() const { return m_scale; }  // device pixels per logical unit
  const QPointF* ToDevicePoints(const Point* points, int count);
  // `device` before the painter's own transform (the text's turn, a window's offset).
  void Touch(const QRectF& device);

  // The painter's clip before IntersectClip, for ClearClip.
  bool m_clipSaved = false;
  bool m_hadClipping = false;
  QPainterPath m_savedClip;
  QPainter& m_painter;
  double m_dpi;
  Size m_physicalMm;
  bool m_printer;
  bool m_raster;
  MapMode m_mode = MapMode::Text;
  Pen m_pen = DefaultPen();
  Brush m_brush = DefaultBrush();
  Font m_font = DefaultFont();
  // Made once per surface and reused: a label font and a rose-number font alternate many
  // times in one map paint.
  std::vector<FaceEntry> m_faces;
  std::size_t m_face = 0;
  QPen m_qpen;
  QBrush m_patternBrush;
  Brush m_patternOf{BrushStyle::Null, {}, {}};
  double m_scale = 1.0, m_scaleX = 1.0, m_scaleY = 1.0;
  std::vector<QPointF> m_devicePoints;
  QString m_text;
  // The painter's font and pen follow the surface's only when a call needs them: a text
  // needs the face, a line or a fill the pen.
  std::size_t m_fontShown = SIZE_MAX;
  bool m_penIsText = false;
  Colour m_textPenColour{};
  bool m_track = false;
  QRectF m_touched;
  Colour m_textColour{};
  std::uint16_t m_align = kAlignLeft | kAlignTop;
  BackgroundMode m_background = BackgroundMode::Opaque;
  RasterOp m_rop = RasterOp::CopyPen;
  Point m_position{};
};

// Windows-1252 bytes to text.
QString FromWindows1252(std::string_view bytes);

}  // namespace platform::qt

namespace platform::qt {

// A surface drawing on a window's screen (an image) outside a paint, such as a rubber band,
// through the one painter of that screen: it keeps the painter's state as it found it and
// hands `done` the pixels its calls may have changed.
class ScreenScope {
 protected:
  ScreenScope(QPainter& painter, QPoint offset, std::function<void(const QRect&)> done);
  ~ScreenScope();
  QPainter& m_screenPainter;
  std::function<void(const QRect&)> m_done;
  QRect m_changed;
};

class CanvasSurface final : private ScreenScope, public QtSurface {
 public:
  // `offset`: the window's contents are drawn shifted up and left by it.
  CanvasSurface(QPainter& screen, double dotsPerInch, Size physicalMm, QPoint offset,
                std::function<void(const QRect&)> done);
  ~CanvasSurface() override;
  CanvasSurface(const CanvasSurface&) = delete;
  CanvasSurface& operator=(const CanvasSurface&) = delete;
};

}  // namespace platform::qt
