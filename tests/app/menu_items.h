#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "app/main_frame.h"

// The main window's menu items as a user finds them: a popup opened by its title, or any item
// by its command id.
namespace app_test {

// The menu-bar popup whose title is `title` ("&View").
inline QMenu* Popup(app::CMainFrame& frame, const QString& title) {
  for (QAction* action : frame.menuBar()->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

// The item of command `id` in `menu` as it stands (no update before).
inline QAction* Item(QMenu* menu, int id) {
  for (QAction* action : menu->actions())
    if (action->data().isValid() && action->data().toInt() == id) return action;
  return nullptr;
}

// The item of `id` in the popup `title`, as it shows when the popup opens.
inline QAction* ShownItem(app::CMainFrame& frame, const QString& title, int id) {
  QMenu* menu = Popup(frame, title);
  if (menu == nullptr) return nullptr;
  emit menu->aboutToShow();
  return Item(menu, id);
}

// The item of `id` anywhere in `menu` and its submenus, each updated as it would open.
inline QAction* FindItem(QMenu* menu, int id) {
  emit menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->menu() != nullptr) {
      if (QAction* inner = FindItem(action->menu(), id)) return inner;
    } else if (action->data().isValid() && action->data().toInt() == id) {
      return action;
    }
  }
  return nullptr;
}

// The item of `id` anywhere in the menu bar, as it shows when its popup opens.
inline QAction* MenuItem(app::CMainFrame& frame, int id) {
  for (QAction* top : frame.menuBar()->actions())
    if (top->menu() != nullptr)
      if (QAction* item = FindItem(top->menu(), id)) return item;
  return nullptr;
}

}  // namespace app_test
