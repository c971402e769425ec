/*
 * Offers a command to the present targets in a fixed order, from view to application, until one
 * answers.
 */
#include "platform/commands.h"

namespace platform {

std::vector<CommandTarget*> CommandRouter::Targets() const {
  std::vector<CommandTarget*> targets;
  for (CommandTarget* target : {m_view, m_document, m_frame, m_application})
    if (target != nullptr) targets.push_back(target);
  return targets;
}

bool CommandRouter::Route(int id) const {
  for (CommandTarget* target : Targets())
    if (target->OnCommand(id)) return true;
  return false;
}

CommandUi CommandRouter::Update(int id) const {
  for (CommandTarget* target : Targets()) {
    // Fresh for each target, so settings from one that declined never reach the result.
    CommandUi ui;
    if (target->OnUpdateCommand(id, ui)) return ui;
  }
  return CommandUi{};
}

}  // namespace platform
