#pragma once

#include "prefs/app_settings.h"

class QWidget;

namespace prefs::ui {

// The "Preferences" dialog; true when it ended with OK. The spin bars and leaving an edit box
// change `settings` at once, even when the dialog is then cancelled.
bool RunPreferencesDialog(QWidget* parent, AppSettings& settings);

}  // namespace prefs::ui
