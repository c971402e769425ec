#include "app/interface_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace app {

namespace {

// What fontconfig gave for the desktop's default: a face of fixed pitch, or a serif one (the
// faces that fall in when no alias names a sans), is not a sans.
bool IsSans(const QFontInfo& face) {
  if (face.fixedPitch()) return false;
  const QString family = face.family();
  return !family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) ||
         family.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
}

}  // namespace

void UseSansInterfaceFont() {
  const QFont current = QApplication::font();
  if (IsSans(QFontInfo(current))) return;
  QFont sans = current;
  // Liberation Sans comes with fonts-liberation2, which the package depends on.
  sans.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  sans.setStyleHint(QFont::SansSerif);
  sans.setFixedPitch(false);
  QApplication::setFont(sans);
}

}  // namespace app
