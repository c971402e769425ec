#include "app/interface_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace app {

void UseSansInterfaceFont() {
  const QFont current = QApplication::font();
  if (!QFontInfo(current).fixedPitch()) return;
  QFont sans = current;
  sans.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  sans.setStyleHint(QFont::SansSerif);
  sans.setFixedPitch(false);
  QApplication::setFont(sans);
}

}  // namespace app
