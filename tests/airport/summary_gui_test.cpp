// The Summary dialog on the generic controls host: every figure where its id says, F1.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "airport/facility_dialogs.h"
#include "airport/ui/summary_dialog.h"
#include "dialog_test_support.h"
#include "platform/qt/dialog_look.h"

using platform::qt::ControlName;

class SummaryGuiTest : public QObject {
  Q_OBJECT

 private slots:
  // Any Qt warning is a fault.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

  void showsEachFigureUnderItsIdAndTheTotal() {
    scenery::FacilityDatabase db;
    for (int i = 0; i < 10; ++i) {
      scenery::VorRecord vor;  // ten stations, each its own: identical ones are kept once
      vor.frequency = 11000 + i * 5;
      db.AddVor(vor);
    }
    scenery::AirportRecord& airport = db.AddAirport({});
    scenery::RunwayRecord& runway = db.AddRunway(airport, {});
    scenery::IlsRecord& ils = db.AddIls(runway, 1, {});
    for (int type : {4, 5, 6}) {  // inner, middle and outer
      scenery::MarkerRecord marker;
      marker.type = static_cast<std::uint8_t>(type);
      db.AddMarker(ils, marker);
    }
    const auto dialog = airport::ui::MakeSummaryDialog(nullptr, db, 2, 5000);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    test_support::SaveShot(dialog.get(), "summary");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Summary"));
    // The host shows what the dialog's rules computed, each under its own id.
    airport::CSummaryDlg logic(db, 2, 5000);
    logic.OnInitDialog();
    const struct {
      int id;
      const char* text;  // null: whatever the rules computed
    } cases[] = {{1029, "10"}, {1036, "620"}, {1100, "3"}, {1030, nullptr}, {1139, nullptr}, {1138, nullptr},
                 {1191, "2"},  {1192, nullptr}, {1054, "5000"}, {1043, nullptr}};
    for (const auto& c : cases) {
      auto* label = dialog->findChild<QLabel*>(ControlName(c.id));
      QVERIFY2(label != nullptr, qPrintable(QString::number(c.id)));
      QCOMPARE(label->text(), QString::fromLatin1(logic.Controls().Text(c.id).c_str()));
      if (c.text != nullptr) QCOMPARE(label->text(), QString::fromLatin1(c.text));
    }
    QVERIFY(dialog->findChild<QLabel*>(ControlName(0)) == nullptr);  // Maps and Total have no count
  }

  void okClosesAndF1AsksForTheTopic() {
    scenery::FacilityDatabase db;
    test_support::RecordingHelp help;
    test_support::WhenModalOpens([](QDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_F1);
      QTest::mouseClick(dialog->findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
      QVERIFY(!dialog->isVisible());
    });
    airport::ui::RunSummaryDialog(nullptr, db);
    QCOMPARE(help.contexts, std::vector<std::uint32_t>{0x20000 + 108});
  }
};

QTEST_MAIN(SummaryGuiTest)
#include "summary_gui_test.moc"
