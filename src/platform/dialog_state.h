#pragma once

#include <cstdint>
#include <map>
#include <string>

// What a dialog's controls hold, by control id: texts (Windows-1252), check marks of boxes and
// radio buttons, and disabled controls. The logic classes of the dialogs keep one; a host
// window shows it and feeds the user's changes back.
namespace platform {

struct DialogState {
  std::map<int, std::string> text;
  std::map<int, bool> checked;  // absent: unchecked
  std::map<int, bool> enabled;  // absent: enabled

  const std::string& Text(int id) const {
    static const std::string kEmpty;
    const auto it = text.find(id);
    return it == text.end() ? kEmpty : it->second;
  }
  bool Checked(int id) const {
    const auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  bool Enabled(int id) const {
    const auto it = enabled.find(id);
    return it == enabled.end() || it->second;
  }
};

// Scroll codes of a spin bar: its up and down arrows.
enum SpinCode : int { kSpinLineUp = 0, kSpinLineDown = 1 };

// Reads a signed 32-bit integer as the dialogs' data exchange does: blanks around an optional
// sign and at least one digit, nothing else; false for anything else or a value beyond 32 bits.
bool ParseDialogInteger(const std::string& text, std::int32_t& value);

// Dialog end codes.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

}  // namespace platform
