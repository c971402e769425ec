#pragma once

#include <QDialog>

#include "prefs/preferences_dlg.h"

class QLineEdit;

namespace prefs::ui {

// Hosts CPreferencesDlg; each control is named by its id, the spin bars' arrows by
// "<id>up" and "<id>down".
class CPreferencesWindow : public QDialog {
 public:
  CPreferencesWindow(QWidget* parent, CPreferencesDlg& logic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  QWidget* SpinEdit(int editId, int spinId);
  void Refresh();

  CPreferencesDlg& m_logic;
  bool m_closing = false;
};

}  // namespace prefs::ui
