/*
 * Checks how a command id travels from view to document to frame to application, both when it is
 * run and when its state is asked for. Recording targets stand in for the real ones and share one
 * log, so the order of the offers can be compared as a single list. Each test builds a fresh
 * fixture and sets which targets handle an id. It then compares what Route and Update return, and
 * in most cases the log as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/commands.h"

namespace {

using platform::CommandRouter;
using platform::CommandTarget;
using platform::CommandUi;

// A target that handles the listed commands and records every command it was offered.
class Target final : public CommandTarget {
 public:
  Target(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  // The offer is logged before the answer is decided, so a target that refuses still leaves its
  // entry in the log.
  bool OnCommand(int id) override {
    m_log.push_back(m_name + ":" + std::to_string(id));
    return handled.count(id) != 0;
  }
  // Update queries are not logged, so they cannot disturb a comparison of the log with the offers
  // made by Route. Returning false leaves ui untouched for the next target.
  bool OnUpdateCommand(int id, CommandUi& ui) override {
    const auto found = handled.find(id);
    if (found == handled.end()) return false;
    ui = found->second;
    return true;
  }
  std::map<int, CommandUi> handled;

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

// A CommandUi starts out disabled, so Enable has to be called explicitly; the tests use a plain
// CommandUi as the disabled state.
CommandUi Enabled(bool checked = false) {
  CommandUi ui;
  ui.Enable();
  ui.SetCheck(checked);
  return ui;
}

struct RouterFixture {
  // Declared ahead of the targets, which hold references to it, so it is built before them and
  // destroyed after them.
  std::vector<std::string> log;
  Target view{"view", log}, document{"document", log}, frame{"frame", log}, application{"app", log};
  CommandRouter router;
  RouterFixture() {
    router.SetView(&view);
    router.SetDocument(&document);
    router.SetFrame(&frame);
    router.SetApplication(&application);
  }
};

TEST(CommandRouter, FirstHandlerOnTheRouteWins) {
  struct Case {
    const char* name;
    bool inView, inDocument, inFrame, inApplication;
    std::vector<std::string> offered;
  };
  // The offered column ends with the first target that handles the id: targets behind it must not
  // see the command, even when they could handle it.
  const Case cases[] = {
      {"view first", true, true, true, true, {"view:7"}},
      {"document before frame", false, true, true, false, {"view:7", "document:7"}},
      {"frame before application", false, false, true, true, {"view:7", "document:7", "frame:7"}},
      {"application last", false, false, false, true, {"view:7", "document:7", "frame:7", "app:7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouterFixture f;
    if (c.inView) f.view.handled[7] = Enabled();
    if (c.inDocument) f.document.handled[7] = Enabled();
    if (c.inFrame) f.frame.handled[7] = Enabled();
    if (c.inApplication) f.application.handled[7] = Enabled();
    EXPECT_TRUE(f.router.Route(7));
    EXPECT_EQ(f.log, c.offered);
  }
}

TEST(CommandRouter, UnhandledCommandIsOfferedToAllAndShowsDisabled) {
  RouterFixture f;
  // The application handles id 1 but not 57634, so having some handlers must not make a target
  // claim other ids.
  f.application.handled[1] = Enabled();
  EXPECT_FALSE(f.router.Route(57634));
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"view:57634", "document:57634", "frame:57634", "app:57634"}));
  const CommandUi ui = f.router.Update(57634);
  EXPECT_FALSE(ui.enabled);
  EXPECT_FALSE(ui.checked);
  EXPECT_FALSE(ui.textSet);
}

TEST(CommandRouter, UpdateTakesTheStateOfTheFirstTargetThatAnswers) {
  RouterFixture f;
  CommandUi viewUi = Enabled(true);
  viewUi.SetText("Both Off\tCtrl+B");
  f.view.handled[32785] = viewUi;
  f.application.handled[32785] = Enabled(false);
  CommandUi disabled;  // answered, but disabled: later targets must not enable it
  f.document.handled[32794] = disabled;
  f.application.handled[32794] = Enabled();

  const CommandUi both = f.router.Update(32785);
  EXPECT_TRUE(both.enabled);
  EXPECT_TRUE(both.checked);
  EXPECT_EQ(both.text, "Both Off\tCtrl+B");
  EXPECT_FALSE(f.router.Update(32794).enabled);
}

TEST(CommandRouter, MissingLinksAreSkipped) {
  RouterFixture f;
  f.application.handled[57601] = Enabled();
  // A null pointer takes a target off the route, as when no window is open; the frame and the
  // application must still get their turn, in the same order.
  f.router.SetView(nullptr);
  f.router.SetDocument(nullptr);
  EXPECT_TRUE(f.router.Route(57601));
  EXPECT_EQ(f.log, (std::vector<std::string>{"frame:57601", "app:57601"}));
  EXPECT_TRUE(f.router.Update(57601).enabled);

  CommandRouter empty;
  EXPECT_FALSE(empty.Route(57601));
  EXPECT_FALSE(empty.Update(57601).enabled);
}

}  // namespace
