#pragma once

#include "mapview/map_view.h"

class QWidget;

// The map window's modal dialogs on the screen, as the view's command and set-up hooks.
namespace mapview::ui {

// Zoom To, Airport Display Options, Find (over `db`) and Route Options, each parented to
// `parent` (which must outlive the view's use of them).
MapDialogs MakeMapDialogs(QWidget* parent, const scenery::FacilityDatabase& db);

// The Projection dialog for OnInitialUpdate, with the "Projection" preferences of `settings`
// (which, like `parent`, must outlive the hook).
ProjectionDialog MakeProjectionDialog(QWidget* parent, const prefs::AppSettings& settings);

}  // namespace mapview::ui
