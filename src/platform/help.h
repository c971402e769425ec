#pragma once

#include <cstdint>

// The program's help: pages opened at their contents or at a numbered topic.
namespace platform {

// Topic numbers: commands at 0x10000 + command id, dialogs at 0x20000 + resource id.
inline constexpr std::uint32_t kCommandHelpBase = 0x10000;
inline constexpr std::uint32_t kDialogHelpBase = 0x20000;

class HelpSystem {
 public:
  virtual ~HelpSystem() = default;
  virtual void ShowContents() = 0;
  virtual void ShowContext(std::uint32_t context) = 0;
  // The separate legend of chart symbols.
  virtual void ShowLegend() = 0;
};

// The help the application installed, or one that does nothing (tests, the command line).
HelpSystem& Help();
// Installs `help` (not owned; null restores the silent one).
void SetHelp(HelpSystem* help);

}  // namespace platform
