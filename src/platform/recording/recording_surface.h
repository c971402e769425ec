#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

// A surface that draws nothing and keeps every call in logical coordinates, with the state in
// force when it was made: the command line writes a chart's calls out as JSON from it, and
// tests assert a chart's geometry exactly on it.
namespace platform::recording {

enum class Op {
  SetMapMode, SelectPen, SelectBrush, SelectFont, SetTextColour, SetTextAlign, SetBackgroundMode,
  SetRasterOp, MoveTo, LineTo, Polyline, Polygon, Rectangle, RoundRect, Ellipse, Arc, Chord, TextOut,
  IntersectClip, ClearClip,
};

const char* OpName(Op op);

struct Call {
  Op op = Op::MoveTo;
  // MoveTo: the point; LineTo: from, to; Polyline/Polygon: the points; box operations: the two
  // corners (RoundRect adds (cornerWidth, cornerHeight), Arc and Chord add start and end).
  std::vector<Point> points;
  std::string text;  // TextOut
  int value = 0;     // SetMapMode, SetTextAlign, SetBackgroundMode, SetRasterOp: the new value
  // State in force for the call (for a Select, the object selected).
  Pen pen;
  Brush brush;
  Font font;
  Colour textColour;
  std::uint16_t align = 0;
  RasterOp rasterOp = RasterOp::CopyPen;
};

// The device a recording surface stands for unless told otherwise: a page of 203 x 266 mm.
inline constexpr Size kDefaultPageMm{203, 266};
inline constexpr int kDefaultDotsPerInch = 96;

// Text is measured as a monospace face: every character is 3/5 of the character height wide;
// the cell adds 2/15 of internal leading; a quarter of the cell lies below the baseline.
class RecordingSurface : public Surface {
 public:
  // A device of `physicalMm` at `dotsPerInch`.
  explicit RecordingSurface(Size physicalMm = kDefaultPageMm, int dotsPerInch = kDefaultDotsPerInch,
                            bool printer = false);

  const std::vector<Call>& Calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }
  // The calls of one kind, in order.
  std::vector<Call> CallsOf(Op op) const;

  MapMode SetMapMode(MapMode mode) override;
  MapMode GetMapMode() const override { return m_mode; }
  Point LogicalToDevice(Point logical) const override;
  Point DeviceToLogical(Point device) const override;
  Size PhysicalSizeMm() const override { return m_physicalMm; }
  bool IsPrinter() const override { return m_printer; }
  LogicalBox ClipBox() const override;
  void IntersectClip(const LogicalBox& box) override;
  void ClearClip() override;
  // The box IntersectClip set and ClearClip has not cleared yet.
  const std::optional<LogicalBox>& Clip() const { return m_clip; }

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

  const Pen& CurrentPen() const { return m_pen; }
  const Brush& CurrentBrush() const { return m_brush; }
  const Font& CurrentFont() const { return m_font; }
  std::uint16_t CurrentAlign() const { return m_align; }
  RasterOp CurrentRasterOp() const { return m_rop; }

 private:
  Call& Record(Op op, std::vector<Point> points = {});
  double DevicePerLogical() const;

  Size m_physicalMm;
  int m_dpi;
  bool m_printer;
  MapMode m_mode = MapMode::Text;
  std::optional<LogicalBox> m_clip;
  Pen m_pen = DefaultPen();
  Brush m_brush = DefaultBrush();
  Font m_font = DefaultFont();
  Colour m_textColour{};
  std::uint16_t m_align = kAlignLeft | kAlignTop;
  BackgroundMode m_background = BackgroundMode::Opaque;
  RasterOp m_rop = RasterOp::CopyPen;
  Point m_position{};
  std::vector<Call> m_calls;
};

}  // namespace platform::recording
