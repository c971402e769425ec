#pragma once

#include <QLineEdit>
#include <functional>
#include <vector>

#include "mapview/quick_search.h"

class QListWidget;

namespace app {

class CPelmarApp;
class CChildFrame;

// The tool bar's search field: the best matches as one types in a list below it; Up and Down
// move in the list, Enter centres the active map on the choice, Alt+Enter opens its
// information, Escape closes the list.
class CQuickSearchBox final : public QLineEdit {
 public:
  CQuickSearchBox(CPelmarApp& app, QWidget* parent);
  ~CQuickSearchBox() override;

  const std::vector<mapview::SearchHit>& Results() const { return m_results; }
  QListWidget& ResultList() { return *m_list; }
  // Takes the keyboard, its text selected.
  void Begin();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Search(const QString& text);
  void Choose(int row, bool information);
  void PlaceList();

  CPelmarApp& m_app;
  QListWidget* m_list;
  std::vector<mapview::SearchHit> m_results;
};

// The map window a search acts on: the one in front, else the first map window open.
CChildFrame* SearchTargetMap(CPelmarApp& app);

}  // namespace app
