// Identifiers from the airport identifier list after a load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenery/airport_ids.h"
#include "scenery/facility_database.h"
#include "scenery_fixture.h"

namespace {

using namespace scenery;

// A program folder of its own holding `list` as arpt_ids.txt.
std::string ProgramDir(const std::string& name, const std::string& list) {
  const std::string dir = test_support::TempDir() + "/" + name;
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/arpt_ids.txt") << list;
  return dir;
}

std::string AirportsAt(const std::vector<std::pair<double, double>>& positions) {
  std::string text;
  int n = 0;
  for (const auto& [lat, lon] : positions) {
    ++n;
    text += "airport name=\"Field " + std::to_string(n) + "\" lat=" + std::to_string(lat) +
            " lon=" + std::to_string(lon) + " elev=" + std::to_string(n * 100) + "\n";
  }
  return text;
}

std::vector<std::string> Idents(const FacilityDatabase& db) {
  std::vector<std::string> idents;
  for (const AirportRecord* a : db.airportList) idents.push_back(ToString(a->ident));
  return idents;
}

TEST(AirportIds, FirstEntryWithinOneMinuteGivesTheIdentifier) {
  const std::string dir = ProgramDir("ids", R"(
    39.5 -90 SOUTH
    40.01 -89.99 KONE
    40.011 -89.99 KTWO
    41.015 -89.985 KFAR
    42.0 -90.0 LONGIDENT
    50 -90 NORTH
  )");
  const std::string scenery =
      test_support::WriteScenery(AirportsAt({{40, -90}, {41, -90}, {42, -90}}) +
                                 "airport name=\"Named [KNAM]\" lat=40.01 lon=-89.99 elev=900\n");
  FacilityDatabase db;
  db.LoadFiles({scenery}, kDefaultLoadFlags | kAssignAirportIds, dir);
  // 0.01/0.01 off is within the minute (d2 0.0002), 0.015/0.015 is not (0.00045); the first
  // of two matches wins; a long identifier keeps five characters; a bracket ident stays.
  EXPECT_EQ(Idents(db), (std::vector<std::string>{"KONE", "", "LONGI", "KNAM"}));
}

TEST(AirportIds, ListIsReadOnlyWithTheFlagAndAMissingListIsNoError) {
  const std::string dir = ProgramDir("flag", "40 -90 KONE\n");
  const std::string scenery = test_support::WriteScenery(AirportsAt({{40, -90}}), "flag.bgl");
  FacilityDatabase without;
  without.LoadFiles({scenery}, kDefaultLoadFlags, dir);
  EXPECT_EQ(Idents(without), (std::vector<std::string>{""}));
  FacilityDatabase missing;
  missing.LoadFiles({scenery}, kDefaultLoadFlags | kAssignAirportIds, dir + "/nowhere");
  EXPECT_EQ(Idents(missing), (std::vector<std::string>{""}));
}

TEST(AirportIds, BlockSouthOfTheAirportIsPassedOver) {
  // 2700 entries fill the first block; its last entry lies far south, so the match inside it
  // is never looked at: the list must be sorted by latitude.
  std::string list = "40 -90 KMISS\n";
  for (int i = 1; i < 2700; ++i) list += "10 10 X" + std::to_string(i) + "\n";
  list += "40.005 -90 KNEXT\n";
  const std::string dir = ProgramDir("blocks", list);
  FacilityDatabase db;
  db.LoadFiles({test_support::WriteScenery(AirportsAt({{40, -90}}), "blocks.bgl")},
               kDefaultLoadFlags | kAssignAirportIds, dir);
  EXPECT_EQ(Idents(db), (std::vector<std::string>{"KNEXT"}));
}

TEST(AirportIds, ReadingStopsAtAMalformedEntry) {
  const std::string dir = ProgramDir("malformed", "39 -90 KA\nforty -90 KB\n40 -90 KC\n");
  FacilityDatabase db;
  db.LoadFiles({test_support::WriteScenery(AirportsAt({{40, -90}}), "malformed.bgl")},
               kDefaultLoadFlags | kAssignAirportIds, dir);
  EXPECT_EQ(Idents(db), (std::vector<std::string>{""}));
}

}  // namespace
