#include "platform/qt/c_numbers.h"

#include <QLocale>
#include <clocale>

namespace platform::qt {

void UseCNumbers() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

}  // namespace platform::qt
