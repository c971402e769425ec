#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "platform/help.h"

// Helpers of the dialog GUI tests: the help topics asked for, modal dialogs driven from a
// timer, and screenshots when PELMAR_SHOT_DIR names a folder.
namespace test_support {

class RecordingHelp : public platform::HelpSystem {
 public:
  RecordingHelp() { platform::SetHelp(this); }
  ~RecordingHelp() override { platform::SetHelp(nullptr); }
  void ShowContents() override { contexts.push_back(0); }
  void ShowContext(std::uint32_t context) override { contexts.push_back(context); }
  void ShowLegend() override {}
  std::vector<std::uint32_t> contexts;
};

// Runs `act` on the modal dialog that opens next (after `run` starts it), so code that calls
// exec() can be driven; the dialog is rejected afterwards if `act` left it open.
inline void WhenModalOpens(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    act(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Clicks a check box or radio button on its indicator (a click beyond its text misses).
inline void ClickBox(QWidget* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Saves the widget as <PELMAR_SHOT_DIR>/<name>.png when the variable is set.
inline void SaveShot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("PELMAR_SHOT_DIR");
  if (dir.isEmpty()) return;
  widget->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) +
                      QStringLiteral(".png"));
}

}  // namespace test_support
