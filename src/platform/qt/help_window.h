#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/help.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

// The program's help: a top-level window with the pages of the help folder, their contents
// tree, a keyword index, a search over the pages' text and back/forward through the pages seen.
namespace platform::qt {

class HelpWindow final : public QWidget, public HelpSystem {
 public:
  // `helpDir` holds the pages with contexts.txt, contents.txt and keywords.txt; any of them
  // may be missing or damaged. The window stays hidden until a page is asked for.
  explicit HelpWindow(const std::string& helpDir, QWidget* parent = nullptr);
  ~HelpWindow() override;

  void ShowContents() override;
  // A topic number without a page, or whose page is missing, opens the contents.
  void ShowContext(std::uint32_t context) override;
  void ShowLegend() override;

  // Opens "page.html" or "page.html#anchor" of the help folder; false (and nothing changes)
  // when the page is not there or the name leaves the folder.
  bool Open(const QString& target);
  // The page shown as "page.html" or "page.html#anchor"; empty before the first page.
  QString CurrentTarget() const;
  // Pages (file names) whose text holds every word of `query`, in contents order; fills the
  // Search tab's list with their titles.
  QStringList Search(const QString& query);
  // Narrows the Index tab to keywords beginning with `prefix`, returns how many remain.
  int FilterIndex(const QString& prefix);

  QTextBrowser* Browser() const { return m_browser; }
  QTreeWidget* ContentsTree() const { return m_contents; }
  QListWidget* IndexList() const { return m_index; }
  QListWidget* SearchResults() const { return m_results; }
  QTabWidget* Tabs() const { return m_tabs; }

 private:
  struct Page {
    QString file;
    QString title;
    QString text;  // lower-case plain text, for the search
  };
  void LoadCatalogues();
  void ShowAndRaise();
  bool PageExists(const QString& file) const;
  void FollowLink(const QUrl& url);

  std::string m_dir;
  std::map<std::uint32_t, std::string> m_contexts;
  std::vector<Page> m_pages;
  QTextBrowser* m_browser = nullptr;
  QTreeWidget* m_contents = nullptr;
  QListWidget* m_index = nullptr;
  QLineEdit* m_indexFilter = nullptr;
  QLineEdit* m_searchText = nullptr;
  QListWidget* m_results = nullptr;
  QTabWidget* m_tabs = nullptr;
};

// Page names of the help folder that the contents and the keyword index lead to.
inline constexpr const char* kContentsPage = "index.html";
inline constexpr const char* kLegendPage = "legend.html";

}  // namespace platform::qt
