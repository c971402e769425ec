/*
 * Gives the scale of each mapping mode, and puts back the pen, brush and font that a painter
 * replaced through a guard.
 */
#include "platform/surface.h"

namespace platform {

double UnitsPerInch(MapMode mode) {
  switch (mode) {
    case MapMode::LowMetric: return 254.0;
    case MapMode::HighMetric: return 2540.0;
    case MapMode::LowEnglish: return 100.0;
    case MapMode::HighEnglish: return 1000.0;
    case MapMode::Twips: return 1440.0;
    case MapMode::Text: break;
  }
  return 0.0;
}

SelectionGuard::~SelectionGuard() {
  // Kinds never selected through the guard stay untouched.
  if (m_hasFont) m_surface.SelectFont(m_font);
  if (m_hasBrush) m_surface.SelectBrush(m_brush);
  if (m_hasPen) m_surface.SelectPen(m_pen);
}

void SelectionGuard::Pen(const platform::Pen& pen) {
  platform::Pen previous = m_surface.SelectPen(pen);
  // Only the first call saves the old pen: selecting B and then C over A still restores A.
  if (!m_hasPen) m_pen = previous;
  m_hasPen = true;
}

void SelectionGuard::Brush(const platform::Brush& brush) {
  platform::Brush previous = m_surface.SelectBrush(brush);
  if (!m_hasBrush) m_brush = previous;
  m_hasBrush = true;
}

void SelectionGuard::Font(const platform::Font& font) {
  platform::Font previous = m_surface.SelectFont(font);
  if (!m_hasFont) m_font = previous;
  m_hasFont = true;
}

}  // namespace platform
