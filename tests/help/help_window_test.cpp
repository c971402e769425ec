// The help window on the shipped pages and on a damaged help folder.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <string>

#include "platform/help.h"
#include "platform/qt/help_window.h"
#include "temp_folder.h"

namespace {

// The macro has to expand to a string literal, as it is joined to the rest of the path by literal
// concatenation.
const std::string kHelpDir = PELMAR_TEST_BINARY_DIR "/data/help";

// Binary mode keeps the junk bytes and newlines as given on every platform. The stream closes on
// return, so the file is complete before a window reads it.
void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and each slot builds its own window, so
// history, filter and search results do not carry over from one to the next.
class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds this table by the _data suffix and runs the slot of the same name once per row.
  // The column names and types must agree with the QFETCH lines there.
  void CommandAndDialogTopicsOpenTheirPlace_data() {
    QTest::addColumn<uint>("context");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("word");  // a word the page must show
    QTest::newRow("Zoom In") << uint(platform::kCommandHelpBase + 32771) << "map_window.html#zoomin"
                             << "halves";
    QTest::newRow("Holding") << uint(platform::kCommandHelpBase + 32821) << "plate.html#holding"
                             << "holding";
    // This topic is given as a whole number, not as a base plus a command id.
    QTest::newRow("Tech Support") << uint(0x1802B) << "support.html"
                                  << "report";
    QTest::newRow("Projection dialog")
        << uint(platform::kDialogHelpBase + 102) << "maps.html#projection"
        << "Gnomonic";
    QTest::newRow("Load options") << uint(platform::kDialogHelpBase + 114) << "scenery.html#options"
                                  << "Calculate ID";
    // A number without a topic, here and in the row for zero, leads to the start page and not to
    // an error.
    QTest::newRow("Unknown command") << uint(platform::kCommandHelpBase + 1) << "index.html"
                                     << "Pelmar";
    QTest::newRow("Zero") << uint(0) << "index.html"
                          << "Pelmar";
  }
  // The window starts hidden and the request for a topic is what shows it, so visibility is
  // checked on both sides of the call.
  void CommandAndDialogTopicsOpenTheirPlace() {
    QFETCH(uint, context);
    QFETCH(QString, target);
    QFETCH(QString, word);
    platform::qt::HelpWindow help(kHelpDir);
    QVERIFY(!help.isVisible());
    help.ShowContext(context);
    QVERIFY(help.isVisible());
    QCOMPARE(help.CurrentTarget(), target);
    // The target alone would not prove that the page was loaded, so a word of its text is looked
    // up as well.
    QVERIFY2(help.Browser()->toPlainText().contains(word, Qt::CaseInsensitive), qPrintable(word));
  }

  // Callers reach the window through platform::Help(), so this goes the same way instead of
  // calling the window directly.
  void InstalledAsTheProgramsHelp() {
    platform::qt::HelpWindow help(kHelpDir);
    platform::SetHelp(&help);
    platform::Help().ShowLegend();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("legend.html"));
    platform::Help().ShowContents();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("index.html"));
    // The window is a local object; the registration has to be withdrawn before it is destroyed at
    // the end of the slot.
    platform::SetHelp(nullptr);
  }

  // Escape closes the window wherever the focus is in it; the next topic opens it again.
  void EscapeClosesTheWindow() {
    platform::qt::HelpWindow help(kHelpDir);
    help.ShowContents();
    help.activateWindow();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(&help));
    // With the focus on the text browser the key arrives at a child widget, which is the case
    // where the window itself does not get it first.
    help.Browser()->setFocus();
    QTest::keyClick(help.Browser(), Qt::Key_Escape);
    QVERIFY(!help.isVisible());
    help.ShowLegend();
    QVERIFY(help.isVisible());
  }

  // Help asked from a modal dialog must not be blocked by it; from no dialog it blocks nothing.
  void UsableFromAModalDialog() {
    // exec() blocks until the dialog ends, so the help is asked for from a zero timer, which fires
    // once the dialog's own event loop is running.
    platform::qt::HelpWindow help(kHelpDir);
    QDialog dialog;
    bool reached = false;
    QTimer::singleShot(0, &dialog, [&] {
      help.ShowContents();
      QVERIFY(QTest::qWaitForWindowExposed(&help));
      // The help window must be the active modal widget itself, as the open dialog would otherwise
      // keep input from it. The result goes into a flag because a failed QVERIFY in the lambda
      // returns only from the lambda; the slot checks the flag after exec().
      reached = QApplication::activeModalWidget() == &help;
      // The help closes first, then reject() ends the dialog's loop and lets exec() return.
      help.close();
      dialog.reject();
    });
    dialog.exec();
    QVERIFY(reached);
    // The same window is shown again with no dialog open, so the modality has to be chosen anew at
    // each showing and not kept from the last one.
    help.ShowContents();
    QCOMPARE(help.windowModality(), Qt::NonModal);
  }

  // The items are addressed by position, so reordering the first entries of the shipped contents
  // file means changing this test too.
  void ContentsTreeFollowsTheContentsFile() {
    platform::qt::HelpWindow help(kHelpDir);
    QTreeWidget* tree = help.ContentsTree();
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Welcome to Pelmar"));
    // "Getting started" holds "Loading scenery files", which holds its sections.
    QTreeWidgetItem* started = tree->topLevelItem(1);
    QCOMPARE(started->text(0), QStringLiteral("Getting started"));
    QCOMPARE(started->child(0)->text(0), QStringLiteral("Loading scenery files"));
    // At least three children also ensures that the second one, fetched next, exists.
    QVERIFY(started->child(0)->childCount() >= 3);
    // Clicking an entry opens its place.
    QTreeWidgetItem* options = started->child(0)->child(1);
    QCOMPARE(options->text(0), QStringLiteral("File Load Options"));
    // Emitting the signal stands in for a mouse click and needs no item coordinates or visible
    // tree.
    emit tree->itemClicked(options, 0);
    QCOMPARE(help.CurrentTarget(), QStringLiteral("scenery.html#options"));
  }

  // Search both returns the matching pages and fills the result list, and the two are compared.
  // They differ when nothing matches: the returned list is empty while the widget holds one line
  // of notice.
  void SearchFindsEveryPageWithAllWords() {
    platform::qt::HelpWindow help(kHelpDir);
    // The words are matched without regard to case and each on its own, so a page needs both but
    // not as one phrase.
    const QStringList holding = help.Search(QStringLiteral("HOLDING pattern"));
    QVERIFY(holding.contains(QStringLiteral("plate.html")));
    QVERIFY(!holding.contains(QStringLiteral("gps.html")));
    QCOMPARE(help.SearchResults()->count(), holding.size());
    // Every word must be on the page: these two never meet.
    QVERIFY(help.Search(QStringLiteral("strella xyzzy")).isEmpty());
    QCOMPARE(help.SearchResults()->count(), 1);  // the "nothing found" line
    // The notice is disabled so that it cannot be chosen like a page.
    QVERIFY(!(help.SearchResults()->item(0)->flags() & Qt::ItemIsEnabled));
    // Blanks hold no word to look for; that must give no page, not every page.
    QVERIFY(help.Search(QStringLiteral("   ")).isEmpty());
    // Choosing a result opens it.
    help.Search(QStringLiteral("Strella"));
    QVERIFY(help.SearchResults()->count() >= 1);
    emit help.SearchResults()->itemClicked(help.SearchResults()->item(0));
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("Strella")));
  }

  // FilterIndex returns how many keywords match the typed prefix, and an empty prefix brings back
  // the full list.
  void IndexNarrowsByPrefix() {
    platform::qt::HelpWindow help(kHelpDir);
    const int all = help.IndexList()->count();
    QVERIFY(all > 20);
    const int zoom = help.FilterIndex(QStringLiteral("zoom"));
    QCOMPARE(zoom, 2);  // "zoom" and "Zoom To"
    QCOMPARE(help.FilterIndex(QStringLiteral("qqq")), 0);
    // Clearing the filter comes before the loop, which walks the rows of the whole list.
    QCOMPARE(help.FilterIndex(QString()), all);
    // Alphabetical without regard to case.
    for (int row = 1; row < all; ++row)
      QVERIFY2(help.IndexList()->item(row - 1)->text().compare(help.IndexList()->item(row)->text(),
                                                               Qt::CaseInsensitive) <= 0,
               qPrintable(help.IndexList()->item(row)->text()));
  }

  // The history becomes index, GPS, legend. Two steps back reach the index, where no earlier entry
  // may exist: the empty browser before the first page must not count as one.
  void BackAndForwardRetraceThePages() {
    platform::qt::HelpWindow help(kHelpDir);
    help.ShowContents();
    help.ShowContext(platform::kCommandHelpBase + 32806);  // GPS
    help.ShowLegend();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("legend.html"));
    help.Browser()->backward();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("gps.html"));
    help.Browser()->backward();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("index.html"));
    QVERIFY(!help.Browser()->isBackwardAvailable());
    help.Browser()->forward();
    QCOMPARE(help.CurrentTarget(), QStringLiteral("gps.html"));
  }

  // A good link moves the window first, so that the refused ones have a place to stay at other
  // than the start page.
  void LinksStayInsideTheHelpFolder() {
    platform::qt::HelpWindow help(kHelpDir);
    help.ShowContents();
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("flight_plan.html#autoroute")));
    QCOMPARE(help.CurrentTarget(), QStringLiteral("flight_plan.html#autoroute"));
    // These three climb out of the folder, leave for the web and name a page that does not exist.
    // One check after them is enough, since a move by any of them would show.
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("../../etc/passwd")));
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("http://example.invalid/x.html")));
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("missing.html")));
    QCOMPARE(help.CurrentTarget(), QStringLiteral("flight_plan.html#autoroute"));
    // Open reports the refusal by its result, where a clicked link is just ignored.
    QVERIFY(!help.Open(QStringLiteral("../index.html")));
  }

  void DamagedHelpFolderFallsBackToContents() {
    // Declared before the window, so the folder is destroyed after it.
    test_support::TempFolder folder;
    const std::string dir = folder.Path().string();
    std::string junk;
    for (int i = 0; i < 3000; ++i) junk.push_back(static_cast<char>((i * 37) % 256));
    // The first line is well formed but its page is missing, the second leaves the folder; both
    // numbers must end at the start page. The newline after the junk closes its last line, so that
    // the good line behind it is still read.
    Write(dir + "/contexts.txt",
          "0x10001 missing.html\n0x10002 ../outside.html\n" + junk + "\n0x10003 page.html#b\n");
    Write(dir + "/contents.txt", junk);
    // Bars without a keyword or a target come first, then bytes with no sense at all; neither may
    // yield an index entry.
    Write(dir + "/keywords.txt", "|\n| |\n" + junk);
    Write(dir + "/index.html",
          "<html><head><title>Start</title></head><body><p>start page</p></body></html>");
    Write(dir + "/page.html",
          "<html><head><title>Other</title></head><body><a name=\"b\"></a>other</body></html>");
    platform::qt::HelpWindow help(dir);
    // Without a usable contents file the tree lists the pages by their titles.
    QCOMPARE(help.ContentsTree()->topLevelItemCount(), 2);
    QCOMPARE(help.IndexList()->count(), 0);
    help.ShowContext(0x10001);
    QCOMPARE(help.CurrentTarget(), QStringLiteral("index.html"));
    help.ShowContext(0x10002);
    QCOMPARE(help.CurrentTarget(), QStringLiteral("index.html"));
    help.ShowContext(0x10003);
    QCOMPARE(help.CurrentTarget(), QStringLiteral("page.html#b"));
    help.ShowLegend();  // no legend page here
    QCOMPARE(help.CurrentTarget(), QStringLiteral("index.html"));
  }

  // Without any page on disk the window still opens and shows a notice of its own, so a request
  // for help does get an answer.
  void MissingHelpFolderStillOpensAWindow() {
    platform::qt::HelpWindow help("/nonexistent/pelmar/help");
    help.ShowContext(platform::kCommandHelpBase + 32771);
    QVERIFY(help.isVisible());
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("not installed")));
    QCOMPARE(help.ContentsTree()->topLevelItemCount(), 0);
  }
};

// Supplies main() with a QApplication, which the widgets need before the first one is created. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
