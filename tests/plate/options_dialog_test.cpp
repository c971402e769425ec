// The plate's Options dialog: what it opens with, which texts OK takes, and which field it
// sends the user back to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "plate/options_dialog.h"

namespace {

// For a refused text the value is not looked at, which is why those rows carry 0.
struct ShortCase {
  const char* text;
  bool accepted;
  std::int16_t value;
};

class DialogShort : public testing::TestWithParam<ShortCase> {};

TEST_P(DialogShort, SixteenBitIntegersOnly) {
  // 77 is not among the values in the table, so finding it afterwards shows that a refused text
  // left the output alone.
  std::int16_t value = 77;
  EXPECT_EQ(plate::ParseDialogShort(GetParam().text, value), GetParam().accepted)
      << GetParam().text;
  EXPECT_EQ(value, GetParam().accepted ? GetParam().value : 77) << GetParam().text;
}

// Blanks around the number and a leading sign are taken. Both limits of the 16-bit range are tried
// along with their neighbours just outside, and twenty nines overflow even 64 bits, so a number
// too large must be refused and not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Plate, DialogShort,
    testing::Values(ShortCase{"250", true, 250}, ShortCase{"  -40 ", true, -40},
                    ShortCase{"+0", true, 0}, ShortCase{"32767", true, 32767},
                    ShortCase{"-32768", true, -32768}, ShortCase{"32768", false, 0},
                    ShortCase{"-32769", false, 0}, ShortCase{"99999999999999999999", false, 0},
                    ShortCase{"", false, 0}, ShortCase{"-", false, 0}, ShortCase{"12a", false, 0},
                    ShortCase{"1 2", false, 0}, ShortCase{"2.5", false, 0}));

TEST(PlateOptions, OpensWithTheViewsValues) {
  plate::COptionsDlg dialog(200, -1500);
  // Fills the fields from the constructor's values; OnOk then reads them back from the text, so an
  // untouched dialog returns what it was given.
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.State().Text(plate::kOptionsDh), "200");
  EXPECT_EQ(dialog.State().Text(plate::kOptionsFafAltitude), "-1500");
  ASSERT_TRUE(dialog.OnOk());
  EXPECT_EQ(dialog.Dh(), 200);
  EXPECT_EQ(dialog.FafAltitude(), -1500);
}

struct OkCase {
  const char* dh;
  const char* faf;
  int badControl;  // 0: accepted
  const char* message = plate::kEnterIntegerText;
};

class PlateOptionsOk : public testing::TestWithParam<OkCase> {};

TEST_P(PlateOptionsOk, FirstBadFieldKeepsTheDialogOpen) {
  const OkCase& c = GetParam();
  plate::COptionsDlg dialog(200, 2500);
  dialog.OnInitDialog();
  dialog.SetText(plate::kOptionsDh, c.dh);
  dialog.SetText(plate::kOptionsFafAltitude, c.faf);
  EXPECT_EQ(dialog.OnOk(), c.badControl == 0);
  EXPECT_EQ(dialog.BadControl(), c.badControl);
  if (c.badControl != 0) {
    EXPECT_EQ(dialog.Message(), c.message);
    // Nothing is taken from a refused OK, not even the good field.
    EXPECT_EQ(dialog.Dh(), 200);
    EXPECT_EQ(dialog.FafAltitude(), 2500);
  } else {
    EXPECT_TRUE(dialog.Message().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Plate, PlateOptionsOk,
                         testing::Values(OkCase{"250", "3000", 0}, OkCase{"0", "-100", 0},
                                         OkCase{"x", "3000", plate::kOptionsDh},
                                         OkCase{"250", "40000", plate::kOptionsFafAltitude,
                                                "Please enter a FAF Altitude from -32768 to 32767 ft."},
                                         OkCase{"", "", plate::kOptionsDh}));

// With the plate's limits (field 669 ft, fix at most 3567 ft, DH at most 2275 ft): the fix is
// checked first, then the DH below it; an integer out of range, however long, is refused with
// the range, and only text that is no integer is called so.
TEST(PlateOptions, RefusesWhatThePlateCannotDrawWithTheRange) {
  const plate::FafDhLimits limits{669, 3567, 2275};
  const struct {
    const char* dh;
    const char* faf;
    int badControl;
    const char* message;
  } cases[] = {
      {"200", "2500", 0, ""},
      {"0", "670", 0, ""},        // the lowest fix leaves the DH on the ground
      {"2275", "3567", 0, ""},    // both at their highest
      {"1830", "2500", 0, ""},    // just below the fix
      {"-5", "2500", plate::kOptionsDh, "Please enter a DH from 0 to 1830 ft."},
      {"1831", "2500", plate::kOptionsDh, "Please enter a DH from 0 to 1830 ft."},
      {"5000", "2500", plate::kOptionsDh, "Please enter a DH from 0 to 1830 ft."},
      {"2276", "3567", plate::kOptionsDh, "Please enter a DH from 0 to 2275 ft."},
      {"200", "32767", plate::kOptionsFafAltitude, "Please enter a FAF Altitude from 670 to 3567 ft."},
      {"200", "3568", plate::kOptionsFafAltitude, "Please enter a FAF Altitude from 670 to 3567 ft."},
      {"200", "669", plate::kOptionsFafAltitude, "Please enter a FAF Altitude from 670 to 3567 ft."},
      {"200", "-1500", plate::kOptionsFafAltitude, "Please enter a FAF Altitude from 670 to 3567 ft."},
      {"200", "99999999", plate::kOptionsFafAltitude, "Please enter a FAF Altitude from 670 to 3567 ft."},
      {"200", "-99999999999999", plate::kOptionsFafAltitude,
       "Please enter a FAF Altitude from 670 to 3567 ft."},
      {"99999999", "2500", plate::kOptionsDh, "Please enter a DH from 0 to 1830 ft."},
      {"x", "99999", plate::kOptionsDh, plate::kEnterIntegerText},  // fields in order first
      {"200", "25 00", plate::kOptionsFafAltitude, plate::kEnterIntegerText},
  };
  for (const auto& c : cases) {
    plate::COptionsDlg dialog(200, 2500, limits);
    dialog.OnInitDialog();
    dialog.SetText(plate::kOptionsDh, c.dh);
    dialog.SetText(plate::kOptionsFafAltitude, c.faf);
    EXPECT_EQ(dialog.OnOk(), c.badControl == 0) << c.dh << " " << c.faf;
    EXPECT_EQ(dialog.BadControl(), c.badControl) << c.dh << " " << c.faf;
    EXPECT_EQ(dialog.Message(), c.message) << c.dh << " " << c.faf;
    if (c.badControl == 0) {
      EXPECT_EQ(dialog.Dh(), std::stoi(c.dh));
      EXPECT_EQ(dialog.FafAltitude(), std::stoi(c.faf));
    } else {
      EXPECT_EQ(dialog.Dh(), 200);
      EXPECT_EQ(dialog.FafAltitude(), 2500);
    }
  }
}

TEST(PlateOptions, AcceptedAfterACorrection) {
  plate::COptionsDlg dialog(200, 2500);
  dialog.OnInitDialog();
  // The thousands comma is not a digit, so this text is refused.
  dialog.SetText(plate::kOptionsFafAltitude, "3,000");
  ASSERT_FALSE(dialog.OnOk());
  dialog.SetText(plate::kOptionsFafAltitude, "3000");
  ASSERT_TRUE(dialog.OnOk());
  // The control remembered from the refused attempt must be cleared by the accepted one.
  EXPECT_EQ(dialog.BadControl(), 0);
  EXPECT_EQ(dialog.FafAltitude(), 3000);
}

}  // namespace
