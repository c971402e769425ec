#pragma once

#include <QDialog>
#include <QWidget>

#include "flightplan/find_list.h"

class QLineEdit;
class QListWidget;

// The "Find" dialog on the screen.
namespace flightplan::ui {

// Picks one facility of `kind` (5 airport, 1 VOR, otherwise NDB) by incremental search; none
// on Cancel or Escape.
FacilityRef RunFindDialog(QWidget* parent, const scenery::FacilityDatabase& db, int kind);

// The group box that draws the selected airport's runways.
class CRunwayPlanBox : public QWidget {
 public:
  explicit CRunwayPlanBox(QWidget* parent = nullptr);
  void SetAirport(const scenery::AirportRecord* airport);
  const scenery::AirportRecord* Airport() const { return m_airport; }
  // The area the plan fills: the box inset 2 pixels at the sides and bottom and half a text
  // line at the top.
  QRect InnerRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const scenery::AirportRecord* m_airport = nullptr;
};

// Hosts CFindDlg; the controls are named by their ids.
class CFindWindow : public QDialog {
 public:
  CFindWindow(QWidget* parent, CFindDlg& logic, int kind);

 protected:
  void accept() override;

 private:
  void FillList();
  void ShowSearchResult();
  // The fields and the runway plan of the highlighted item (empty without one).
  void ShowChoice();
  void OnRowChanged(int row);

  CFindDlg& m_logic;
  QLineEdit* m_edit = nullptr;
  QListWidget* m_list = nullptr;
  CRunwayPlanBox* m_plan = nullptr;
};

}  // namespace flightplan::ui
