#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Command routing: a command id goes to the first target of the route that handles it; an
// update asks the same targets for the enabled state, check mark and text of a command.
namespace platform {

// What an update handler may set for one menu item or tool-bar button.
struct CommandUi {
  bool enabled = false;
  bool checked = false;
  bool textSet = false;
  std::string text;

  void Enable(bool on = true) { enabled = on; }
  void SetCheck(bool on = true) { checked = on; }
  void SetText(const std::string& newText) {
    text = newText;
    textSet = true;
  }
};

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // True when this target handled the command.
  virtual bool OnCommand(int id) = 0;
  // True when this target owns the command's state and has set `ui`.
  virtual bool OnUpdateCommand(int id, CommandUi& ui) = 0;
};

// The route of the moment: the active view, its document, the frame, the application. Any of
// them may be absent (no window open, a window without a document).
class CommandRouter {
 public:
  void SetView(CommandTarget* view) { m_view = view; }
  void SetDocument(CommandTarget* document) { m_document = document; }
  void SetFrame(CommandTarget* frame) { m_frame = frame; }
  void SetApplication(CommandTarget* application) { m_application = application; }

  // Whether some target handled it. A command nobody handles does nothing.
  bool Route(int id) const;
  // The state of the command: the first target that answers sets it; a command no target
  // answers for is disabled, unchecked and keeps its text.
  CommandUi Update(int id) const;

 private:
  std::vector<CommandTarget*> Targets() const;

  CommandTarget* m_view = nullptr;
  CommandTarget* m_document = nullptr;
  CommandTarget* m_frame = nullptr;
  CommandTarget* m_application = nullptr;
};

}  // namespace platform
