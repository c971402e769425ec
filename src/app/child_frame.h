/*
 * Ties one MDI window to a document and to the controller driving its view; the frame registers
 * with the document when built and leaves it when destroyed.
 */
#pragma once

#include <QMdiSubWindow>
#include <memory>

#include "app/documents.h"
#include "app/views.h"

namespace app {

// A standard child frame in the MDI area: one view of one document.
class CChildFrame final : public QMdiSubWindow {
 public:
  CChildFrame(CPelmarApp& app, CDocument& document, int menuId);
  ~CChildFrame() override;

  platform::qt::ViewWindow& Window() { return *m_window; }
  void SetController(std::unique_ptr<ViewController> controller);
  ViewController* Controller() { return m_controller.get(); }
  CDocument& Document() { return m_document; }
  int MenuId() const { return m_menuId; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CPelmarApp& m_app;
  CDocument& m_document;
  int m_menuId;
  // A Qt child of this frame, which deletes it.
  platform::qt::ViewWindow* m_window;
  // Null until SetController is called.
  std::unique_ptr<ViewController> m_controller;
};

}  // namespace app
