// What happens before the main window: the hand-over of a second start's files to the running
// program, and the interface font.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QtTest>
#include <atomic>
#include <thread>

#include "app/interface_font.h"
#include "app/single_instance.h"
#include "app_session.h"
#include "resources/resource_ids.h"
#include "temp_folder.h"
#include "version/about_text.h"
#include "version/version.h"

class StartupGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void handOverMessageRoundTrips() {
    const QStringList paths = {QStringLiteral("/home/u/usa.map"), QStringLiteral("/tmp/a b/ø.fp")};
    bool complete = false;
    QCOMPARE(app::DecodeHandOver(app::EncodeHandOver(paths), complete), paths);
    QVERIFY(complete);
    // No files at all is still a whole message: the running program just comes forward.
    QVERIFY(app::DecodeHandOver(app::EncodeHandOver({}), complete).isEmpty());
    QVERIFY(complete);
    // A message cut short gives nothing yet, not the paths read so far.
    QVERIFY(app::DecodeHandOver(QByteArrayLiteral("/a.map\n/b.f"), complete).isEmpty());
    QVERIFY(!complete);
    QVERIFY(app::DecodeHandOver(QByteArrayLiteral("/a.map\n"), complete).isEmpty());
    QVERIFY(!complete);
    // A name holding a newline would arrive as two files: it is left out.
    QCOMPARE(app::DecodeHandOver(app::EncodeHandOver({QStringLiteral("/x\n/y"), QStringLiteral("/z")}),
                                 complete),
             QStringList{QStringLiteral("/z")});
  }

  void socketFollowsTheProfileAndTheRuntimeFolder() {
    test_support::TempFolder runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const QString a = app::InstanceSocketPath(QStringLiteral("/home/u/.config/pelmar/PELMAR.INI"));
    QVERIFY(a.startsWith(QString::fromStdString(runtime.Path().string()) + QStringLiteral("/pelmar-")));
    QCOMPARE(app::InstanceSocketPath(QStringLiteral("/home/u/.config/pelmar/PELMAR.INI")), a);
    // Another profile (--settings) is another program.
    QVERIFY(app::InstanceSocketPath(QStringLiteral("/tmp/test.ini")) != a);
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(app::InstanceSocketPath(QStringLiteral("/tmp/test.ini")).isEmpty());
  }

  void secondStartHandsItsFilesToTheFirst() {
    test_support::TempFolder runtime;
    const QString socket = QString::fromStdString(runtime.File("pelmar-test"));
    // Nobody listens yet: the second start must run as the program itself.
    QVERIFY(!app::HandOverFiles(socket, {QStringLiteral("x.map")}));

    app::CInstanceServer server;
    QStringList received;
    int deliveries = 0;
    server.onFiles = [&](const QStringList& files) {
      received = files;
      ++deliveries;
    };
    QVERIFY(server.Listen(socket));
    // A second server on the same socket finds it taken by a live program.
    app::CInstanceServer rival;
    QVERIFY(!rival.Listen(socket));

    // The client blocks until the answer; the server answers from this thread's event loop.
    std::atomic<int> result{-1};
    const QString relative = QStringLiteral("plans/route.fp");
    std::thread client([&] { result = app::HandOverFiles(socket, {QStringLiteral("/data/usa.map"), relative}); });
    QTRY_VERIFY_WITH_TIMEOUT(result != -1, 10000);
    client.join();
    QCOMPARE(result.load(), 1);
    QCOMPARE(deliveries, 1);
    QCOMPARE(received, (QStringList{QStringLiteral("/data/usa.map"), QDir::current().absoluteFilePath(relative)}));
  }

  void leftOverSocketIsReplaced() {
    test_support::TempFolder runtime;
    const QString socket = QString::fromStdString(runtime.File("pelmar-stale"));
    {
      // A program that ended abruptly leaves its socket file behind.
      app::CInstanceServer gone;
      QVERIFY(gone.Listen(socket));
    }
    QFile stale(socket);
    if (!stale.exists()) {
      // Qt removed it on close; make a stale one as a crash would.
      QVERIFY(QFile(socket).open(QIODevice::WriteOnly));
    }
    app::CInstanceServer server;
    QVERIFY(server.Listen(socket));
  }

  void aboutLineKeepsItsThreeDigitPatchLevel() {
    QCOMPARE(version::AboutLine(1, 1, 0), std::string("Pelmar Version 1.1.000"));
    QCOMPARE(version::AboutLine(0, 1, 0), std::string("Pelmar Version 0.1.000"));
    QCOMPARE(version::AboutLine(2, 10, 12), std::string("Pelmar Version 2.10.012"));
    QCOMPARE(version::AboutLine(1, 2, 1234), std::string("Pelmar Version 1.2.1234"));
  }

  void aboutBoxShowsThisBuildsVersionAndTheProgramIcon() {
    test_support::TempFolder folder;
    app_test::Session session(folder);
    QVERIFY(session.Start());
    QStringList texts;
    bool iconShown = false;
    app_test::WhenModalOpens([&](QDialog* dialog) {
      test_support::SaveShot(dialog, "about");
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
        if (!label->pixmap().isNull()) iconShown = true;
      }
    });
    session.App().OnCommand(resources::kAppAbout);
    // The project's version in the About box's form: major.minor.patch with three digits.
    const QString expected = QStringLiteral("Pelmar Version %1.%2.%3")
                                 .arg(version::kMajor)
                                 .arg(version::kMinor)
                                 .arg(version::kPatch, 3, 10, QLatin1Char('0'));
    QCOMPARE(texts, QStringList{expected});
    QVERIFY(QString::fromLatin1(version::kText).startsWith(QStringLiteral("%1.%2.").arg(version::kMajor).arg(version::kMinor)));
    QVERIFY(iconShown);
  }

  void monospaceOrSerifDefaultBecomesASans() {
    const QFont saved = QApplication::font();
    for (const QString& family : {QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Serif")}) {
      QFont face(family);
      face.setPointSizeF(10.5);
      QApplication::setFont(face);
      QCOMPARE(QFontInfo(QApplication::font()).family(), family);  // the fixture's premise
      app::UseSansInterfaceFont();
      const QFontInfo chosen(QApplication::font());
      QVERIFY2(!chosen.fixedPitch(), qPrintable(chosen.family()));
      QVERIFY2(chosen.family().contains(QStringLiteral("Sans")), qPrintable(chosen.family()));
      // Only the face changes: the desktop's size stays.
      QCOMPARE(QApplication::font().pointSizeF(), 10.5);
    }
    // A sans default is left as the desktop set it.
    QFont sans(QStringLiteral("Liberation Sans"));
    QApplication::setFont(sans);
    app::UseSansInterfaceFont();
    QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
    QApplication::setFont(saved);
  }
};

QTEST_MAIN(StartupGuiTest)
#include "startup_gui_test.moc"
