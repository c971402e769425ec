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
  // Liberation Sans comes with fonts-liberation2, which the package depends on.
  sans.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  sans.setStyleHint(QFont::SansSerif);
  sans.setFixedPitch(false);
  QApplication::setFont(sans);
}

}  // namespace app
