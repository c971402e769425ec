#pragma once

#include <QDialog>

#include "mapview/airport_options_dialog.h"

// The "Airport Display Options" dialog on the screen.
namespace mapview::ui {

// Edits `filter`; true when it ended with OK (Cancel and Escape leave it unchanged).
bool RunAirportOptionsDialog(QWidget* parent, AirportFilter& filter);

class CAirportOptionsWindow : public QDialog {
 public:
  CAirportOptionsWindow(QWidget* parent, CAirportOptionsDlg& logic);

 protected:
  void accept() override;

 private:
  void Refresh();

  CAirportOptionsDlg& m_logic;
};

}  // namespace mapview::ui
