#include <gtest/gtest.h>

#include "airport/facility_dialogs.h"
#include "airport/runway_dialog.h"
#include "airport_fixture.h"
#include "scenery_fixture.h"

namespace airport_test {
namespace {

using namespace airport;

TEST(RunwayDialog, MetresModeConvertsEveryLength) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  r.extension1 = 1000;
  r.displaced2 = 1000;
  CRunwayDlg dlg(f.db, r, *f.airport, 1);
  dlg.OnInitDialog();
  // Metres are rounded to whole numbers: 5000 * 0.3048 = 1524, and 100 ft is 30.48, shown as 30.
  EXPECT_EQ(dlg.Controls().Text(kRwyDimensions), "1524m x 30m");
  EXPECT_EQ(dlg.Controls().Text(kRwyExtension1), "305m");
  EXPECT_EQ(dlg.Controls().Text(kRwyExtension2), "");
  // What remains beyond the displaced threshold is 5000 - 1000 = 4000 ft, or 1219 m. An end with
  // no displacement or extension is left blank instead of showing zero.
  EXPECT_EQ(dlg.Controls().Text(kRwyBeyond2), "1219m");
  EXPECT_EQ(dlg.Controls().Text(kRwyBeyond1), "");
}

// Pairs a raw field value with the text the dialog should show for it.
struct TextCase {
  int value;
  std::string text;
};

TEST(RunwayDialog, MarkingsLightsAndApproachNames) {
  AirportFixture f;
  scenery::RunwayRecord& r = f.AddRunway(900, 9);
  // Markings are bits, and the names of those set are joined with commas. No bits give an empty
  // text.
  for (const TextCase& c : {TextCase{0x11, "edge lines, centerline"}, TextCase{0, ""}, TextCase{0x40, "fixed distance"}}) {
    r.markings = static_cast<std::uint8_t>(c.value);
    CRunwayDlg dlg(f.db, r, *f.airport, 0);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Controls().Text(kRwyMarkings), c.text);
  }
  // The highest bit set decides the name: 3 is 1 + 2 and shows HIRL, 5 is 1 + 4 and shows RCLS.
  for (const TextCase& c : {TextCase{3, "HIRL"}, TextCase{5, "RCLS"}, TextCase{1, "MIRL"}, TextCase{0, ""}}) {
    r.lights = static_cast<std::uint8_t>(c.value);
    CRunwayDlg dlg(f.db, r, *f.airport, 0);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Controls().Text(kRwyLights), c.text);
  }
  EXPECT_EQ(ApproachLightName(2, 1), "MALSF");
  // Without strobes the name is filled with a blank where the extra letter would be, so the
  // trailing space is part of the result.
  EXPECT_EQ(ApproachLightName(2, 0), "MALS ");
  EXPECT_EQ(ApproachLightName(3, 4), "MALSR");
  EXPECT_EQ(ApproachLightName(4, 2), "SSALF");
  EXPECT_EQ(ApproachLightName(0, 0), " ");
}

TEST(RunwayDialog, VasiHeadingsAndIlsButtons) {
  AirportFixture f;
  f.SetVariation(50);
  scenery::RunwayRecord& r = f.AddRunway(3595, 36);
  r.vasiType1 = 1;
  r.vasiSlope1 = 30;
  r.thresholdLights2 = 4;
  f.AddIls(r, 2, 11030, scenery::kFlagLocalizer, 41.0, -87.0);
  CRunwayDlg dlg(f.db, r, *f.airport, 0);
  dlg.OnInitDialog();
  const DialogControls& c = dlg.Controls();
  EXPECT_EQ(c.Text(kRwyVasi1), "2");
  EXPECT_EQ(c.Text(kRwyVasiSlope1), "3.0\xB0");
  EXPECT_EQ(c.Text(kRwyVasi2), "");
  // Magnetic heading is true heading plus west variation, wrapped at 360: 359.5 + 5.0 = 364.5,
  // which is 4.5 and rounds up to 005. The other end is 179.5 + 5.0 = 184.5, shown as 185.
  EXPECT_EQ(c.Text(kRwyHeading1), "005\xB0 M");
  EXPECT_EQ(c.Text(kRwyHeading2), "185\xB0 M");
  EXPECT_EQ(c.Text(kRwyThreshold2), "REIL");
  EXPECT_EQ(c.Text(kRwyNumber1), "36");
  EXPECT_EQ(c.Text(kRwyNumber2), "18");
  EXPECT_EQ(c.Text(kRwyDimensions), "5000' x 100'");
  EXPECT_EQ(c.Text(kRwySurface), "Concrete");
  EXPECT_FALSE(c.Enabled(kRwyIls1));
  EXPECT_EQ(c.Text(kRwyIls1), "");
  EXPECT_TRUE(c.Enabled(kRwyIls2));
  EXPECT_EQ(c.Text(kRwyIls2), "110.30");
  // A command for an end without an ILS is refused. The other one is accepted and remembers its
  // end for the caller.
  EXPECT_FALSE(dlg.OnCommand(kRwyIls1));
  EXPECT_TRUE(dlg.OnCommand(kRwyIls2));
  EXPECT_EQ(dlg.ChosenEnd(), 2);
}

TEST(NavigationAidDialog, FrequenciesDropOneTrailingZero) {
  EXPECT_EQ(FrequencyText(11430), "114.3");
  EXPECT_EQ(FrequencyText(11435), "114.35");
  // One zero at most is dropped, so 353.00 keeps a decimal. Lower values are padded to the same
  // width first, which explains the leading blank in " 98.0".
  EXPECT_EQ(FrequencyText(35300), "353.0");
  EXPECT_EQ(FrequencyText(9800), " 98.0");
}

TEST(NavigationAidDialog, DmeIsShownWithTheLocalizerOrTheGlideSlope) {
  AirportFixture f;
  f.SetVariation(50);
  // The second flag places the DME with the glide slope. The same record therefore answers "no"
  // when shown as a localizer and "yes" when shown as a glide slope.
  scenery::IlsRecord& ils = f.AddIls(f.AddRunway(900, 9), 1, 11030, scenery::kFlagDme | scenery::kFlagDmeAtGlideSlope, 41.0, -87.0);
  ils.localizerCourse = 2690;
  ils.gsAngle = 6860;
  ils.gsElevationDm = 2000;
  ils.range = 46300;
  CNavAidDlg localizer(f.db, ils, kNavaidLocalizer, 0);
  localizer.OnInitDialog();
  EXPECT_EQ(localizer.Controls().Text(kNavDme), "no");
  // The localizer course is made magnetic: 269.0 + 5.0 = 274.
  EXPECT_EQ(localizer.Controls().Text(kNavApproach), "274\xB0 Magnetic");
  // The range is stored in metres: 46300 / 1852 = 25 nm, and 46.3 km is shown as 46 in metric
  // mode.
  EXPECT_EQ(localizer.Controls().Text(kNavRange), "25 nm");
  EXPECT_EQ(localizer.Controls().Text(kNavIdent), "ITST");
  CNavAidDlg glideSlope(f.db, ils, kNavaidGlideSlope, 1);
  glideSlope.OnInitDialog();
  EXPECT_EQ(glideSlope.Controls().Text(kNavDme), "yes");
  EXPECT_EQ(glideSlope.Controls().Text(kNavApproachLabel), "Glideslope");
  EXPECT_EQ(glideSlope.Controls().Text(kNavApproach), "3.00\xB0");
  EXPECT_EQ(glideSlope.Controls().Text(kNavElevation), "200 m");
  EXPECT_EQ(glideSlope.Controls().Text(kNavRange), "46 km");
  // Filling the same dialog again picks up the changed record, because the values are read on each
  // OnInitDialog. A zero angle is shown as 0.00, not left blank.
  ils.gsAngle = 0;
  glideSlope.OnInitDialog();
  EXPECT_EQ(glideSlope.Controls().Text(kNavApproach), "0.00\xB0");
}

TEST(NavigationAidDialog, LocatorHasNoElevationAndNdbRowsAreNotApplicable) {
  AirportFixture f;
  scenery::NdbRecord ndb;
  ndb.elevationDm = 1000;
  ndb.frequency = 35300;
  // The same record is used for both kinds, so the blank elevation comes from the kind and not
  // from missing data. As a plain NDB its 1000 decimetres show as 328 ft.
  CNavAidDlg locator(f.db, ndb, kNavaidLocator, 0);
  locator.OnInitDialog();
  EXPECT_EQ(locator.Controls().Text(kNavElevation), "");
  EXPECT_EQ(locator.Controls().Text(kNavDme), "N/A");
  EXPECT_EQ(locator.Controls().Text(kNavApproach), "N/A");
  CNavAidDlg plain(f.db, ndb, kNavaidNdb, 0);
  plain.OnInitDialog();
  EXPECT_EQ(plain.Controls().Text(kNavElevation), "328 ft");
  EXPECT_EQ(plain.Controls().Text(kNavFrequency), "353.0");
  scenery::VorRecord vor;
  vor.flags = scenery::kFlagDme;
  vor.frequency = 11430;
  CNavAidDlg vorDlg(f.db, vor, kNavaidVor, 0);
  vorDlg.OnInitDialog();
  EXPECT_EQ(vorDlg.Controls().Text(kNavDme), "yes");
  EXPECT_EQ(vorDlg.Controls().Text(kNavApproach), "N/A");
}

TEST(AirportDialog, RunwayLinesAreSortedWithShortenedFrequencies) {
  AirportFixture f;
  scenery::RunwayRecord& a = f.AddRunway(900, 9);
  a.designator = 1;
  f.AddIls(a, 1, 11030, scenery::kFlagLocalizer, 41.0, -87.0);
  f.AddIls(a, 2, 11195, scenery::kFlagLocalizer, 41.0, -87.0);
  scenery::RunwayRecord& b = f.AddRunway(400, 4, 800, 50);
  b.surface = 3;
  CAirportDlg dlg(f.db, *f.airport, 0);
  dlg.OnInitDialog();
  // Lengths are right-aligned to four digits after two blanks, which gives "4/22" three blanks
  // before 800. Two blanks also follow the surface, even when no frequency comes after. The runway
  // added second is listed first.
  const std::vector<std::string> expected = {"4/22   800 ft Grass  ", "9L/27R  5000 ft Concrete  110.3/111.95"};
  EXPECT_EQ(dlg.Controls().lists.at(kAptRunways), expected);
  EXPECT_EQ(dlg.Controls().Text(kAptLighting), "no");
  EXPECT_EQ(dlg.Controls().Text(kAptAtis), "");
  EXPECT_EQ(dlg.Controls().Text(kAptElevation), "328 ft");
  EXPECT_TRUE(dlg.OnCommand(kIdOk));
  EXPECT_EQ(dlg.Result(), kIdOk);
}

TEST(AirportDialog, EachListedLineLeadsToItsRunwayAfterSorting) {
  AirportFixture f;
  f.airport->loadOptions = 0x0800;  // "No Label": the unnumbered runway is not listed
  scenery::RunwayRecord& nine = f.AddRunway(900, 9);
  f.AddRunway(1800, 0);
  scenery::RunwayRecord& four = f.AddRunway(400, 4, 800, 50);
  CAirportDlg dlg(f.db, *f.airport, 0);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.Controls().lists.at(kAptRunways).size(), 2u);
  // List positions follow the sorted lines, not the order of adding, and the skipped runway takes
  // up no position. Indexes outside the list give null. The comparison also relies on records
  // keeping their addresses while further runways are added.
  EXPECT_EQ(dlg.ListedRunway(0), &four);
  EXPECT_EQ(dlg.ListedRunway(1), &nine);
  EXPECT_EQ(dlg.ListedRunway(2), nullptr);
  EXPECT_EQ(dlg.ListedRunway(-1), nullptr);
}

TEST(AirportDialog, SecondFrequencyKeepsANonZeroLastDigit) {
  AirportFixture f;
  scenery::RunwayRecord& a = f.AddRunway(900, 9);
  f.AddIls(a, 2, 11190, scenery::kFlagLocalizer, 41.0, -87.0);
  // The slash stays when just end 2 has an ILS, which tells the reader which end the frequency
  // belongs to.
  EXPECT_EQ(CAirportDlg::RunwayLine(f.db, a, 0), "9/27  5000 ft Concrete  /111.9");
}

TEST(SummaryDialog, MemoryFiguresAndTotal) {
  AirportFixture f;
  for (int i = 0; i < 10; ++i) f.SetVariation(static_cast<std::int16_t>(i));  // ten stations
  f.AddRunway(900, 9);
  f.AddRunway(1800, 18);
  const std::string table = test_support::WriteScenery("variation value=2\n", "abc.bgl");
  f.db.LoadFiles({table}, scenery::kLoadVariation);
  CSummaryDlg dlg(f.db, 3, 1000);
  dlg.OnInitDialog();
  const DialogControls& c = dlg.Controls();
  const long variationBytes = static_cast<long>(table.size()) + 1;
  EXPECT_EQ(c.Text(1029), "10");
  EXPECT_EQ(c.Text(1036), "620");
  EXPECT_EQ(c.Text(1042), "140");
  EXPECT_EQ(c.Text(1041), "42");  // the fixture's airport
  EXPECT_EQ(c.Text(1139), "1");
  EXPECT_EQ(c.Text(1138), std::to_string(variationBytes));
  EXPECT_EQ(c.Text(1192), "60");
  EXPECT_EQ(c.Text(1054), "1000");
  EXPECT_EQ(c.Text(1043), std::to_string(620 + 140 + 42 + variationBytes + 60 + 1000));
}

TEST(RegionDialog, ShowsTheName) {
  // The constructor's text is all this dialog needs, with no database or record behind it.
  CRegionDlg dlg("Lake Michigan");
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Controls().Text(kRegionName), "Lake Michigan");
  EXPECT_EQ(dlg.Controls().caption, "Region");
}

}  // namespace
}  // namespace airport_test
