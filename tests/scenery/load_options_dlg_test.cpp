// "File Load Options": flags by box, the runway enabling rule, the directory text.
#include <gtest/gtest.h>

#include "scenery/details_dlg.h"
#include "scenery/load_options_dlg.h"

namespace {

using namespace scenery;

// The skip-zero box is enabled whenever bit 0x80 (runways) is set, while the two labelling choices
// also need bit 0x200 (skip zero) clear. Thus 0x07FF enables only the box, 0x05FF enables all
// three and 0x077F none.
TEST(LoadOptions, RunwayOptionsEnableByRunwaysAndSkipZero) {
  struct Case {
    LoadFlags flags;
    bool skipEnabled, labelsEnabled;
  };
  const Case cases[] = {
      {0x07FF, true, false},   // runways, skip zero
      {0x05FF, true, true},    // runways, keep zero
      {0x077F, false, false},  // no runways
      {0x057F, false, false},  // no runways, keep zero
  };
  for (const Case& c : cases) {
    CFileLoadOptionsDlg dlg(c.flags, 3, "\\fltsim5\\scenery");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Enabled(kOptSkipZeroId), c.skipEnabled) << std::hex << c.flags;
    EXPECT_EQ(dlg.Enabled(kOptCalculateId), c.labelsEnabled) << std::hex << c.flags;
    EXPECT_EQ(dlg.Enabled(kOptNoLabel), c.labelsEnabled) << std::hex << c.flags;
    // Airports stay enabled in all four cases, so the rule reaches only the options that depend on
    // runways.
    EXPECT_TRUE(dlg.Enabled(kOptAirports));
  }
}

// Disabling a box must not clear its mark, because OnOk builds the flags from the marks: 0x07FF
// loses only 0x80 and becomes 0x077F, with 0x200 still set.
TEST(LoadOptions, UncheckingRunwaysDisablesButKeepsTheMarksForOk) {
  CFileLoadOptionsDlg dlg(0x07FF, 3, "\\fltsim5\\scenery");
  dlg.OnInitDialog();
  dlg.OnClicked(kOptRunways);
  EXPECT_FALSE(dlg.Enabled(kOptSkipZeroId));
  EXPECT_TRUE(dlg.Checked(kOptSkipZeroId));
  dlg.OnClicked(kOptSkipZeroId);  // disabled: no effect
  EXPECT_TRUE(dlg.Checked(kOptSkipZeroId));
  dlg.OnOk();
  EXPECT_EQ(dlg.Flags(), 0x077F);
}

// The two labelling choices exclude each other and are stored as separate bits, 0x400 for
// calculate and 0x800 for no label. From 0x07FF, clearing 0x200 and swapping 0x400 for 0x800 gives
// 0x09FF.
TEST(LoadOptions, NoLabelChosenIsShownAgainNextTime) {
  CFileLoadOptionsDlg first(0x07FF, 3, "\\x");
  first.OnInitDialog();
  // This click has to come first, since a click on a disabled control does nothing.
  first.OnClicked(kOptSkipZeroId);  // enables the labelling choice
  first.OnClicked(kOptNoLabel);
  EXPECT_TRUE(first.Checked(kOptNoLabel));
  EXPECT_FALSE(first.Checked(kOptCalculateId));
  first.OnOk();
  EXPECT_EQ(first.Flags(), 0x09FF);

  // Only the values handed over by the first dialog carry the choice across.
  CFileLoadOptionsDlg second(first.Flags(), first.Drive(), first.Directory());
  second.OnInitDialog();
  EXPECT_TRUE(second.Checked(kOptNoLabel));
  EXPECT_FALSE(second.Checked(kOptCalculateId));
  EXPECT_FALSE(second.Checked(kOptSkipZeroId));
  second.OnClicked(kOptCalculateId);
  second.OnOk();
  EXPECT_EQ(second.Flags(), 0x05FF);
}

// Drives count from 1 for A, the colon may be missing, and a drive typed alone empties the
// directory. Of the 400 letters 253 are kept, which with "a:" makes 255 characters.
TEST(LoadOptions, DirectoryTextGivesDriveAndDirectory) {
  struct Case {
    std::string text;
    int drive;
    std::string directory;
  };
  const Case cases[] = {
      {"d:\\games\\fs5", 4, "\\games\\fs5"},
      {"C:", 3, ""},
      {"", 3, "\\fltsim5\\scenery"},  // nothing typed: unchanged
      {"e", 5, ""},
      {"a:" + std::string(400, 'x'), 1, std::string(253, 'x')},
  };
  for (const Case& c : cases) {
    CFileLoadOptionsDlg dlg(0x07FF, 3, "\\fltsim5\\scenery");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.DirectoryText(), "C:\\fltsim5\\scenery");
    dlg.SetDirectoryText(c.text);
    dlg.OnOk();
    EXPECT_EQ(dlg.Drive(), c.drive) << c.text;
    EXPECT_EQ(dlg.Directory(), c.directory) << c.text;
  }
}

// Row 9 has a fixed text in the template, which an opened report without scenery sections replaces
// with a blank.
TEST(DetailsTexts, UnopenedFileShowsTheTemplateAndOpenedOneItsFigures) {
  const DetailsTexts none = FormatDetails(DetailsReport{});
  ASSERT_EQ(none.rows.size(), 11u);
  EXPECT_EQ(none.rows[0].label, "VOR");
  EXPECT_EQ(none.rows[0].count, "");
  EXPECT_EQ(none.rows[9].memory, "(not used by Pelmar)");
  EXPECT_EQ(none.rows[10].memory, "");

  DetailsReport report;
  report.opened = true;
  report.counts.vor = 10;
  report.memory.vor = 620;
  report.counts.variation = 1;
  report.memory.variation = 12;
  // Matches the two figures above, 620 + 12, and is shown in the last row.
  report.totalMemory = 632;
  report.fromLat = "N41";
  const DetailsTexts some = FormatDetails(report);
  EXPECT_EQ(some.rows[0].count, "10");
  EXPECT_EQ(some.rows[0].memory, "620");
  EXPECT_EQ(some.rows[8].label, "Variation");
  EXPECT_EQ(some.rows[8].count, "1");
  EXPECT_EQ(some.rows[9].memory, "");  // no scenery sections
  EXPECT_EQ(some.rows[10].memory, "632");
  EXPECT_EQ(some.fromLat, "N41");
}

}  // namespace
