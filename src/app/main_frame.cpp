#include "app/main_frame.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/chart_export.h"
#include "app/child_frame.h"
#include "app/pelmar_app.h"
#include "app/quick_search_box.h"
#include "platform/help.h"
#include "platform/qt/qt_surface.h"
#include "resources/menus.h"

namespace app {

using resources::MenuItem;

CMainFrame::CMainFrame(CPelmarApp& app)
    : m_app(app),
      m_mdiArea(new QMdiArea(this)),
      m_toolBar(new QToolBar(this)),
      m_statusBar(new QStatusBar(this)),
      m_idleTimer(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Pelmar"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/pelmar.svg")));
  setCentralWidget(m_mdiArea);
  setAcceptDrops(true);
  m_mdiArea->setBackground(QColor(128, 128, 128));
  m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  m_toolBar->setObjectName(QStringLiteral("toolbar_%1").arg(resources::kToolBarId));
  m_toolBar->setMovable(false);
  m_toolBar->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  BuildToolBar();

  m_statusBar->setObjectName(QStringLiteral("statusbar_%1").arg(resources::kStatusBarId));
  setStatusBar(m_statusBar);
  for (int pane = 0; pane < 4; ++pane) {
    auto* label = new QLabel(m_statusBar);
    label->setMinimumWidth(pane == 0 ? 60 : 110);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusBar->addWidget(label, pane == 0 ? 1 : 0);
    m_panes.push_back(label);
  }
  m_panes[0]->setText(QStringLiteral("Ready"));
  m_gpsStatus = new QLabel(m_statusBar);
  m_gpsStatus->setObjectName(QStringLiteral("gps_status"));
  m_gpsStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_statusBar->addPermanentWidget(m_gpsStatus);
  m_gpsStatus->hide();

  m_router.SetFrame(this);
  m_router.SetApplication(&m_app);
  BuildAccelerators();
  ShowMenu(resources::kMenuMain);
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { OnChildActivated(); });
  // Tool-bar buttons follow their update handlers while the program is idle.
  connect(m_idleTimer, &QTimer::timeout, this, [this] { UpdateToolBar(); });
  m_idleTimer->start(100);
}

CMainFrame::~CMainFrame() {
  // The event filter and the override cursor belong to the application, not to this window, so
  // they are taken back before it goes.
  SetHelpMode(false);
  // Child frames still open (a save prompt answered Cancel) go with the MDI area after this
  // object's members: their activation must not reach it any more.
  m_mdiArea->disconnect(this);
  // Nor their captions and states, which change as their documents lose frames.
  for (CChildFrame* child : m_mdiArea->findChildren<CChildFrame*>()) child->disconnect(this);
}

CChildFrame* CMainFrame::ActiveChild() const {
  return dynamic_cast<CChildFrame*>(m_mdiArea->activeSubWindow());
}

// The frame needs its controller before it comes here, because OnChildActivated hands that
// controller to the router.
void CMainFrame::AddChild(CChildFrame* frame) {
  m_mdiArea->addSubWindow(frame);
  frame->show();
  m_mdiArea->setActiveSubWindow(frame);
  frame->Window().setFocus();
  OnChildActivated();
  // A document saved under a new name retitles its frames; the caption follows the front one.
  connect(frame, &QWidget::windowTitleChanged, this, [this, frame] {
    if (ActiveChild() == frame) OnChildActivated();
  });
  connect(frame, &QMdiSubWindow::windowStateChanged, this, [this, frame] {
    if (ActiveChild() == frame) OnChildActivated();
  });
}

// Sizes the frame so that its view shows `client` pixels, then moves it back inside the MDI area.
void CMainFrame::FitChild(CChildFrame* frame, QSize client, QSize minimum) {
  // Opened over a maximized window it is maximized as well; a size of its own would break that.
  if (frame->isMaximized()) return;
  // Room for both frame edges and one scroll bar, counted for the width and for the height.
  const int border =
      2 * frame->Window().frameWidth() + frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QMargins margins = frame->contentsMargins();
  const QSize chrome(margins.left() + margins.right() + border,
                     margins.top() + margins.bottom() + border);
  const QSize area = m_mdiArea->viewport()->size();
  // The area is applied last, so it wins over the minimum: a client of 600x400 with chrome of
  // 24x44 asks for 624x444, but an area of 500x400 cuts that to 500x400.
  const QSize size = client.grownBy({0, 0, chrome.width(), chrome.height()})
                         .expandedTo(minimum)
                         .boundedTo(area);
  frame->resize(size);
  // With an area 800 wide and a frame 624 wide, x 300 becomes 176. The inner max keeps the upper
  // bound from falling below 0 when the frame fills the area, as std::clamp requires.
  frame->move(std::clamp(frame->x(), 0, std::max(area.width() - size.width(), 0)),
              std::clamp(frame->y(), 0, std::max(area.height() - size.height(), 0)));
}

void CMainFrame::SetStatusText(int pane, const QString& text) {
  if (pane >= 0 && pane < static_cast<int>(m_panes.size())) m_panes[pane]->setText(text);
}

QString CMainFrame::StatusText(int pane) const {
  return pane >= 0 && pane < static_cast<int>(m_panes.size()) ? m_panes[pane]->text() : QString();
}

// May run several times for the same window: the panes are cleared only when the owner differs and
// the menu is rebuilt only when its id differs.
void CMainFrame::OnChildActivated() {
  CChildFrame* child = ActiveChild();
  // With no child active both targets become null, so commands can no longer go to a window that
  // has closed.
  m_router.SetView(child != nullptr ? child->Controller() : nullptr);
  m_router.SetDocument(child != nullptr ? &child->Document() : nullptr);
  // The position and measurement panes belong to the window that wrote them.
  if (child != m_panesOwner) {
    // Pane 0 is skipped; it holds the general message and not a window's readings.
    for (std::size_t pane = 1; pane < m_panes.size(); ++pane) m_panes[pane]->clear();
    m_panesOwner = child;
  }
  const int menu = child != nullptr ? child->MenuId() : resources::kMenuMain;
  if (menu != m_menuId) ShowMenu(menu);
  // The caption names the document in front; a maximized child's name the MDI area adds itself,
  // in brackets, to what the caption says.
  setWindowTitle(child != nullptr && !child->isMaximized()
                     ? QStringLiteral("Pelmar - ") + child->windowTitle()
                     : QStringLiteral("Pelmar"));
}

void CMainFrame::ShowMenu(int menuId) {
  m_menuId = menuId;
  // Both containers hold pointers to actions of the menus about to be replaced, so they are
  // emptied together with the bar.
  m_menuActions.clear();
  m_windowList.clear();
  menuBar()->clear();
  for (const MenuItem& popup : resources::MenuBar(menuId)) {
    QMenu* menu = menuBar()->addMenu(platform::qt::FromWindows1252(popup.text));
    AddItems(menu, popup.items);
  }
}

void CMainFrame::AddItems(QMenu* menu, const std::vector<MenuItem>& items) {
  // Each menu, submenus included, is filtered for F1, because an open popup takes the keyboard
  // itself.
  menu->installEventFilter(this);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  for (const MenuItem& item : items) {
    switch (item.kind) {
      case MenuItem::Kind::Separator:
        menu->addSeparator();
        break;
      case MenuItem::Kind::Popup:
        AddItems(menu->addMenu(platform::qt::FromWindows1252(item.text)), item.items);
        break;
      case MenuItem::Kind::RecentFiles: {
        const std::vector<std::string>& paths = m_app.RecentFileList().Paths();
        // The placeholder carries no id, so UpdateMenu passes over it and it stays disabled.
        if (paths.empty()) {
          QAction* none = menu->addAction(QStringLiteral("Recent File"));
          none->setEnabled(false);
          break;
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
          // Ids run on from kRecentFile1 in list order: the third path gets kRecentFile1 + 2 and
          // the caption "&3 path".
          const int id = resources::kRecentFile1 + static_cast<int>(i);
          QAction* action = menu->addAction(
              QStringLiteral("&%1 %2").arg(i + 1).arg(platform::qt::FromWindows1252(paths[i])));
          action->setData(id);
          connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
          m_menuActions.emplace(id, action);
        }
        break;
      }
      case MenuItem::Kind::Command: {
        QAction* action = menu->addAction(platform::qt::FromWindows1252(item.text));
        action->setData(item.id);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        m_menuActions.emplace(id, action);
        break;
      }
    }
  }
}

void CMainFrame::UpdateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    // Only entries with a command id are updated; separators, submenus, the recent-file
    // placeholder and the window list have none.
    if (action->isSeparator() || action->menu() != nullptr || !action->data().isValid()) continue;
    const int id = action->data().toInt();
    const platform::CommandUi ui = m_router.Update(id);
    action->setEnabled(ui.enabled);
    // An action turns checkable when its handler first sets a check and then stays so, which lets
    // a later update clear the mark. This goes before setChecked so that the mark can show.
    action->setCheckable(ui.checked || action->isCheckable());
    action->setChecked(ui.checked);
    if (ui.textSet) action->setText(platform::qt::FromWindows1252(ui.text));
  }
  // The menu is recognised by its caption, so a change to that text in the menu resource must be
  // made here too.
  if (menu->title() == QLatin1String("&Window")) ListWindows(menu);
}

// With the windows maximized, this list is the mouse's only way from one to another.
void CMainFrame::ListWindows(QMenu* menu) {
  // The entries of the previous opening go first, otherwise the list would grow each time the menu
  // is shown.
  for (QAction* action : m_windowList) {
    menu->removeAction(action);
    action->deleteLater();
  }
  m_windowList.clear();
  const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
  if (windows.isEmpty()) return;
  m_windowList.push_back(menu->addSeparator());
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    QAction* action =
        menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
    action->setCheckable(true);
    action->setChecked(window == m_mdiArea->activeSubWindow());
    // The window may have closed since the list was built. The check compares pointers without
    // using the window, so a stale one is ignored.
    connect(action, &QAction::triggered, this, [this, window] {
      if (m_mdiArea->subWindowList().contains(window)) m_mdiArea->setActiveSubWindow(window);
    });
    m_windowList.push_back(action);
  }
}

platform::CommandUi CMainFrame::UpdateCommand(int id) { return m_router.Update(id); }

// Null when the menu now on the bar has no such command.
QAction* CMainFrame::MenuAction(int id) const {
  const auto found = m_menuActions.find(id);
  return found == m_menuActions.end() ? nullptr : found->second;
}

void CMainFrame::RouteCommand(int id) {
  // In help mode the command is explained instead of run, and the mode ends. The context-help
  // command is let through so that choosing it again can switch the mode off.
  if (m_helpMode && id != resources::kContextHelp) {
    SetHelpMode(false);
    platform::Help().ShowContext(platform::kCommandHelpBase + static_cast<std::uint32_t>(id));
    return;
  }
  // An accelerator of a disabled command does nothing, as its menu item would.
  if (!m_router.Update(id).enabled) return;
  m_router.Route(id);
}

void CMainFrame::BuildToolBar() {
  for (const resources::ToolButton& button : resources::ToolBar()) {
    if (button.id == 0) {
      m_toolBar->addSeparator();
      continue;
    }
    QAction* action =
        m_toolBar->addAction(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(button.icon)),
                             QString::fromLatin1(button.tip));
    const int id = button.id;
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    m_toolActions[id] = action;
  }
  // Beside the buttons, the search over the facilities.
  m_toolBar->addSeparator();
  m_quickSearch = new CQuickSearchBox(m_app, m_toolBar);
  m_toolBar->addWidget(m_quickSearch);
}

void CMainFrame::UpdateToolBar() {
  // A hidden bar is not polled; the next tick after it is shown brings the buttons up to date.
  if (!m_toolBar->isVisible()) return;
  for (auto& [id, action] : m_toolActions) {
    const platform::CommandUi ui = m_router.Update(id);
    action->setEnabled(ui.enabled);
    action->setCheckable(ui.checked || action->isCheckable());
    action->setChecked(ui.checked);
  }
}

void CMainFrame::BuildAccelerators() {
  for (const resources::Accelerator& accelerator : resources::Accelerators()) {
    const QString keys = QString::fromLatin1(accelerator.keys);
    QKeySequence sequence;
    // The table's own names for the two keypad keys are built from key and modifier, which keeps
    // them apart from plus and minus on the main keyboard.
    if (keys == QLatin1String("Keypad+")) {
      sequence = QKeySequence(Qt::KeypadModifier | Qt::Key_Plus);
    } else if (keys == QLatin1String("Keypad-")) {
      sequence = QKeySequence(Qt::KeypadModifier | Qt::Key_Minus);
    } else {
      sequence = QKeySequence(keys);
    }
    auto* shortcut = new QShortcut(sequence, this);
    // The shortcut works wherever the focus is within this window, child windows included.
    shortcut->setContext(Qt::WindowShortcut);
    const int id = accelerator.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] { RouteCommand(id); });
  }
}

void CMainFrame::SetHelpMode(bool on) {
  // Qt stacks override cursors, so each set needs exactly one restore; returning when nothing
  // changes keeps the two paired.
  if (on == m_helpMode) return;
  m_helpMode = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
  }
}

// True means the event is used up and the widget under the pointer does not see it.
bool CMainFrame::HelpModeEvent(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    SetHelpMode(false);
    return true;
  }
  if (event->type() != QEvent::MouseButtonPress) return false;
  // A click on a window asks for that window's topic; menu items go through RouteCommand.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || qobject_cast<QMenu*>(widget) != nullptr || widget->window() != this)
    return false;
  // Clicks on the tool bar and menu bar pass through, so that the chosen command reaches
  // RouteCommand and is explained there.
  if (widget == m_toolBar || m_toolBar->isAncestorOf(widget) || widget == menuBar() ||
      menuBar()->isAncestorOf(widget))
    return false;
  int resource = resources::kMenuMain;
  // Climbs from the clicked widget to the child frame that holds it. A click on the empty MDI
  // background meets none and keeps the main window's topic.
  for (QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
    if (auto* child = dynamic_cast<CChildFrame*>(w)) {
      resource = child->MenuId();
      break;
    }
  }
  SetHelpMode(false);
  platform::Help().ShowContext(platform::kDialogHelpBase + static_cast<std::uint32_t>(resource));
  return true;
}

// Serves two installations: on the application while help mode is on, and on each menu for F1 over
// a highlighted item.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (m_helpMode && HelpModeEvent(watched, event)) return true;
  auto* menu = qobject_cast<QMenu*>(watched);
  if (menu == nullptr || event->type() != QEvent::KeyPress ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
    return QMainWindow::eventFilter(watched, event);
  const QAction* item = menu->activeAction();
  if (item == nullptr || !item->data().isValid()) return QMainWindow::eventFilter(watched, event);
  // The id is copied before the popups close. Closing one submenu can leave its parent open, so
  // the loop goes on until no popup is active.
  const auto id = static_cast<std::uint32_t>(item->data().toInt());
  // The menus close first, as a chosen item's would.
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;
       popup = QApplication::activePopupWidget())
    popup->close();
  platform::Help().ShowContext(platform::kCommandHelpBase + id);
  return true;
}

bool CMainFrame::OnCommand(int id) {
  switch (id) {
    case resources::kHelp: {
      // F1 outside a menu: the topic of the window in front (the main window's own resource
      // with no document window active).
      const CChildFrame* child = ActiveChild();
      const int resource = child != nullptr ? child->MenuId() : resources::kMenuMain;
      platform::Help().ShowContext(platform::kDialogHelpBase +
                                   static_cast<std::uint32_t>(resource));
      return true;
    }
    case resources::kContextHelp:
      SetHelpMode(!m_helpMode);
      return true;
    case resources::kViewStatusBar:
      m_statusBar->setVisible(!m_statusBar->isVisible());
      return true;
    case resources::kViewToolbar:
      m_toolBar->setVisible(!m_toolBar->isVisible());
      return true;
    case resources::kExportChart: {
      CChildFrame* child = ActiveChild();
      if (child == nullptr || child->Controller() == nullptr || !IsChartMenu(child->MenuId())) return true;
      const std::string path = m_app.Prompts().SaveFileName(kChartExportFilter, "pdf");
      if (path.empty()) return true;
      if (std::string error; !ExportChart(*child->Controller(), path, error)) m_app.Prompts().Message(error);
      return true;
    }
    case resources::kQuickSearch:
      // The field lives in the tool bar: a hidden tool bar shows again for it.
      if (!m_toolBar->isVisible()) m_toolBar->setVisible(true);
      // A window too narrow for the whole bar keeps the field behind the bar's extension
      // button: the bar opens out to show it.
      if (!m_quickSearch->isVisible())
        if (auto* more = m_toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
          more->click();
      m_quickSearch->Begin();
      return true;
    case resources::kWindowCascade:
      m_mdiArea->cascadeSubWindows();
      return true;
    case resources::kWindowTileHorizontal:
      m_mdiArea->tileSubWindows();
      return true;
    case resources::kWindowArrange:
      m_mdiArea->tileSubWindows();
      return true;
    case resources::kNextPane:
      m_mdiArea->activateNextSubWindow();
      return true;
    case resources::kPreviousPane:
      m_mdiArea->activatePreviousSubWindow();
      return true;
    case resources::kFileClose:
      if (QMdiSubWindow* active = m_mdiArea->activeSubWindow()) active->close();
      return true;
    default:
      return false;
  }
}

bool CMainFrame::OnUpdateCommand(int id, platform::CommandUi& ui) {
  switch (id) {
    case resources::kHelp:
    case resources::kContextHelp:
    case resources::kQuickSearch:
      ui.Enable();
      return true;
    case resources::kExportChart: {
      const CChildFrame* child = ActiveChild();
      ui.Enable(child != nullptr && IsChartMenu(child->MenuId()));
      return true;
    }
    case resources::kViewStatusBar:
      ui.Enable();
      ui.SetCheck(m_statusBar->isVisible());
      return true;
    case resources::kViewToolbar:
      ui.Enable();
      ui.SetCheck(m_toolBar->isVisible());
      return true;
    case resources::kWindowCascade:
    case resources::kWindowTileHorizontal:
    case resources::kWindowArrange:
    case resources::kNextPane:
    case resources::kPreviousPane:
    case resources::kFileClose:
      ui.Enable(m_mdiArea->activeSubWindow() != nullptr);
      return true;
    default:
      return false;
  }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  for (const QUrl& url : event->mimeData()->urls())
    if (!url.isLocalFile()) return;
  event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  if (paths.empty()) return;
  event->acceptProposedAction();
  // After the drop has ended: a file may ask questions in dialogs of its own.
  QTimer::singleShot(0, this, [this, paths] { m_app.OpenDroppedFiles(paths); });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!m_app.ConfirmRouteBeforeExit()) {
    event->ignore();
    return;
  }
  m_app.SaveSettings();
  m_mdiArea->closeAllSubWindows();
  if (!m_mdiArea->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  m_idleTimer->stop();
  // The help window is a window of its own: left open it would keep the program running.
  if (auto* help = dynamic_cast<QWidget*>(&platform::Help())) help->close();
  QMainWindow::closeEvent(event);
}

void CMainFrame::SetGpsStatus(const std::string& text) {
  m_gpsStatus->setText(QString::fromStdString(text));
  m_gpsStatus->setVisible(!text.empty());
}

}  // namespace app
