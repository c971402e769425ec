// pelmar-icons: renders the program's one SVG icon into the icon theme's PNG sizes, so the
// launcher, the window and the About box show the same picture at every size.
//   pelmar-icons ICON.svg OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE/apps/pelmar.png
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/page_output.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: pelmar-icons ICON.svg OUT_DIR SIZE...\n", stderr);
    return 2;
  }
  platform::qt::EnsureGuiApplication();
  struct Close {
    ~Close() { platform::qt::CloseGuiApplication(); }
  } close;
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "pelmar-icons: %s: not an SVG picture\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 8 || size > 1024) {
      std::fprintf(stderr, "pelmar-icons: %s: not a size\n", argv[i]);
      return 2;
    }
    const int side = static_cast<int>(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      svg.render(&painter, QRectF(0, 0, side, side));
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(side);
    const QString file = folder + QStringLiteral("/pelmar.png");
    if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "pelmar-icons: %s: cannot write\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
