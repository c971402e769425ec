#include "platform/qt/print_host.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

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

namespace {

// Paper and orientation for a printer Qt's own page set-up refuses (it warns on any printer
// that is not a native one, such as the PDF printer of a machine without a print system).
void RunPaperSetup(QWidget* parent, QPrinter& printer) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QObject::tr("Page Setup"));
  auto* paper = new QComboBox(&dialog);
  paper->setObjectName(QStringLiteral("paperSize"));
  for (const QPageSize::PageSizeId id :
       {QPageSize::A4, QPageSize::Letter, QPageSize::Legal, QPageSize::A3, QPageSize::A5,
        QPageSize::Executive, QPageSize::Tabloid}) {
    paper->addItem(QPageSize::name(id), static_cast<int>(id));
  }
  const int current = paper->findData(static_cast<int>(printer.pageLayout().pageSize().id()));
  paper->setCurrentIndex(std::max(current, 0));
  auto* portrait = new QRadioButton(QObject::tr("&Portrait"), &dialog);
  auto* landscape = new QRadioButton(QObject::tr("&Landscape"), &dialog);
  portrait->setObjectName(QStringLiteral("portrait"));
  landscape->setObjectName(QStringLiteral("landscape"));
  (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait)
      ->setChecked(true);
  auto* orientation = new QGroupBox(QObject::tr("Orientation"), &dialog);
  auto* orientationRows = new QVBoxLayout(orientation);
  orientationRows->addWidget(portrait);
  orientationRows->addWidget(landscape);
  auto* form = new QFormLayout;
  form->addRow(QObject::tr("Paper &size:"), paper);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* top = new QVBoxLayout(&dialog);
  top->addLayout(form);
  top->addWidget(orientation);
  top->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return;
  printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper->currentData().toInt())));
  printer.setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
}

}  // namespace

void RunPrintSetup(QWidget* parent) {
  QPrinter& printer = SharedPrinter();
  if (printer.outputFormat() != QPrinter::NativeFormat) {
    RunPaperSetup(parent, printer);
    return;
  }
  QPageSetupDialog dialog(&printer, parent);
  dialog.exec();
}

}  // namespace platform::qt
