#pragma once

#include <QMainWindow>
#include <map>
#include <vector>

#include "platform/commands.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace resources {
struct MenuItem;
}

namespace app {

class CPelmarApp;
class CChildFrame;
class CQuickSearchBox;

// The main window: MDI area, tool bar, status bar with four panes, the menu of the active
// document type (or the main menu) and the program's accelerators.
class CMainFrame final : public QMainWindow, public platform::CommandTarget {
 public:
  explicit CMainFrame(CPelmarApp& app);
  ~CMainFrame() override;

  QMdiArea& MdiArea() { return *m_mdiArea; }
  QToolBar& ToolBar() { return *m_toolBar; }
  QStatusBar& StatusBar() { return *m_statusBar; }
  // The position source's line at the right of the status bar; empty hides it.
  void SetGpsStatus(const std::string& text);
  QLabel* GpsStatusLabel() const { return m_gpsStatus; }
  CChildFrame* ActiveChild() const;
  void AddChild(CChildFrame* frame);
  // Sizes a child to show `client` pixels beside its scroll bars (at least `minimum`) within
  // the MDI area, moved back inside it; a maximized child stays maximized.
  void FitChild(CChildFrame* frame, QSize client, QSize minimum);
  void SetStatusText(int pane, const QString& text);
  QString StatusText(int pane) const;
  // The menu bar of this menu resource; rebuilt when the active document window changes.
  void ShowMenu(int menuId);
  int MenuId() const { return m_menuId; }
  // Runs the update handlers of the actions of one command (menu items and buttons).
  platform::CommandUi UpdateCommand(int id);
  // The action of a command in the current menu bar, or null.
  QAction* MenuAction(int id) const;
  void RouteCommand(int id);
  void UpdateToolBar();
  platform::CommandRouter& Router() { return m_router; }
  CQuickSearchBox& QuickSearch() { return *m_quickSearch; }

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, platform::CommandUi& ui) override;
  // Shift+F1: the next command chosen shows its help topic instead of running.
  bool InHelpMode() const { return m_helpMode; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Files dropped anywhere on the window open as their commands would.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // F1 on a highlighted menu item opens that command's topic.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildAccelerators();
  void AddItems(QMenu* menu, const std::vector<resources::MenuItem>& items);
  void UpdateMenu(QMenu* menu);
  // The numbered list of open document windows at the foot of the Window menu.
  void ListWindows(QMenu* menu);
  void OnChildActivated();
  void SetHelpMode(bool on);
  // In help mode: Escape leaves it, a click on a window opens that window's topic.
  bool HelpModeEvent(QObject* watched, QEvent* event);

  CPelmarApp& m_app;
  platform::CommandRouter m_router;
  QMdiArea* m_mdiArea;
  QToolBar* m_toolBar;
  QStatusBar* m_statusBar;
  std::vector<QLabel*> m_panes;
  QLabel* m_gpsStatus = nullptr;
  // The child whose view last wrote the position panes (compared, never followed).
  const void* m_panesOwner = nullptr;
  std::map<int, QAction*> m_toolActions;
  std::multimap<int, QAction*> m_menuActions;
  std::vector<QAction*> m_windowList;
  CQuickSearchBox* m_quickSearch = nullptr;
  QTimer* m_idleTimer;
  int m_menuId = 0;
  bool m_helpMode = false;
};

}  // namespace app
