#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>

#include "mapview/zoom_to_dialog.h"

// The "Zoom To" dialog on the screen.
namespace mapview::ui {

// The scale entered (metres per unit), or nothing on Cancel or Escape. `unitMode`: the map's
// mapping mode (2 or 3), or 5 for an airport diagram.
std::optional<std::int32_t> RunZoomToDialog(QWidget* parent, std::int32_t scale,
                                            std::int16_t unitMode);

class CZoomToWindow : public QDialog {
 public:
  CZoomToWindow(QWidget* parent, CZoomToDlg& logic);

 protected:
  void accept() override;

 private:
  CZoomToDlg& m_logic;
};

}  // namespace mapview::ui
