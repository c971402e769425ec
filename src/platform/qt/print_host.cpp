/*
 * Sends a Printable's pages to a QPrinter, be it a real printer, a PDF file or the preview. All
 * routes meet in PrintTo, which drives the BeginPrinting, PrintPage, EndPrinting sequence; the
 * dialogs work on the one SharedPrinter.
 */
#include "platform/qt/print_host.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/qt/qt_surface.h"

namespace platform::qt {

bool PrintTo(QPrinter& printer, Printable& printable) {
  const int pages = std::max(printable.PageCount(), 1);
  QPainter painter;
  // A printer that fails to start returns before BeginPrinting, so the view never sees a begin
  // without its end.
  if (!painter.begin(&printer)) return false;
  const QRectF pageMm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  const Size physicalMm{static_cast<int>(pageMm.width()), static_cast<int>(pageMm.height())};
  printable.BeginPrinting();
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) printer.newPage();
    // Nothing may run past the printable area (the page the view frames) into the paper's
    // margins; the frame's own line of a dot or two on the far edges stays.
    painter.setClipRect(QRect(0, 0, printer.width() + 2, printer.height() + 2));
    // The clip set above is what the surface's ClipBox reports to the view.
    QtSurface surface(painter, printer.resolution(), physicalMm, true, false);
    printable.PrintPage(surface, page);
  }
  printable.EndPrinting();
  painter.end();
  return true;
}

QPrinter& SharedPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void RunPrint(QWidget* parent, Printable& printable) {
  const QByteArray pdf = qgetenv("PELMAR_PRINT_PDF");
  if (!pdf.isEmpty()) {
    // A local printer keeps the PDF settings out of SharedPrinter.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(pdf));
    PrintTo(printer, printable);
    return;
  }
  QPrintDialog dialog(&SharedPrinter(), parent);
  if (dialog.exec() == QDialog::Accepted) PrintTo(SharedPrinter(), printable);
}

void RunPrintPreview(QWidget* parent, Printable& printable) {
  QPrintPreviewDialog preview(&SharedPrinter(), parent);
  preview.resize(900, 700);
  // The dialog asks for the pages whenever it needs them again, so the Printable must bear several
  // full runs.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&printable](QPrinter* printer) { PrintTo(*printer, printable); });
  preview.exec();
}

void RunPrintSetup(QWidget* parent) {
  QPageSetupDialog dialog(&SharedPrinter(), parent);
  dialog.exec();
}

}  // namespace platform::qt
