#pragma once

#include <QDialog>

#include "prefs/app_settings.h"
#include "projection/projection_dialog.h"

// The "Projection" dialog on the screen.
namespace projection::ui {

// Asks for the projection of a new map window, with the map's default angles (degrees) and
// the "Projection" preferences. Whatever ends the dialog, the answer is complete: Escape gives
// the values shown at opening.
ProjectionAnswer RunProjectionDialog(QWidget* parent, double stdLat1, double stdLat2, double midLat,
                                     double midLon, const prefs::AppSettings& settings);

// Hosts CProjectionDlg; each control is named by its id.
class CProjectionWindow : public QDialog {
 public:
  CProjectionWindow(QWidget* parent, CProjectionDlg& logic);
  const ProjectionAnswer& Answer() const { return m_answer; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void Refresh();

  CProjectionDlg& m_logic;
  ProjectionAnswer m_answer;
  bool m_closing = false;
};

}  // namespace projection::ui
