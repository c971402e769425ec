#pragma once

#include <map>
#include <string>
#include <vector>

// What a dialog shows, by control id: texts (Windows-1252), disabled controls and list boxes.
namespace airport {

struct DialogControls {
  std::string caption;
  std::map<int, std::string> text;
  std::map<int, bool> enabled;                   // absent: enabled
  std::map<int, std::vector<std::string>> lists;  // list boxes, in display order

  const std::string& Text(int id) const {
    static const std::string kEmpty;
    const auto it = text.find(id);
    return it == text.end() ? kEmpty : it->second;
  }
  bool Enabled(int id) const {
    const auto it = enabled.find(id);
    return it == enabled.end() || it->second;
  }
};

// Dialog result codes.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace airport
