// A paint clipped to a strip of the map window draws, inside the strip, exactly the pixels of the
// same clipped paint by a view that walks the whole page: what the view skips for the strip never
// reaches it. (Against an unclipped paint Qt's antialiasing differs by a shade at a clip's edge.)
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mapview/map_view.h"
#include "platform/qt/qt_surface.h"
#include "platform/testing/fake_window.h"

namespace {

constexpr int kDpi = 96;
constexpr int kWidthPx = 900, kHeightPx = 620;
// Whole millimetres by integer division, at 25.4 mm to the inch: 900 px gives 228600 / 960 = 238
// mm and 620 px gives 157480 / 960 = 164 mm.
const platform::Size kClientMm{kWidthPx * 254 / (10 * kDpi), kHeightPx * 254 / (10 * kDpi)};

// The US scenery over its base map, centred on Chicago at `scale`, with or without the grid.
struct World {
  // Loads the scenery and the base map before building the view, then sizes and centres it, so
  // that a test can paint the finished world straight away.
  World(int scale, std::int16_t grid) {
    const std::string data = std::string(PELMAR_TEST_BINARY_DIR) + "/data";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/c/fltsim5/usa"))
      files.push_back(entry.path().string());
    db.LoadFiles(files, scenery::kDefaultLoadFlags, data);
    document.OnOpenDocument(data + "/maps/usa.map");
    settings.chartAirports = settings.chartVor = settings.chartNdb = settings.chartLom = settings.chartRunways = 1;
    view = std::make_unique<mapview::CMapView>(window, document,
                                               mapview::MapViewContext{db, settings, aircraft, nullptr, nullptr});
    // The callback hands back the defaults it is offered with the grid alone replaced, so two
    // worlds with the same arguments get the same projection.
    view->OnInitialUpdate(false, [&](const mapview::ProjectionChoice& defaults) {
      mapview::ProjectionChoice choice = defaults;
      choice.grid = grid;
      return choice;
    });
    view->OnSize(kWidthPx, kHeightPx);
    // Positions are in millionths of a degree, so this is 41.88 N, 87.63 W. The scale is in metres
    // per 0.01 mm: 10 means 1:1,000,000.
    view->CentreOn(41880000, -87630000, scale);
  }
  scenery::FacilityDatabase db;
  prefs::AppSettings settings;
  position::AircraftPosition aircraft;
  platform::testing::FakeWindow window{{kWidthPx, kHeightPx}, kClientMm, kDpi};
  basemap::CMapDoc document;
  // Declared last and therefore destroyed first, while the window, the document and the other
  // objects handed to the view still exist.
  std::unique_ptr<mapview::CMapView> view;
};

// Draws through `inner` but tells the view that the whole device may change.
class UnclippedSurface final : public platform::Surface {
 public:
  explicit UnclippedSurface(platform::Surface& inner) : m_inner(inner) {}
  platform::LogicalBox ClipBox() const override {
    const platform::Point corner = m_inner.DeviceToLogical({kWidthPx, kHeightPx});
    return {0, 0, corner.x + 1, corner.y - 1};
  }
  void IntersectClip(const platform::LogicalBox& box) override { m_inner.IntersectClip(box); }
  void ClearClip() override { m_inner.ClearClip(); }
  platform::MapMode SetMapMode(platform::MapMode mode) override { return m_inner.SetMapMode(mode); }
  platform::MapMode GetMapMode() const override { return m_inner.GetMapMode(); }
  platform::Point LogicalToDevice(platform::Point p) const override { return m_inner.LogicalToDevice(p); }
  platform::Point DeviceToLogical(platform::Point p) const override { return m_inner.DeviceToLogical(p); }
  platform::Size PhysicalSizeMm() const override { return m_inner.PhysicalSizeMm(); }
  bool IsPrinter() const override { return m_inner.IsPrinter(); }
  platform::Pen SelectPen(const platform::Pen& pen) override { return m_inner.SelectPen(pen); }
  platform::Brush SelectBrush(const platform::Brush& brush) override { return m_inner.SelectBrush(brush); }
  platform::Font SelectFont(const platform::Font& font) override { return m_inner.SelectFont(font); }
  platform::Colour SetTextColour(platform::Colour colour) override { return m_inner.SetTextColour(colour); }
  std::uint16_t SetTextAlign(std::uint16_t align) override { return m_inner.SetTextAlign(align); }
  platform::BackgroundMode SetBackgroundMode(platform::BackgroundMode mode) override {
    return m_inner.SetBackgroundMode(mode);
  }
  platform::RasterOp SetRasterOp(platform::RasterOp op) override { return m_inner.SetRasterOp(op); }
  platform::TextMetrics GetTextMetrics() const override { return m_inner.GetTextMetrics(); }
  platform::Size GetTextExtent(std::string_view text) const override { return m_inner.GetTextExtent(text); }
  void MoveTo(platform::Point p) override { m_inner.MoveTo(p); }
  void LineTo(platform::Point p) override { m_inner.LineTo(p); }
  void Polyline(const platform::Point* points, int count) override { m_inner.Polyline(points, count); }
  void Polygon(const platform::Point* points, int count) override { m_inner.Polygon(points, count); }
  void Rectangle(int l, int t, int r, int b) override { m_inner.Rectangle(l, t, r, b); }
  void RoundRect(int l, int t, int r, int b, int w, int h) override { m_inner.RoundRect(l, t, r, b, w, h); }
  void Ellipse(int l, int t, int r, int b) override { m_inner.Ellipse(l, t, r, b); }
  void Arc(int l, int t, int r, int b, platform::Point s, platform::Point e) override { m_inner.Arc(l, t, r, b, s, e); }
  void Chord(int l, int t, int r, int b, platform::Point s, platform::Point e) override {
    m_inner.Chord(l, t, r, b, s, e);
  }
  void TextOut(platform::Point p, std::string_view text) override { m_inner.TextOut(p, text); }

 private:
  // Held by reference, so the wrapped surface has to outlive this one; Paint declares it first for
  // that reason.
  platform::Surface& m_inner;
};

// Paints the view into a fresh white image. The clip is set on the painter whatever `viewSeesClip`
// says, so the same pixels can change either way; the flag decides whether ClipBox tells the view
// about it.
QImage Paint(mapview::CMapView& view, const QRect& clip, bool viewSeesClip) {
  QImage image(kWidthPx, kHeightPx, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // A null rectangle leaves the painter unclipped.
  if (!clip.isNull()) painter.setClipRect(clip);
  platform::qt::QtSurface qtSurface(painter, kDpi, kClientMm, false, true);
  UnclippedSurface unclipped(qtSurface);
  // The two surface classes are related through their base alone, so the conditional has no common
  // type unless one side is cast to it.
  platform::Surface& surface = viewSeesClip ? static_cast<platform::Surface&>(qtSurface) : unclipped;
  view.OnPrepareSurface(surface);
  view.OnDraw(surface);
  return image;
}

}  // namespace

class MapStripGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // A row becomes one run of the test below, which fetches the columns by these names. Scales are
  // in metres per 0.01 mm, strips in window pixels: row 619 is the last of 620.
  void StripMatchesTheWholePaint_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QRect>("strip");
    // Scrolling by a line exposes one row or column at an edge; an exposed window a band inside.
    QTest::newRow("one line at the bottom") << 10 << 0 << QRect(0, kHeightPx - 1, kWidthPx, 1);
    QTest::newRow("ten lines at the top") << 10 << 0 << QRect(0, 0, kWidthPx, 10);
    QTest::newRow("a column at the left") << 10 << 0 << QRect(0, 0, 3, kHeightPx);
    QTest::newRow("a column at the right") << 10 << 0 << QRect(kWidthPx - 2, 0, 2, kHeightPx);
    QTest::newRow("a band in the middle with the grid") << 10 << 1 << QRect(100, 300, 700, 40);
    QTest::newRow("one line far out, with the grid") << 40 << 1 << QRect(0, kHeightPx - 1, kWidthPx, 1);
    // Each scale band has its own label font and details, so its own reach off the symbol.
    QTest::newRow("one line at the top at 1:3,000,000") << 30 << 0 << QRect(0, 0, kWidthPx, 1);
    QTest::newRow("one line at the bottom at 1:2,000,000") << 20 << 0 << QRect(0, kHeightPx - 1, kWidthPx, 1);
    QTest::newRow("one line at the bottom at 1:400,000") << 4 << 1 << QRect(0, kHeightPx - 1, kWidthPx, 1);
    QTest::newRow("a column at the right at 1:400,000") << 4 << 0 << QRect(kWidthPx - 1, 0, 1, kHeightPx);
    QTest::newRow("a column at the left at 1:100,000") << 1 << 0 << QRect(0, 0, 1, kHeightPx);
    // Touches no edge of the window: the patch starts at its centre, 900 / 2 and 620 / 2, where
    // the view has been centred.
    QTest::newRow("a few pixels in the middle") << 10 << 0 << QRect(450, 310, 5, 5);
  }

  // Paints twice under the same painter clip, first hiding it from the view and then showing it.
  // If the view wrongly skips a symbol whose label or outline reaches into the strip, the second
  // paint lacks those pixels.
  void StripMatchesTheWholePaint() {
    QFETCH(int, scale);
    QFETCH(int, grid);
    QFETCH(QRect, strip);
    World world(scale, static_cast<std::int16_t>(grid));
    const QImage whole = Paint(*world.view, strip, false);
    // Taken after the paint that reported the whole window, as the reference for the check at the
    // end.
    const mapview::VisibleBounds area = world.view->VisibleArea();
    const QImage part = Paint(*world.view, strip, true);
    // A blank strip would prove nothing.
    const QImage expected = whole.copy(strip);
    // Has the size and format of the copy, so the comparison turns on the pixels alone.
    QImage white(expected.size(), expected.format());
    white.fill(Qt::white);
    QVERIFY(expected != white);
    const QImage actual = part.copy(strip);
    // Compared pixel by pixel so that a failure can say where. The copies start at (0, 0), so the
    // strip's corner is added back: x = 2 in a strip at 100 is reported as 102. QFAIL leaves the
    // test at the first difference.
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        if (actual.pixel(x, y) != expected.pixel(x, y))
          QFAIL(qPrintable(QString("pixel (%1, %2) differs").arg(strip.x() + x).arg(strip.y() + y)));
    // What the window shows is still the whole page: the aircraft's refresh relies on it.
    const mapview::VisibleBounds after = world.view->VisibleArea();
    QCOMPARE(after.west, area.west);
    QCOMPARE(after.east, area.east);
    QCOMPARE(after.north, area.north);
    QCOMPARE(after.south, area.south);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output is included below; without it
// the meta-object would be missing at link time.
QTEST_MAIN(MapStripGuiTest)
#include "map_strip_gui_test.moc"
