/*
 * Shows the help folder's pages in a browser beside three tabs: contents tree, keyword index and
 * text search. The constructor builds and connects the widgets, then LoadCatalogues fills them and
 * keeps the topic map and the lower-case page texts in memory. List and tree rows carry their
 * target as item data, and a click on one goes to Open, as do topic numbers and links between
 * pages. Open checks the name and the file before it touches the browser, then shows the window.
 * When a topic or the legend cannot be opened, ShowContents takes over.
 */
#include "platform/qt/help_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "platform/qt/help_catalog.h"

namespace platform::qt {

namespace {

constexpr int kTargetRole = Qt::UserRole;
constexpr std::size_t kPageLimit = 512 * 1024;  // bytes of one page kept for the search
constexpr int kPageCountLimit = 500;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TitleOf(const QString& html, const QString& fallback) {
  // The lazy match stops at the first closing tag, and DotMatchesEverything lets a title run over
  // several lines; simplified() then joins them with single blanks.
  static const QRegularExpression title(
      QStringLiteral("<title>(.*?)</title>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto match = title.match(html);
  const QString text = match.hasMatch() ? match.captured(1).simplified() : QString();
  return text.isEmpty() ? fallback : text;
}

// "a.html#b" gives "a.html"; a target without '#' comes back whole.
QString PageOf(const QString& target) { return target.section(QLatin1Char('#'), 0, 0); }

}  // namespace

HelpWindow::HelpWindow(const std::string& helpDir, QWidget* parent)
    : QWidget(parent, Qt::Window), m_dir(helpDir) {
  setWindowTitle(QStringLiteral("Pelmar Help"));
  resize(900, 640);

  auto* toolbar = new QToolBar(this);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* contents = toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                         QStringLiteral("&Contents"));
  QAction* back =
      toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
  QAction* forward = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                        QStringLiteral("&Forward"));
  QAction* legend = toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogInfoView),
                                       QStringLiteral("&Legend"));
  // The window may have no frame to close it by (no window manager): Escape does it.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  back->setShortcut(QKeySequence::Back);
  forward->setShortcut(QKeySequence::Forward);
  // Both start disabled because there is no history yet; the browser's availability signals switch
  // them from then on.
  back->setEnabled(false);
  forward->setEnabled(false);

  m_tabs = new QTabWidget(this);
  m_contents = new QTreeWidget(m_tabs);
  m_contents->setHeaderHidden(true);
  m_tabs->addTab(m_contents, QStringLiteral("Contents"));

  auto* indexPage = new QWidget(m_tabs);
  auto* indexLayout = new QVBoxLayout(indexPage);
  m_indexFilter = new QLineEdit(indexPage);
  m_indexFilter->setPlaceholderText(QStringLiteral("Type a keyword"));
  m_index = new QListWidget(indexPage);
  indexLayout->addWidget(m_indexFilter);
  indexLayout->addWidget(m_index);
  m_tabs->addTab(indexPage, QStringLiteral("Index"));

  auto* searchPage = new QWidget(m_tabs);
  auto* searchLayout = new QVBoxLayout(searchPage);
  auto* searchRow = new QHBoxLayout();
  m_searchText = new QLineEdit(searchPage);
  m_searchText->setPlaceholderText(QStringLiteral("Words to find"));
  auto* searchButton = new QPushButton(QStringLiteral("&Search"), searchPage);
  searchRow->addWidget(m_searchText);
  searchRow->addWidget(searchButton);
  m_results = new QListWidget(searchPage);
  searchLayout->addLayout(searchRow);
  searchLayout->addWidget(m_results);
  m_tabs->addTab(searchPage, QStringLiteral("Search"));

  m_browser = new QTextBrowser(this);
  // With link opening off, the browser only reports a click through anchorClicked, which leaves
  // the decision to FollowLink.
  m_browser->setOpenLinks(false);
  m_browser->setOpenExternalLinks(false);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_tabs);
  splitter->addWidget(m_browser);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({240, 660});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar);
  layout->addWidget(splitter);

  connect(contents, &QAction::triggered, this, [this] { ShowContents(); });
  connect(legend, &QAction::triggered, this, [this] { ShowLegend(); });
  connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
  connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { FollowLink(url); });
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Pelmar Help")
                                   : QStringLiteral("Pelmar Help - ") + title);
  });
  // The "No page holds these words." row has no target, so its data is invalid and opens nothing.
  auto openItem = [this](const QVariant& target) {
    if (target.isValid()) Open(target.toString());
  };
  // itemActivated serves the Enter key; itemClicked adds the single click where the platform
  // activates items on a double click. The index and the search results are wired the same way.
  connect(m_contents, &QTreeWidget::itemActivated, this,
          [openItem](QTreeWidgetItem* item, int) { openItem(item->data(0, kTargetRole)); });
  connect(m_contents, &QTreeWidget::itemClicked, this,
          [openItem](QTreeWidgetItem* item, int) { openItem(item->data(0, kTargetRole)); });
  connect(m_index, &QListWidget::itemActivated, this,
          [openItem](QListWidgetItem* item) { openItem(item->data(kTargetRole)); });
  connect(m_index, &QListWidget::itemClicked, this,
          [openItem](QListWidgetItem* item) { openItem(item->data(kTargetRole)); });
  connect(m_indexFilter, &QLineEdit::textChanged, this,
          [this](const QString& text) { FilterIndex(text); });
  // Enter opens the first row that FilterIndex left visible. The `, void()` discards Open's bool,
  // so the lambda returns nothing whether or not a row is found.
  connect(m_indexFilter, &QLineEdit::returnPressed, this, [this] {
    for (int row = 0; row < m_index->count(); ++row)
      if (!m_index->item(row)->isHidden())
        return Open(m_index->item(row)->data(kTargetRole).toString()), void();
  });
  connect(m_results, &QListWidget::itemActivated, this,
          [openItem](QListWidgetItem* item) { openItem(item->data(kTargetRole)); });
  connect(m_results, &QListWidget::itemClicked, this,
          [openItem](QListWidgetItem* item) { openItem(item->data(kTargetRole)); });
  connect(searchButton, &QPushButton::clicked, this, [this] { Search(m_searchText->text()); });
  connect(m_searchText, &QLineEdit::returnPressed, this, [this] { Search(m_searchText->text()); });

  // Has to come last, since it adds rows to the tree and index list created above.
  LoadCatalogues();
}

HelpWindow::~HelpWindow() = default;

// The contents are read first because their order decides the order of m_pages, and with it the
// order of the search results.
void HelpWindow::LoadCatalogues() {
  const std::string dir = m_dir + "/";
  m_contexts = ParseContexts(ReadSmallFile(dir + "contexts.txt"));
  const std::vector<ContentsEntry> contents = ParseContents(ReadSmallFile(dir + "contents.txt"));

  // Pages in contents order, then any other page of the folder by name.
  std::vector<QString> files;
  // Several entries may point into one page: "a.html#x" and "a.html#y" add "a.html" once.
  std::set<QString> seen;
  for (const ContentsEntry& entry : contents) {
    const QString file = PageOf(FromUtf8(entry.target));
    if (seen.insert(file).second) files.push_back(file);
  }
  const QStringList others =
      QDir(FromUtf8(m_dir)).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  for (const QString& file : others)
    if (seen.insert(file).second) files.push_back(file);
  for (const QString& file : files) {
    // Counts pages actually loaded, so missing files use up none of the limit. A page beyond it is
    // not searched but still opens, as Open looks at the folder and not at m_pages.
    if (static_cast<int>(m_pages.size()) >= kPageCountLimit) break;
    if (!PageExists(file)) continue;
    // Of a page longer than kPageLimit only the beginning is searched.
    const std::string bytes = ReadSmallFile(dir + file.toStdString(), kPageLimit);
    const QString html = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Lower-cased once here, to match the lower-cased query in Search without converting the pages
    // again.
    m_pages.push_back(
        {file, TitleOf(html, file), QTextDocumentFragment::fromHtml(html).toPlainText().toLower()});
  }

  // The tree: each entry under the nearest shallower one before it.
  std::vector<QTreeWidgetItem*> parents;
  for (const ContentsEntry& entry : contents) {
    // After an entry of depth d, `parents` holds d + 1 items, the last being that entry. For
    // depths 0, 1, 1 the third entry cuts the list back to one item and so lands under the first,
    // beside the second. ParseContents lets a depth grow by one at most, so resize never adds a
    // null parent.
    parents.resize(static_cast<std::size_t>(entry.depth));
    auto* item =
        parents.empty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.back());
    item->setText(0, FromUtf8(entry.title));
    item->setData(0, kTargetRole, FromUtf8(entry.target));
    parents.push_back(item);
  }
  // Without a usable contents file the tree becomes a flat list of the loaded pages.
  if (contents.empty())
    for (const Page& page : m_pages) {
      auto* item = new QTreeWidgetItem(m_contents);
      item->setText(0, page.title);
      item->setData(0, kTargetRole, page.file);
    }
  m_contents->expandToDepth(0);

  // Alphabetical regardless of case, as a reader looks words up.
  std::vector<KeywordEntry> keywords = ParseKeywords(ReadSmallFile(dir + "keywords.txt"));
  // A stable sort keeps entries with the same keyword in file order.
  std::stable_sort(
      keywords.begin(), keywords.end(), [](const KeywordEntry& a, const KeywordEntry& b) {
        return FromUtf8(a.keyword).compare(FromUtf8(b.keyword), Qt::CaseInsensitive) < 0;
      });
  for (const KeywordEntry& entry : keywords) {
    auto* item = new QListWidgetItem(FromUtf8(entry.keyword), m_index);
    item->setData(kTargetRole, FromUtf8(entry.target));
  }
}

bool HelpWindow::PageExists(const QString& file) const {
  // The name is checked before it is joined to the folder path, so a rejected name never reaches
  // the file system.
  if (!IsSafeTarget(file.toStdString())) return false;
  return QFileInfo(FromUtf8(m_dir) + QLatin1Char('/') + file).isFile();
}

bool HelpWindow::Open(const QString& target) {
  const QString file = PageOf(target);
  if (!PageExists(file)) return false;
  QUrl url =
      QUrl::fromLocalFile(QFileInfo(FromUtf8(m_dir) + QLatin1Char('/') + file).absoluteFilePath());
  // Takes everything after the first '#', the counterpart of PageOf.
  const QString anchor = target.section(QLatin1Char('#'), 1);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  m_browser->setSource(url);
  ShowAndRaise();
  return true;
}

QString HelpWindow::CurrentTarget() const {
  const QUrl source = m_browser->source();
  if (source.isEmpty()) return {};
  QString target = QFileInfo(source.toLocalFile()).fileName();
  if (source.hasFragment()) target += QLatin1Char('#') + source.fragment();
  return target;
}

void HelpWindow::FollowLink(const QUrl& url) {
  // Links lead only to pages of the help folder; a link elsewhere is ignored.
  if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
    // A bare "#anchor" link only scrolls: the source stays the same, so CurrentTarget does not
    // change.
    m_browser->scrollToAnchor(url.fragment());
    return;
  }
  // Web and mail links end here, having a scheme other than file.
  if (!url.isLocalFile() && !url.isRelative()) return;
  // On /help/index.html the link "a.html" becomes /help/a.html.
  const QUrl resolved = m_browser->source().resolved(url);
  const QFileInfo info(resolved.toLocalFile());
  // The page must lie directly in the help folder; a subfolder counts as elsewhere. cleanPath
  // removes a trailing slash, so a folder given as "help/" still compares equal.
  if (QDir::cleanPath(info.absolutePath()) !=
      QDir::cleanPath(QFileInfo(FromUtf8(m_dir)).absoluteFilePath()))
    return;
  // Passes on only file name and anchor, because Open puts the folder in front again and checks
  // that the page exists.
  Open(resolved.hasFragment() ? info.fileName() + QLatin1Char('#') + resolved.fragment()
                              : info.fileName());
}

void HelpWindow::ShowAndRaise() {
  // Asked from a modal dialog, the help would be blocked by it (no scrolling, no closing):
  // it becomes modal itself until it is closed.
  const Qt::WindowModality modality =
      QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != this
          ? Qt::ApplicationModal
          : Qt::NonModal;
  if (modality != windowModality()) {
    // Qt ignores a change of modality while a window is visible, so it is hidden first and shown
    // again below.
    hide();
    setWindowModality(modality);
  }
  show();
  raise();
  activateWindow();
}

// Last resort of the other Show methods. It must not call them in turn: if index.html is missing
// too, the built-in message ends the chain.
void HelpWindow::ShowContents() {
  if (Open(QString::fromLatin1(kContentsPage))) return;
  m_browser->setHtml(QStringLiteral("<p>The help pages are not installed.</p>"));
  ShowAndRaise();
}

void HelpWindow::ShowContext(std::uint32_t context) {
  const auto found = m_contexts.find(context);
  // An unknown number and a known one whose page cannot be opened both fall through to the
  // contents.
  if (found != m_contexts.end() && Open(FromUtf8(found->second))) return;
  ShowContents();
}

void HelpWindow::ShowLegend() {
  if (!Open(QString::fromLatin1(kLegendPage))) ShowContents();
}

QStringList HelpWindow::Search(const QString& query) {
  // Splitting on runs of white space and skipping empty parts means that extra blanks in the query
  // do not matter.
  const QStringList words =
      query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QStringList found;
  m_results->clear();
  // A blank query leaves the list empty, without the "No page" row.
  if (words.isEmpty()) return found;
  for (const Page& page : m_pages) {
    bool all = true;
    // Words match anywhere in the text, so "art" also finds "chart"; their order and distance do
    // not count.
    for (const QString& word : words) all = all && page.text.contains(word);
    if (!all) continue;
    found << page.file;
    auto* item = new QListWidgetItem(page.title, m_results);
    item->setData(kTargetRole, page.file);
  }
  if (found.isEmpty()) {
    auto* item = new QListWidgetItem(QStringLiteral("No page holds these words."), m_results);
    // Without flags the row can be neither selected nor activated. It is not part of the returned
    // list either.
    item->setFlags(Qt::NoItemFlags);
  }
  return found;
}

int HelpWindow::FilterIndex(const QString& prefix) {
  int shown = 0;
  for (int row = 0; row < m_index->count(); ++row) {
    QListWidgetItem* item = m_index->item(row);
    // An empty prefix matches every keyword, so clearing the field brings all rows back. Rows are
    // hidden, not removed, which keeps their targets and order.
    const bool match = item->text().startsWith(prefix.trimmed(), Qt::CaseInsensitive);
    item->setHidden(!match);
    shown += match ? 1 : 0;
  }
  return shown;
}

}  // namespace platform::qt
