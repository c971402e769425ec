#pragma once

#include <QDialog>
#include <optional>

#include "plate/options_dialog.h"

// The approach plate's "Options" dialog on the screen.
namespace plate::ui {

struct OptionsValues {
  std::int16_t dhFeet = 0;
  std::int16_t fafAltitudeFeet = 0;
};

// The values entered, or nothing on Cancel or Escape; it opens with `dhFeet` and
// `fafAltitudeFeet` and takes only values within `limits` (what the plate can draw).
std::optional<OptionsValues> RunOptionsDialog(QWidget* parent, int dhFeet, int fafAltitudeFeet,
                                              std::optional<FafDhLimits> limits = std::nullopt);

class COptionsWindow : public QDialog {
 public:
  COptionsWindow(QWidget* parent, COptionsDlg& logic);

 protected:
  void accept() override;

 private:
  COptionsDlg& m_logic;
};

}  // namespace plate::ui
