#pragma once

#include <string>
#include <vector>

#include "resources/resource_ids.h"

// The menus, the accelerator table and the tool bar as data; the Qt frame builds its widgets
// from them.
namespace resources {

struct MenuItem {
  enum class Kind { Command, Separator, Popup, RecentFiles };
  Kind kind = Kind::Command;
  int id = 0;            // command id (Command)
  std::string text;      // "&" marks the mnemonic, "\t" starts the accelerator text
  std::vector<MenuItem> items;  // Popup
};

// A menu bar: its popups in order. Unknown ids give an empty bar.
const std::vector<MenuItem>& MenuBar(int menuId);

// One accelerator: `keys` in the portable form of key sequences ("Ctrl+A", "Shift+Insert",
// "F1") or "Keypad+" / "Keypad-" for the numeric pad's keys.
struct Accelerator {
  const char* keys;
  int id;
};
const std::vector<Accelerator>& Accelerators();

// The tool bar: 0 is a separator; `icon` names resources/toolbar/<icon>.svg.
struct ToolButton {
  int id;
  const char* icon;
  const char* tip;
};
const std::vector<ToolButton>& ToolBar();

// The menu text without its "&" marks and accelerator text ("&Open Map...\tCtrl+O" gives
// "Open Map..."); "&&" stays a single "&".
std::string PlainText(const std::string& menuText);

// The first item with this command id in a menu bar, or null.
const MenuItem* FindItem(const std::vector<MenuItem>& bar, int id);

}  // namespace resources
