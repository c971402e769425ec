#pragma once

#include "platform/qt/spin_edit.h"
#include "prefs/preferences_dlg.h"

class QLineEdit;

namespace prefs::ui {

// Hosts CPreferencesDlg; each control is named by its id, the spin bars' arrows by
// "<id>up" and "<id>down".
class CPreferencesWindow : public platform::qt::CSpinEditDialog<CPreferencesDlg> {
 public:
  CPreferencesWindow(QWidget* parent, CPreferencesDlg& logic);

 private:
  void Refresh() override;
};

}  // namespace prefs::ui
