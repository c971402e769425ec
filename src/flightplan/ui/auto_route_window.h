#pragma once

#include <QDialog>

#include "flightplan/auto_route_dialog.h"

// The "Auto Route" options dialog on the screen.
namespace flightplan::ui {

// Edits range, deviation and the two route-to flags of `options`; true when it ended with OK
// (only then are they written).
bool RunAutoRouteDialog(QWidget* parent, AutoRouteOptions& options);

// Hosts CAutoRouteDlg; each control is named by its id, the spin bars' arrows by "<id>up" and
// "<id>down".
class CAutoRouteWindow : public QDialog {
 public:
  CAutoRouteWindow(QWidget* parent, CAutoRouteDlg& logic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  QWidget* SpinEdit(int editId, int spinId);
  void Refresh();

  CAutoRouteDlg& m_logic;
  bool m_closing = false;
};

}  // namespace flightplan::ui
