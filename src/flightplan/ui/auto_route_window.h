#pragma once

#include "flightplan/auto_route_dialog.h"
#include "platform/qt/spin_edit.h"

// The "Auto Route" options dialog on the screen.
namespace flightplan::ui {

// Edits range, deviation and the two route-to flags of `options`; true when it ended with OK
// (only then are they written).
bool RunAutoRouteDialog(QWidget* parent, AutoRouteOptions& options);

// Hosts CAutoRouteDlg; each control is named by its id, the spin bars' arrows by "<id>up" and
// "<id>down".
class CAutoRouteWindow : public platform::qt::CSpinEditDialog<CAutoRouteDlg> {
 public:
  CAutoRouteWindow(QWidget* parent, CAutoRouteDlg& logic);

 private:
  void Refresh() override;
};

}  // namespace flightplan::ui
