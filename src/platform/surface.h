#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The drawing surface every chart is painted on: logical coordinates in the units of a mapping
// mode with y growing upward. Only an implementation turns logical units into device units.
namespace platform {

// Mapping modes, numbered as the charts store them.
enum class MapMode : std::int16_t {
  Text = 1,         // one unit per device pixel, y downward
  LowMetric = 2,    // 0.1 mm
  HighMetric = 3,   // 0.01 mm
  LowEnglish = 4,   // 0.01 inch
  HighEnglish = 5,  // 0.001 inch
  Twips = 6,        // 1/1440 inch
};

// Logical units in one inch of paper (0 for Text).
double UnitsPerInch(MapMode mode);

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Size&) const = default;
};

// A box of logical units: corners (left, top) and (right, bottom).
struct LogicalBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const LogicalBox&) const = default;
};

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Colour&) const = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, Null };

// Width in logical units; 0 draws exactly one device pixel, any other width at least one.
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 0;
  Colour colour{};
  bool operator==(const Pen&) const = default;
};

enum class BrushStyle : std::uint8_t { Solid, Null, Pattern };

// 16 x 16 device pixels; bit (15 - column) of row r set paints `colour`, clear paints
// `background`.
struct Pattern {
  std::array<std::uint16_t, 16> rows{};
  Colour background{255, 255, 255};
  bool operator==(const Pattern&) const = default;
};

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Colour colour{255, 255, 255};
  Pattern pattern{};  // for BrushStyle::Pattern
  bool operator==(const Brush&) const = default;
};

// A font by face name. height > 0 is the cell height (ascent + descent), height < 0 the
// character height (without internal leading), 0 a default size; logical units.
// Escapement turns the baseline, orientation each character, in tenths of a degree clockwise
// as seen on the page.
struct Font {
  std::string face = "MS Sans Serif";
  int height = 0;
  int weight = 400;
  int escapement = 0;
  int orientation = 0;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

// Logical units.
struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int averageCharWidth = 0;
};

// Horizontal and vertical reference of TextOut, combined with |.
enum TextAlign : std::uint16_t {
  kAlignLeft = 0,
  kAlignRight = 2,
  kAlignCenter = 6,
  kAlignTop = 0,
  kAlignBottom = 8,
  kAlignBaseline = 24,
};

enum class BackgroundMode : std::uint8_t { Transparent = 1, Opaque = 2 };

// Raster operations of lines and fills: copy the pen, or NOT(screen XOR pen), which undoes
// itself when drawn twice (screen only; print devices draw such calls plainly).
enum class RasterOp : std::uint8_t { CopyPen = 13, NotXorPen = 10 };

// A GDI-like surface. Pens, brushes and fonts are values; each Select returns the previous one
// so that a painter can restore it. Coordinates are logical.
class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  virtual ~Surface() = default;

  virtual MapMode SetMapMode(MapMode mode) = 0;
  virtual MapMode GetMapMode() const = 0;
  virtual Point LogicalToDevice(Point logical) const = 0;
  virtual Point DeviceToLogical(Point device) const = 0;
  // Physical size of the device (the page, or the screen's nominal size), millimetres.
  virtual Size PhysicalSizeMm() const = 0;
  // Whether output is for a printer or a document rather than a screen.
  virtual bool IsPrinter() const = 0;
  // The part of the device this paint can change, in the current mapping mode; the whole
  // device unless the paint is clipped. Drawing outside it is harmless, only wasted.
  virtual LogicalBox ClipBox() const = 0;
  // Limits drawing to `box` (logical units of the current mapping mode) within the clip in
  // force, until ClearClip returns to that clip. One level: a second IntersectClip before
  // ClearClip narrows the first, and one ClearClip undoes both.
  virtual void IntersectClip(const LogicalBox& box) = 0;
  virtual void ClearClip() = 0;

  virtual Pen SelectPen(const Pen& pen) = 0;
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual Font SelectFont(const Font& font) = 0;
  virtual Colour SetTextColour(Colour colour) = 0;
  virtual std::uint16_t SetTextAlign(std::uint16_t align) = 0;
  virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;
  virtual RasterOp SetRasterOp(RasterOp op) = 0;

  virtual TextMetrics GetTextMetrics() const = 0;
  virtual Size GetTextExtent(std::string_view text) const = 0;

  virtual void MoveTo(Point p) = 0;
  virtual void LineTo(Point p) = 0;
  virtual void Polyline(const Point* points, int count) = 0;
  virtual void Polygon(const Point* points, int count) = 0;
  // Box corners (left, top) and (right, bottom).
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // Counter-clockwise from the ray through `start` to the ray through `end`; equal rays draw
  // the whole ellipse.
  virtual void Arc(int left, int top, int right, int bottom, Point start, Point end) = 0;
  virtual void Chord(int left, int top, int right, int bottom, Point start, Point end) = 0;
  // Text is Windows-1252 bytes.
  virtual void TextOut(Point p, std::string_view text) = 0;

  void Polyline(const std::vector<Point>& points) { Polyline(points.data(), static_cast<int>(points.size())); }
  void Polygon(const std::vector<Point>& points) { Polygon(points.data(), static_cast<int>(points.size())); }
};

// Pen and brush helpers.
inline Pen SolidPen(int width, Colour colour) { return Pen{PenStyle::Solid, width, colour}; }
inline Pen NullPen() { return Pen{PenStyle::Null, 0, {}}; }
inline Brush SolidBrush(Colour colour) { return Brush{BrushStyle::Solid, colour, {}}; }
inline Brush NullBrush() { return Brush{BrushStyle::Null, {}, {}}; }
inline Brush PatternBrush(const Pattern& pattern, Colour colour) {
  return Brush{BrushStyle::Pattern, colour, pattern};
}

// What a fresh surface holds: black one-pixel pen, white brush, the system font, black text,
// top-left alignment, opaque white background, copy-pen.
inline Pen DefaultPen() { return SolidPen(0, Colour{0, 0, 0}); }
inline Brush DefaultBrush() { return SolidBrush(Colour{255, 255, 255}); }
inline Font DefaultFont() { return Font{}; }

// Restores the pen, brush or font that was selected when it was made.
class SelectionGuard {
 public:
  explicit SelectionGuard(Surface& surface) : m_surface(surface) {}
  SelectionGuard(const SelectionGuard&) = delete;
  SelectionGuard& operator=(const SelectionGuard&) = delete;
  ~SelectionGuard();
  void Pen(const platform::Pen& pen);
  void Brush(const platform::Brush& brush);
  void Font(const platform::Font& font);

 private:
  Surface& m_surface;
  bool m_hasPen = false, m_hasBrush = false, m_hasFont = false;
  platform::Pen m_pen;
  platform::Brush m_brush;
  platform::Font m_font;
};

}  // namespace platform
