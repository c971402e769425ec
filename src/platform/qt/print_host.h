#pragma once

#include <string>

#include "platform/surface.h"

class QPrinter;
class QWidget;

// Printing and print preview of a view: every page through the view's own drawing at the
// printer's resolution (vector on PDF).
namespace platform::qt {

class Printable {
 public:
  virtual ~Printable() = default;
  // Pages of the document, at least one.
  virtual int PageCount() = 0;
  virtual void BeginPrinting() = 0;
  // Prepares the surface's mapping and draws page `page` (from 1).
  virtual void PrintPage(Surface& surface, int page) = 0;
  virtual void EndPrinting() = 0;
};

// Paints every page onto the printer. False when the printer could not be started.
bool PrintTo(QPrinter& printer, Printable& printable);

// The one printer of the program, so that Print Setup's choices carry to Print and Preview.
QPrinter& SharedPrinter();

// The print dialog, then the pages. When $PELMAR_PRINT_PDF names a file, no dialog is shown
// and the pages go to that PDF: a printer-free path for tests and scripts.
void RunPrint(QWidget* parent, Printable& printable);
void RunPrintPreview(QWidget* parent, Printable& printable);
// Page set-up of the shared printer: the platform's dialog for a native printer, else paper
// size and orientation of our own.
void RunPrintSetup(QWidget* parent);

}  // namespace platform::qt
