// The main window over the real widgets: its placement and bars across two starts, and
// start-up from damaged profiles.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

#include "app_session.h"
#include "menu_items.h"
#include "platform/qt/help_window.h"
#include "prefs/profile.h"
#include "resources/resource_ids.h"

using app_test::Session;
using app_test::Popup;
using app_test::ShownItem;

namespace {



}  // namespace

class MainWindowGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before every test function and data row. The pattern "." matches any
  // non-empty message, so a single Qt warning fails the test.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void firstRunPlacementAndItsRestore() {
    test_support::TempFolder folder;
    {
      Session first(folder);
      QVERIFY(first.Start());
      app::CMainFrame& frame = first.Frame();
      QCOMPARE(frame.pos(), QPoint(10, 10));
      QCOMPARE(frame.size(), QSize(490, 390));
      QVERIFY(!frame.isMaximized());
      QVERIFY(frame.ToolBar().isVisible());
      QVERIFY(frame.StatusBar().isVisible());
      QCOMPARE(frame.StatusText(0), QStringLiteral("Ready"));
      // Moved and resized by the user, then closed.
      frame.move(40, 60);
      frame.resize(700, 500);
      // The window system may apply a move only after events have run, so the position is polled.
      // Leaving the block earlier could save the old place.
      QTRY_COMPARE(frame.pos(), QPoint(40, 60));
    }
    const prefs::Profile written(folder.File("PELMAR.INI"));
    // The key holds left, top, right and bottom rather than a width and height: 40 + 700 = 740 and
    // 60 + 500 = 560.
    QCOMPARE(written.GetString("Profile", "size", ""), std::string("40 60 740 560"));
    QCOMPARE(written.GetInt("Profile", "maximized", -1), 0);
    // A visible bar is stored as 5 and a hidden one as 0. The default of -1 tells a missing key
    // from either.
    QCOMPARE(written.GetInt("Profile", "tool", -1), 5);
    QCOMPARE(written.GetInt("Profile", "status", -1), 5);
    Session second(folder);
    QVERIFY(second.Start());
    QCOMPARE(second.Frame().pos(), QPoint(40, 60));
    QCOMPARE(second.Frame().size(), QSize(700, 500));
  }

  // Help open at File Exit goes with the main window, or the program would not end.
  void closingTheMainWindowClosesTheHelp() {
    test_support::TempFolder folder;
    Session session(folder);
    QVERIFY(session.Start());
    platform::qt::HelpWindow help(app_test::DataDir() + "/help");
    // Replaces the session's own help object with a real window, so that closing the frame acts on
    // a widget whose visibility can be checked.
    platform::SetHelp(&help);
    platform::Help().ShowContents();
    QVERIFY(help.isVisible());
    session.Frame().close();
    // The result is taken before the help pointer is put back and checked only afterwards. QVERIFY
    // returns from the function on failure, which would otherwise skip the restore, and the local
    // help window is destroyed before the session because it was declared later.
    const bool stillShown = help.isVisible();
    platform::SetHelp(&session.help);
    QVERIFY(!stillShown);
  }

  void maximizedRestoreKeepsTheNormalRectangle() {
    test_support::TempFolder folder;
    {
      Session first(folder, "[Profile]\nsize=30 40 630 440\nmaximized=1\n");
      QVERIFY(first.Start());
      QTRY_VERIFY(first.Frame().isMaximized());
    }
    const prefs::Profile written(folder.File("PELMAR.INI"));
    QCOMPARE(written.GetInt("Profile", "maximized", -1), 1);
    // The saved rectangle is still the normal one, not the maximized geometry. The second start
    // proves it by leaving the maximized state: 630 - 30 by 440 - 40 gives 600 x 400 at (30, 40).
    QCOMPARE(written.GetString("Profile", "size", ""), std::string("30 40 630 440"));
    Session second(folder);
    QVERIFY(second.Start());
    QTRY_VERIFY(second.Frame().isMaximized());
    second.Frame().showNormal();
    QTRY_COMPARE(second.Frame().pos(), QPoint(30, 40));
    QCOMPARE(second.Frame().size(), QSize(600, 400));
  }

  // Closing while minimized, also from the maximized state, writes "maximized" 0 and keeps
  // the normal rectangle.
  void closingMinimized_data() {
    QTest::addColumn<int>("maximized");
    QTest::newRow("from normal") << 0;
    QTest::newRow("from maximized") << 1;
  }
  void closingMinimized() {
    QFETCH(int, maximized);
    test_support::TempFolder folder;
    {
      Session session(folder, QByteArray("[Profile]\nsize=30 40 630 440\nmaximized=") +
                                  QByteArray::number(maximized) + "\n");
      QVERIFY(session.Start());
      session.Frame().showMinimized();
      QTRY_VERIFY(session.Frame().isMinimized());
    }
    const prefs::Profile written(folder.File("PELMAR.INI"));
    // Both rows expect 0, including the one whose profile started with maximized=1.
    QCOMPARE(written.GetInt("Profile", "maximized", -1), 0);
    QCOMPARE(written.GetString("Profile", "size", ""), std::string("30 40 630 440"));
  }

  // Both bars hidden through their menu items stay hidden, with the items unchecked, on the
  // next start; the other bar's state is not disturbed by the first's.
  void hiddenBarsPersist_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("key");
    // QtTest checks at run time that a value's type is exactly the column's, hence the explicit
    // int.
    QTest::newRow("status bar") << int{resources::kViewStatusBar} << QStringLiteral("status");
    QTest::newRow("tool bar") << int{resources::kViewToolbar} << QStringLiteral("tool");
  }
  void hiddenBarsPersist() {
    QFETCH(int, command);
    QFETCH(QString, key);
    const bool status = command == resources::kViewStatusBar;
    test_support::TempFolder folder;
    {
      Session first(folder);
      QVERIFY(first.Start());
      QAction* item = ShownItem(first.Frame(), QStringLiteral("&View"), command);
      QVERIFY(item != nullptr);
      QVERIFY(item->isChecked());
      item->trigger();
      // The two bars have different widget types, so one branch is cast to the common base to give
      // the conditional a single type.
      QWidget& bar =
          status ? static_cast<QWidget&>(first.Frame().StatusBar()) : first.Frame().ToolBar();
      QVERIFY(!bar.isVisible());
      QVERIFY(!ShownItem(first.Frame(), QStringLiteral("&View"), command)->isChecked());
    }
    const prefs::Profile written(folder.File("PELMAR.INI"));
    QCOMPARE(written.GetInt("Profile", key.toStdString(), -1), 0);
    // The bar that was not touched must still be saved as shown.
    QCOMPARE(written.GetInt("Profile", status ? "tool" : "status", -1), 5);
    Session second(folder);
    QVERIFY(second.Start());
    QCOMPARE(second.Frame().StatusBar().isVisible(), !status);
    QCOMPARE(second.Frame().ToolBar().isVisible(), status);
    QAction* item = ShownItem(second.Frame(), QStringLiteral("&View"), command);
    QVERIFY(!item->isChecked());
    // Unchecked but enabled, so the user can bring the bar back.
    QVERIFY(item->isEnabled());
  }

  // Whatever the profile holds, the program starts with a main window of a usable size on
  // the screen, and the lines it does not understand survive its own writes.
  void damagedProfileStartsSanely_data() {
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QRect>("expected");  // empty: anywhere usable on the screen
    // QByteArrayLiteral keeps the embedded zero bytes. Building the array from a plain C string
    // would stop at the first one, which here is the very first byte.
    QTest::newRow("binary bytes") << QByteArrayLiteral(
                                         "\x00\xff\xfe[Profile]\x00size=\x01\x02\n\xff\xff\xff\n[")
                                  << QRect(10, 10, 490, 390);
    // The right edge minus the left is 4294967295, which does not fit a 32-bit int, so the default
    // rectangle is expected.
    QTest::newRow("absurd numbers") << QByteArray(
                                           "[Profile]\nsize=-2147483648 -2147483648 2147483647 "
                                           "2147483647\nmaximized=99999999999\n"
                                           "tool=-7\nstatus=12abc\n")
                                    << QRect(10, 10, 490, 390);
    QTest::newRow("not numbers") << QByteArray("[Profile]\nsize=left top right bottom\n")
                                 << QRect(10, 10, 490, 390);
    // A rectangle with a sensible size but no place on the screen keeps its size and only moves to
    // (10, 10): 9600 - 9000 by 9400 - 9000 is 600 x 400. The next row works the same way, with
    // -2700 + 3000 = 300 for the height.
    QTest::newRow("off every screen")
        << QByteArray("[Profile]\nsize=9000 9000 9600 9400\n") << QRect(10, 10, 600, 400);
    QTest::newRow("above the screen")
        << QByteArray("[Profile]\nsize=100 -3000 700 -2700\n") << QRect(10, 10, 600, 300);
    QTest::newRow("huge file line")
        << (QByteArray("[Profile]\nsize=") + QByteArray(200000, '9') + "\n")
        << QRect(10, 10, 490, 390);
  }
  void damagedProfileStartsSanely() {
    QFETCH(QByteArray, profile);
    QFETCH(QRect, expected);
    test_support::TempFolder folder;
    // Placed ahead of the damaged text, so its own section header and line are intact when the
    // profile is read.
    const QByteArray foreign("[Someone Else]\nkeep=this line\n");
    {
      Session session(folder, foreign + profile);
      QVERIFY(session.Start());
      app::CMainFrame& frame = session.Frame();
      // The rectangle is compared only for a window that is not maximized, since a maximized one
      // takes its geometry from the screen. The overlap check below applies to both.
      if (!frame.isMaximized()) QCOMPARE(QRect(frame.pos(), frame.size()), expected);
      const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
      QVERIFY(screen.intersects(frame.frameGeometry()));
      // Damage is absorbed silently: no message may reach the user.
      QVERIFY(session.prompts.messages.empty());
    }
    const QByteArray written = app_test::ReadFile(folder.File("PELMAR.INI"));
    QVERIFY2(written.contains("[Someone Else]") && written.contains("keep=this line"),
             written.constData());
    const prefs::Profile reread(folder.File("PELMAR.INI"));
    QCOMPARE(reread.GetString("Someone Else", "keep", ""), std::string("this line"));
    // What the program wrote reads back as a sane start.
    Session again(folder);
    QVERIFY(again.Start());
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(
        again.Frame().frameGeometry()));
  }

  // A profile that cannot be written says so as the program closes, naming the file and the
  // reason, and what was there before stays as it was.
  void unsavableProfileIsReported_data() {
    QTest::addColumn<bool>("fullDisk");  // else a folder stands where the profile should be
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder given as the profile") << false << QStringLiteral("Is a directory");
    // A file-size limit of zero fails the write as a full disk does (with EFBIG).
    QTest::newRow("full disk") << true << QStringLiteral("File too large");
  }
  void unsavableProfileIsReported() {
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    test_support::TempFolder folder;
    const std::string path = folder.File("PELMAR.INI");
    const QByteArray old("[Profile]\nsize=30 40 630 440\n");
    if (!fullDisk) QVERIFY(QDir().mkdir(QString::fromStdString(path)));
    Session session(folder, fullDisk ? old : QByteArray());
    QVERIFY(session.Start());
    session.Frame().move(50, 70);  // a change the profile must take
    QTRY_COMPARE(session.Frame().pos(), QPoint(50, 70));
    QVERIFY(session.prompts.messages.empty());
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    if (fullDisk) {
      rlimit none = saved;
      none.rlim_cur = 0;
      QCOMPARE(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    session.Stop();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    QCOMPARE(session.prompts.messages,
             std::vector<std::string>{"Cannot save the settings to " + path + ": " +
                                      reason.toStdString()});
    if (fullDisk) {
      QCOMPARE(app_test::ReadFile(path), old);
    } else {
      QVERIFY(QFileInfo(QString::fromStdString(path)).isDir());
    }
    QCOMPARE(QDir(QString::fromStdString(folder.Path().string())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 1);
  }

  // Start-up with "Last Set": a relative [Last] Map (the default "usa.map" among them) is a
  // bundled map, and a last map that fails to open does not make the next map opened skip
  // its Projection dialog.
  void lastSetOpensTheLastMap_data() {
    QTest::addColumn<QByteArray>("lastMap");  // empty: no [Last] Map key
    QTest::addColumn<bool>("opens");
    QTest::newRow("default") << QByteArray() << true;
    QTest::newRow("relative name") << QByteArray("usa.map") << true;
    QTest::newRow("missing file") << QByteArray("/no/such/folder/gone.map") << false;
  }
  void lastSetOpensTheLastMap() {
    QFETCH(QByteArray, lastMap);
    QFETCH(bool, opens);
    test_support::TempFolder folder;
    // Started elsewhere than the bundled maps, as from a desktop entry.
    const QString startedIn = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(folder.Path().string())));
    QByteArray profile(
        "[Defaults]\ncount=1\ndefault1=*Last Set*\n[*Last Set*]\nfiles=1\n"
        "file1=C:\\fltsim5\\scenery\\chicago.bgl\n[Last]\nProjection=2 8 0 0 0\n");
    if (!lastMap.isEmpty()) profile += "Map=" + lastMap + "\n";
    Session session(folder, profile);
    app_test::WhenModalOpens([](QDialog* dialog) {
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Las&t Set")) button->click();
    });
    const bool started = session.Start(true);
    QDir::setCurrent(startedIn);
    QVERIFY(started);
    QVERIFY(session.App().Database().airportCount > 0);
    QVERIFY(!session.App().OpenedWithLastSet());
    QCOMPARE(session.App().MapDocuments().size(), std::size_t{opens ? 1u : 0u});
    QCOMPARE(session.prompts.messages.size(), std::size_t{opens ? 0u : 1u});
    if (opens) {
      QCOMPARE(session.App().MapDocuments().front()->m_doc.PathName(),
               QFileInfo(QString::fromStdString(app_test::UsaMap())).canonicalFilePath().toStdString());
    }
    // The next map asks for its projection.
    bool asked = false;
    app_test::WhenModalOpens([&asked](QDialog* dialog) {
      asked = dialog->windowTitle() == QStringLiteral("Projection");
      dialog->accept();
    });
    QVERIFY(session.App().OpenMapFile(app_test::UsaMap()) != nullptr);
    QVERIFY(asked);
  }

  // The scenery drive points at a folder that is gone: the data-file dialog still opens, and
  // cancelling it leaves an empty main window.
  void driveMappedToAMissingFolder() {
    test_support::TempFolder folder;
    const std::string missing = folder.File("gone");
    Session session(folder,
                    QByteArray("[Drives]\nC=") + QByteArray::fromStdString(missing) +
                        "\n[Defaults]\ncount=1\ndefault1=*Last Set*\n[*Last Set*]\nfiles=1\n"
                        "file1=C:\\fltsim5\\scenery\\chicago.bgl\n");
    QString title;
    app_test::WhenModalOpens([&title](QDialog* dialog) {
      title = dialog->windowTitle();
      dialog->reject();
    });
    QVERIFY(session.Start(true));
    QCOMPARE(title, QStringLiteral("Open Flight Simulator Data Files"));
    QVERIFY(session.App().Database().airportCount == 0);
    QCOMPARE(session.ChildCount(), 0);
    QVERIFY(!session.App().OpenedWithLastSet());
    QCOMPARE(session.Frame().MenuId(), int{resources::kMenuMain});
  }
};

QTEST_MAIN(MainWindowGuiTest)
#include "main_window_gui_test.moc"
