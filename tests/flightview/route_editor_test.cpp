// The flight-plan window's route edits over the pure listing: rows picked by their place in
// twips (the recording face's rows are 2 x 226 twips under a header of 3 x 226).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flightplan_db.h"
#include "flightview/flight_view.h"
#include "flightview/route_editor.h"
#include "platform/recording/recording_surface.h"

namespace {

using flightview::CRouteEditor;
using flightview::RouteEditKey;
using platform::recording::Op;
using platform::recording::RecordingSurface;

constexpr int h = 226;

// The y of the middle of a row.
int RowY(int row) { return -3 * h - row * 2 * h - h; }

struct Editing {
  explicit Editing(int count) {
    for (int i = 1; i <= count; ++i)
      list.InsertWaypoint(list.FindInsertionPoint(), nullptr, i * 1000000, -i * 1000000,
                          flightplan::WaypointKind::kPosition, {});
    test_db::AddVor(db, "BUU", 42.69, -88.304);
    view.OnPrepareSurface(surface);
    view.OnInitialUpdate(surface);
    view.OnUpdate();
    list.onRefresh = [this] {
      view.OnUpdate();
      ++refreshes;
    };
    editor.SetPrompts({[this]() -> std::optional<std::string> {
                         if (typed.empty()) return std::nullopt;
                         return typed;
                       },
                       [this](const std::string& text) { told.push_back(text); }});
  }
  // The route as the latitudes' whole degrees.
  std::vector<int> Order() const {
    std::vector<int> order;
    for (const flightplan::Waypoint* w = list.Head(); w != nullptr; w = w->next) order.push_back(w->latMicroDeg / 1000000);
    return order;
  }
  bool Enabled(int id) {
    platform::CommandUi ui;
    EXPECT_TRUE(editor.OnUpdateCommand(id, ui));
    return ui.enabled;
  }

  scenery::FacilityDatabase db;
  flightplan::WaypointList list;
  RecordingSurface surface;
  flightview::CFlightView view{list, db, 0};
  CRouteEditor editor{view, list, db};
  std::string typed;
  std::vector<std::string> told;
  int refreshes = 0;
};

TEST(RouteEditor, AClickSelectsTheRowUnderItAndNothingElse) {
  Editing e(3);
  const struct {
    platform::Point at;
    int row;
  } cases[] = {{{500, RowY(0)}, 0}, {{500, RowY(2)}, 2}, {{500, -h}, -1}, {{500, RowY(3)}, -1}, {{-10, RowY(1)}, -1}};
  for (const auto& c : cases) {
    e.editor.OnLButtonDown(c.at);
    e.editor.OnLButtonUp(c.at);
    EXPECT_EQ(e.view.Selected(), c.row) << c.at.y;
  }
  EXPECT_EQ(e.refreshes, 0);  // selecting changes no route
}

TEST(RouteEditor, KeysDeleteMoveAndInsertAtTheSelection) {
  Editing e(4);
  EXPECT_FALSE(e.Enabled(flightview::kCmdDeleteWaypoint));
  EXPECT_FALSE(e.Enabled(flightview::kCmdMoveWaypointUp));
  EXPECT_TRUE(e.Enabled(flightview::kCmdInsertWaypoint));
  // Nothing selected: Delete and the moves change nothing, but the keys are still taken.
  EXPECT_TRUE(e.editor.OnKeyDown(RouteEditKey::kDelete));
  EXPECT_EQ(e.list.Count(), 4);

  e.editor.OnLButtonDown({500, RowY(1)});
  e.editor.OnLButtonUp({500, RowY(1)});
  EXPECT_TRUE(e.Enabled(flightview::kCmdMoveWaypointUp));
  ASSERT_TRUE(e.editor.OnKeyDown(RouteEditKey::kAltDown));
  EXPECT_EQ(e.Order(), (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(e.view.Selected(), 2);  // the selection follows the row
  ASSERT_TRUE(e.editor.OnKeyDown(RouteEditKey::kAltDown));
  EXPECT_EQ(e.Order(), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_FALSE(e.Enabled(flightview::kCmdMoveWaypointDown));  // the last row
  e.editor.OnKeyDown(RouteEditKey::kAltDown);
  EXPECT_EQ(e.Order(), (std::vector<int>{1, 3, 4, 2}));
  ASSERT_TRUE(e.editor.OnKeyDown(RouteEditKey::kDelete));
  EXPECT_EQ(e.Order(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(e.view.Selected(), 2);  // the new last row

  // Insert goes after the selected row and selects the new waypoint.
  e.typed = "BUU";
  e.editor.OnLButtonDown({500, RowY(0)});
  e.editor.OnLButtonUp({500, RowY(0)});
  ASSERT_TRUE(e.editor.OnKeyDown(RouteEditKey::kInsert));
  EXPECT_EQ(e.Order(), (std::vector<int>{1, 42, 3, 4}));
  EXPECT_EQ(e.list.Head()->next->kind, flightplan::WaypointKind::kVor);
  EXPECT_EQ(e.view.Selected(), 1);
  e.typed = "4230N08900W";
  e.editor.OnKeyDown(RouteEditKey::kInsert);
  EXPECT_EQ(e.Order(), (std::vector<int>{1, 42, 42, 3, 4}));
  EXPECT_EQ(e.list.Head()->next->next->kind, flightplan::WaypointKind::kPosition);
  EXPECT_EQ(e.refreshes, 5);
  EXPECT_FALSE(e.editor.OnKeyDown(RouteEditKey::kOther));
}

TEST(RouteEditor, AnInsertThatIsNoPointTellsWhyAndChangesNothing) {
  Editing e(2);
  for (const char* typed : {"NOPE", "4299N08900W", "BUU BUU"}) {
    e.typed = typed;
    e.told.clear();
    e.editor.OnCommand(flightview::kCmdInsertWaypoint);
    EXPECT_EQ(e.list.Count(), 2) << typed;
    ASSERT_EQ(e.told.size(), 1u) << typed;
  }
  EXPECT_NE(e.told.front().find("identifier or position"), std::string::npos);
  e.typed.clear();  // cancelled
  e.told.clear();
  e.editor.OnCommand(flightview::kCmdInsertWaypoint);
  EXPECT_TRUE(e.told.empty());
  EXPECT_EQ(e.refreshes, 0);
}

TEST(RouteEditor, DraggingARowMovesIt) {
  Editing e(4);
  e.editor.OnLButtonDown({500, RowY(0)});
  EXPECT_TRUE(e.editor.Dragging());
  ASSERT_TRUE(e.editor.OnLButtonUp({900, RowY(2)}));
  EXPECT_EQ(e.Order(), (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(e.view.Selected(), 2);
  // Released below the rows: to the end. Released on its own row: a plain click.
  e.editor.OnLButtonDown({500, RowY(1)});
  ASSERT_TRUE(e.editor.OnLButtonUp({500, RowY(9)}));
  EXPECT_EQ(e.Order(), (std::vector<int>{2, 1, 4, 3}));
  e.editor.OnLButtonDown({500, RowY(0)});
  EXPECT_FALSE(e.editor.OnLButtonUp({500, RowY(0)}));
  EXPECT_EQ(e.Order(), (std::vector<int>{2, 1, 4, 3}));
}

TEST(RouteEditor, TheSelectionIsFramedOnTheScreenOnly) {
  Editing e(3);
  e.view.Select(1);
  RecordingSurface screen;
  e.view.OnPrepareSurface(screen);
  e.view.OnDraw(screen);
  int framed = 0;
  for (const auto& call : screen.CallsOf(Op::Rectangle))
    if (call.points[0].y == -3 * h - 2 * h && call.points[1].y == -3 * h - 4 * h) ++framed;
  EXPECT_EQ(framed, 1);
  RecordingSurface page(platform::recording::kDefaultPageMm, 96, true);
  e.view.OnPrepareSurface(page);
  e.view.OnBeginPrinting();
  e.view.OnPrint(page, 1);
  e.view.OnEndPrinting();
  // The printed page is the listing without a selection: the same calls as with none.
  e.view.Select(-1);
  RecordingSurface plain(platform::recording::kDefaultPageMm, 96, true);
  e.view.OnPrepareSurface(plain);
  e.view.OnBeginPrinting();
  e.view.OnPrint(plain, 1);
  e.view.OnEndPrinting();
  EXPECT_EQ(page.Calls().size(), plain.Calls().size());
}

}  // namespace
