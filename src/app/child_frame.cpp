#include "app/child_frame.h"

#include <QCloseEvent>
#include <QIcon>

#include "app/pelmar_app.h"
#include "platform/qt/qt_surface.h"

namespace app {

CChildFrame::CChildFrame(CPelmarApp& app, CDocument& document, int menuId)
    : m_app(app),
      m_document(document),
      m_menuId(menuId),
      m_window(new platform::qt::ViewWindow(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(m_window);
  setWindowIcon(QIcon(QStringLiteral(":/icons/pelmar.svg")));
  m_document.m_frames.push_back(this);
  m_document.RetitleFrames();
}

CChildFrame::~CChildFrame() {
  // The view refers to its document: it goes first.
  m_window->SetView(nullptr);
  m_controller.reset();
  std::erase(m_document.m_frames, this);
  m_document.RetitleFrames();
  m_app.OnFrameDestroyed(m_document, *this);
}

void CChildFrame::SetController(std::unique_ptr<ViewController> controller) {
  m_controller = std::move(controller);
  m_window->SetView(m_controller.get());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  // The last view of a document lets the document save itself first.
  if (m_document.m_frames.size() == 1 && !m_document.SaveModified()) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace app
