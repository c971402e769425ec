/*
 * Hooks into start-up through an environment variable, without which each call does nothing. Work
 * that needs a running event loop is queued with zero-delay timers.
 */
#include "app/first_paint_probe.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <chrono>

namespace app {

bool FirstPaintProbeActive() { return qEnvironmentVariableIsSet("PELMAR_FIRST_PAINT"); }

// Must be called before the dialog's loop starts: the timer then fires inside that loop, when the
// dialog is the active modal widget.
void PressLastSetWhenShown() {
  if (!FirstPaintProbeActive()) return;
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == QLatin1String("Las&t Set") && button->isEnabled()) {
        button->click();
        return;
      }
    }
  });
}

void NoteMapPainted(QWidget* mainWindow) {
  static bool noted = false;
  if (noted || !FirstPaintProbeActive()) return;
  // Set before writing, so later paints cannot replace the first time.
  noted = true;
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  QFile file(qEnvironmentVariable("PELMAR_FIRST_PAINT"));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(QByteArray::number(now) + '\n');
  if (mainWindow != nullptr)
    QTimer::singleShot(0, mainWindow, [mainWindow] { mainWindow->close(); });
}

}  // namespace app
