/*
 * Holds one process-wide help pointer that is never null: it starts at the do-nothing object, and
 * SetHelp(nullptr) points it back there.
 */
#include "platform/help.h"

namespace platform {

namespace {
class SilentHelp final : public HelpSystem {
 public:
  void ShowContents() override {}
  void ShowContext(std::uint32_t) override {}
  void ShowLegend() override {}
};
SilentHelp silentHelp;
HelpSystem* installed = &silentHelp;
}  // namespace

HelpSystem& Help() { return *installed; }
void SetHelp(HelpSystem* help) { installed = help != nullptr ? help : &silentHelp; }

}  // namespace platform
