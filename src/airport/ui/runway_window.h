#pragma once

#include <QDialog>

#include "airport/runway_dialog.h"

// The "Runway" dialog on the screen: both ends side by side, an ILS button per end.
namespace airport::ui {

class CRunwayWindow : public QDialog {
 public:
  // `logic` has run OnInitDialog and outlives the window.
  CRunwayWindow(QWidget* parent, CRunwayDlg& logic);

 protected:
  void reject() override;

 private:
  void Command(int id);

  CRunwayDlg& m_logic;
};

// Shows the dialog modally; the end whose ILS button was pressed (1 or 2), or 0.
int RunRunwayDialog(QWidget* parent, const scenery::FacilityDatabase& db,
                    const scenery::RunwayRecord& runway, const scenery::AirportRecord& airport,
                    int units);

}  // namespace airport::ui
