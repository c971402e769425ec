#include <gtest/gtest.h>

#include "mapview/map_notice.h"

namespace {

using mapview::FacilityLayers;
using mapview::HiddenFacilitiesNotice;

struct Case {
  const char* name;
  FacilityLayers shown;
  std::int32_t airports, vors, ndbs;
  const char* notice;  // null: none
};

class Notice : public ::testing::TestWithParam<Case> {};

TEST_P(Notice, SaysWhatIsHiddenAndHowToShowIt) {
  const Case& c = GetParam();
  scenery::FacilityDatabase db;
  for (int i = 0; i < c.airports; ++i) db.AddAirport({});
  for (int i = 0; i < c.vors; ++i) db.AddVor({});
  for (int i = 0; i < c.ndbs; ++i) db.AddNdb({});
  const std::optional<std::string> notice = HiddenFacilitiesNotice(c.shown, db);
  if (c.notice == nullptr) {
    EXPECT_FALSE(notice.has_value()) << *notice;
  } else {
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(*notice, c.notice);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, Notice,
    ::testing::Values(
        Case{"AllLoadedAllOff", {}, 10, 5, 3,
             "This chart hides the airports, VORs and NDBs that are loaded. Show them with Display, "
             "Airports (Ctrl+A), VOR (Ctrl+R) and NDB (Ctrl+N), or for every new map with Edit, Preferences, "
             "Charts."},
        Case{"OnlyVorsLoaded", {}, 0, 5, 0,
             "This chart hides the VORs that are loaded. Show them with Display, VOR (Ctrl+R), or for every new "
             "map with Edit, Preferences, Charts."},
        // Airports on while none is loaded still leaves the chart empty.
        Case{"AirportsOnWithoutAirports", {true, false, false}, 0, 5, 3,
             "This chart hides the VORs and NDBs that are loaded. Show them with Display, VOR (Ctrl+R) and "
             "NDB (Ctrl+N), or for every new map with Edit, Preferences, Charts."},
        Case{"OneLoadedLayerOnSaysNothing", {false, false, true}, 10, 5, 3, nullptr},
        Case{"NothingLoadedSaysNothing", {}, 0, 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
