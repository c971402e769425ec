#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// What the printed PDFs of the GUI tests hold, read with poppler's tools.
namespace app_test {

// The number of pages, or -1 when the file cannot be read.
inline int PdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(30000) || info.exitCode() != 0) return -1;
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(QString::fromLatin1(info.readAllStandardOutput()));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The first page as an image at `dpi` (written to stem + ".png"); null when it cannot be made.
inline QImage RenderPdf(const QString& pdf, int dpi, const QString& stem) {
  QProcess render;
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, stem});
  if (!render.waitForFinished(60000) || render.exitCode() != 0) return {};
  return QImage(stem + QStringLiteral(".png"));
}

}  // namespace app_test
