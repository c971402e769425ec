#include "platform/qt/page_output.h"

#include "platform/qt/c_numbers.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "fileio/atomic_file.h"
#include "platform/qt/qt_surface.h"

namespace platform::qt {

namespace {

// Only `text` is folded to lower case, and only A to Z, so `suffix` must be given in lower case:
// "PAGE.PNG" matches ".png".
bool EndsWith(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = text[text.size() - suffix.size() + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) return false;
  }
  return true;
}

// Rounds to the nearest pixel: 10.5 inches at 150 dpi give 1575.
int Pixels(double inches, int dpi) { return static_cast<int>(std::lround(inches * dpi)); }

// Pages are drawn into memory and saved by the atomic writer, so a failed or interrupted
// render never leaves a cut file in the user's place.
bool Save(const std::string& path, const QByteArray& bytes, std::string& error) {
  int failure = 0;
  if (fileio::WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                  &failure))
    return true;
  error = "cannot write " + path + ": " + fileio::FailureReason(failure);
  return false;
}

}  // namespace

namespace {

QGuiApplication* g_application = nullptr;  // the one EnsureGuiApplication made
QtMessageHandler g_previousHandler = nullptr;

// Start-up notes that say nothing about an offscreen page: without XDG_RUNTIME_DIR (scripts,
// CI) the platform probe looks there for a display server the offscreen platform never uses.
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

}  // namespace

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "pelmar";
  static char* argv[] = {name, nullptr};
  g_previousHandler = qInstallMessageHandler(StartUpMessages);
  g_application = new QGuiApplication(argc, argv);
  qInstallMessageHandler(g_previousHandler);
  UseCNumbers();
}

void CloseGuiApplication() {
  delete g_application;
  g_application = nullptr;
}

bool FormatOf(const std::string& path, PageFormat& format) {
  if (EndsWith(path, ".png")) format = PageFormat::Png;
  else if (EndsWith(path, ".svg")) format = PageFormat::Svg;
  else if (EndsWith(path, ".pdf")) format = PageFormat::Pdf;
  else return false;
  return true;
}

// Fractions are cut off, not rounded: 8 by 10.5 inches are 203.2 by 266.7 mm and give 203 by 266.
Size PagePhysicalMm(const PageSpec& page) {
  return Size{static_cast<int>(page.widthInch * 25.4), static_cast<int>(page.heightInch * 25.4)};
}

bool RenderPage(const std::string& path, PageFormat format, const PageSpec& page,
                const std::function<void(Surface&)>& paint, std::string& error) {
  QByteArray bytes;
  QBuffer file(&bytes);
  file.open(QIODevice::WriteOnly);
  const int width = Pixels(page.widthInch, page.dotsPerInch);
  const int height = Pixels(page.heightInch, page.dotsPerInch);
  const Size mm = PagePhysicalMm(page);
  switch (format) {
    case PageFormat::Png: {
      QImage image(width, height, QImage::Format_RGB32);
      image.fill(Qt::white);
      // QImage takes its resolution per metre: 150 dpi become 5906.
      const int dotsPerMetre = static_cast<int>(std::lround(page.dotsPerInch / 0.0254));
      image.setDotsPerMeterX(dotsPerMetre);
      image.setDotsPerMeterY(dotsPerMetre);
      {
        // The inner scope ends the painter before the image is encoded.
        QPainter painter(&image);
        QtSurface surface(painter, page.dotsPerInch, mm, page.printer, true);
        paint(surface);
      }
      if (!image.save(&file, "PNG")) {
        error = "cannot write " + path;
        return false;
      }
      return Save(path, bytes, error);
    }
    case PageFormat::Svg: {
      QSvgGenerator generator;
      generator.setOutputDevice(&file);
      generator.setSize(QSize(width, height));
      generator.setViewBox(QRect(0, 0, width, height));
      generator.setResolution(page.dotsPerInch);
      QPainter painter;
      if (!painter.begin(&generator)) {
        error = "cannot write " + path;
        return false;
      }
      painter.fillRect(QRect(0, 0, width, height), Qt::white);
      QtSurface surface(painter, page.dotsPerInch, mm, true, false);
      paint(surface);
      // The generator completes its output when painting ends, so this must come before the bytes
      // are saved.
      painter.end();
      return Save(path, bytes, error);
    }
    case PageFormat::Pdf:
      return RenderPdfPages(path, page, 1, [&paint](Surface& surface, int) { paint(surface); }, error);
  }
  return false;
}

bool RenderPdfPages(const std::string& path, const PageSpec& page, int pageCount,
                    const std::function<void(Surface&, int page)>& paint, std::string& error) {
  QByteArray bytes;
  QBuffer file(&bytes);
  file.open(QIODevice::WriteOnly);
  {
    // Writer and painter live in an inner scope, so the PDF is complete in `bytes` before Save
    // reads it.
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QSizeF(page.widthInch, page.heightInch), QPageSize::Inch));
    // Without margins the painter's origin is the corner of the sheet.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(page.dotsPerInch);
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "cannot write " + path;
      return false;
    }
    for (int n = 0; n < pageCount; ++n) {
      // begin() has already opened the first page, so a break is due only before later ones. A
      // count of 0 still leaves one blank page.
      if (n > 0) writer.newPage();
      QtSurface surface(painter, page.dotsPerInch, PagePhysicalMm(page), true, false);
      paint(surface, n);
    }
    painter.end();
  }
  return Save(path, bytes, error);
}

}  // namespace platform::qt
