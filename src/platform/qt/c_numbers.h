#pragma once

// Numbers in files, on the link and on the charts are written with a decimal point whatever
// the user's locale. Qt's application object sets the C library's locale from the
// environment (so printf would write "119,07" under a decimal-comma locale); this puts the
// numeric category back and makes Qt's default locale the C one. Call it after each
// QCoreApplication, QGuiApplication or QApplication is made; text encoding (LC_CTYPE) and
// messages keep the user's locale.
namespace platform::qt {

void UseCNumbers();

}  // namespace platform::qt
