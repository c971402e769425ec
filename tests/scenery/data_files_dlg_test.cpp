// The data-file dialog's rules: DOS paths over a case-sensitive host, file sets, enabling.
#include <gtest/gtest.h>

#include <filesystem>

#include "prefs/app_settings.h"
#include "prefs/profile.h"
#include "scenery/data_files_dlg.h"
#include "scenery/file_sets.h"
#include "temp_folder.h"

namespace {

using namespace scenery;
using test_support::TempFolder;
namespace fs = std::filesystem;

// Drive C: mapped to a folder holding FLTSIM5/Scenery with files in mixed case.
class DataFilesTest : public ::testing::Test {
 protected:
  // Creates the folders and files before the mapping is written, so a DosFolder made in a test
  // sees a complete drive. Files are written with one byte, which is enough because the dialog
  // logic under test lists and maps paths.
  DataFilesTest() : m_profile(m_folder.File("PELMAR.INI")) {
    const fs::path scenery = m_folder.Path() / "drive_c" / "FLTSIM5" / "Scenery";
    fs::create_directories(scenery / "Extra");
    // Two scenery files in different spellings and one file of another type. Listings are expected
    // to show the first two in lower case and to leave readme.txt out.
    for (const char* name : {"Chicago.BGL", "ohare.bgl", "readme.txt"})
      test_support::WriteBytes((scenery / name).string(), "x");
    // With C mapped here, the DOS path c:\fltsim5\scenery leads to FLTSIM5/Scenery below drive_c,
    // although the two are spelled differently.
    m_profile.WriteString("Drives", "C", (m_folder.Path() / "drive_c").string());
  }
  // Joins the expected host path as plain text without looking at the disk, so the argument must
  // use exactly the spelling the constructor created.
  std::string Host(const char* relative) const {
    return (m_folder.Path() / "drive_c" / relative).string();
  }

  // Members are built in this order. The folder has to come before the profile, whose path lies
  // inside it, and it is removed only after the profile is gone.
  TempFolder m_folder;
  prefs::Profile m_profile;
  prefs::AppSettings m_settings;  // C:\fltsim5\scenery
};

TEST_F(DataFilesTest, ListsDosNamesAndMapsThemBackToHostSpelling) {
  DosFolder folder(m_profile, "/nonexistent");
  // Drives count from 1 for A:, so 3 is C:. The mixed case and the trailing backslash are
  // deliberate: the next check expects lower case and no separator at the end.
  folder.SetLocation(3, "\\FltSim5\\SCENERY\\");
  EXPECT_EQ(folder.DosDirectory(), "c:\\fltsim5\\scenery");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"chicago.bgl", "ohare.bgl"}));
  // The parent entry is listed because this directory lies below the root; at the root it is left
  // out, as the directory walk test shows.
  EXPECT_EQ(folder.Directories(), (std::vector<std::string>{"..", "extra"}));
  EXPECT_EQ(folder.DosPath("chicago.bgl"), "c:\\fltsim5\\scenery\\chicago.bgl");
  // The lower-case DOS name has to be matched to the entry on disk without regard to case and
  // returned in the disk's spelling, or opening it would fail on a case-sensitive host.
  EXPECT_EQ(folder.HostPathOf("c:\\fltsim5\\scenery\\chicago.bgl"),
            Host("FLTSIM5/Scenery/Chicago.BGL"));
  EXPECT_EQ(folder.HostPathOf("C:\\FLTSIM5\\SCENERY\\OHARE.BGL"),
            Host("FLTSIM5/Scenery/ohare.bgl"));
  // ".." never leaves the drive's folder.
  EXPECT_EQ(folder.HostPathOf("c:\\..\\..\\fltsim5\\scenery\\ohare.bgl"),
            Host("FLTSIM5/Scenery/ohare.bgl"));
  // Not DOS paths, or on a drive nothing maps.
  for (const char* bad : {"", "c:", "chicago.bgl", "1:\\x", "q:\\fltsim5\\scenery\\chicago.bgl"})
    EXPECT_EQ(folder.HostPathOf(bad), "") << bad;
}

TEST_F(DataFilesTest, FileTypeListsSceneryOrSimulatorDataFiles) {
  const fs::path data = m_folder.Path() / "drive_c" / "XPlane";
  fs::create_directories(data / "sub.dat.gz");  // a folder, whatever its name
  for (const char* name : {"apt.dat", "Earth_Nav.DAT", "user_nav.dat", "nav.dat.gz", "world.DAT.GZ", "apt.dat.bak",
                           "fix.dat", ".dat.gz", "x.bgl"})
    test_support::WriteBytes((data / name).string(), "x");
  CDataFilesDlg dlg(m_profile, m_settings, "/nonexistent", false);
  dlg.OnInitDialog();
  dlg.Folder().SetLocation(3, "\\XPlane");
  EXPECT_EQ(dlg.Folder().Files(), (std::vector<std::string>{"x.bgl"}));
  dlg.OnFileTypeChange(1);
  EXPECT_EQ(dlg.Folder().Files(),
            (std::vector<std::string>{"apt.dat", "earth_nav.dat", "nav.dat.gz", "user_nav.dat", "world.dat.gz"}));
  EXPECT_TRUE(dlg.Enabled(kDfAddAll));
  dlg.OnAddAll();
  EXPECT_EQ(dlg.FilesAdded().size(), 5u);
  EXPECT_EQ(dlg.HostFiles().at(1), (data / "Earth_Nav.DAT").string());
  dlg.OnFileTypeChange(0);
  EXPECT_EQ(dlg.Folder().Files(), (std::vector<std::string>{"x.bgl"}));
}

TEST_F(DataFilesTest, DirectoryWalkStopsAtTheRootAndRootPathsHaveOneSeparator) {
  DosFolder folder(m_profile, "/nonexistent");
  folder.SetLocation(3, "\\fltsim5");
  folder.OpenDirectory("scenery");
  folder.OpenDirectory("extra");
  EXPECT_EQ(folder.Directory(), "\\fltsim5\\scenery\\extra");
  // The location is three levels deep, so three steps reach the root and the last two must change
  // nothing.
  for (int i = 0; i < 5; ++i) folder.OpenDirectory("..");
  EXPECT_EQ(folder.Directory(), "\\");
  EXPECT_EQ(folder.Directories(), (std::vector<std::string>{"fltsim5"}));
  // The root directory already ends in a backslash, so joining must not add another. The file
  // a.bgl does not exist, which shows that DosPath only builds text.
  EXPECT_EQ(folder.DosPath("a.bgl"), "c:\\a.bgl");
}

TEST_F(DataFilesTest, UnmappedCIsTheBundledDataAndOtherUnmappedDrivesAreNotListed) {
  TempFolder bundled;
  fs::create_directories(bundled.Path() / "c" / "fltsim5" / "scenery");
  test_support::WriteBytes((bundled.Path() / "c" / "fltsim5" / "scenery" / "x.bgl").string(), "x");
  prefs::Profile empty(bundled.File("EMPTY.INI"));
  DosFolder folder(empty, bundled.Path().string(), (bundled.Path() / "no-flightgear").string());
  EXPECT_EQ(folder.Drives(), std::vector<int>{3});
  // Installed FlightGear data is F: unless the profile maps it elsewhere.
  fs::create_directories(bundled.Path() / "flightgear" / "Airports");
  const DosFolder withFlightGear(empty, bundled.Path().string(), (bundled.Path() / "flightgear").string());
  EXPECT_EQ(withFlightGear.Drives(), (std::vector<int>{3, 6}));
  folder.SetLocation(3, "\\fltsim5\\scenery");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"x.bgl"});
  folder.SetLocation(4, "\\");
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_EQ(folder.Directories(), std::vector<std::string>{});
}

TEST_F(DataFilesTest, SavingAnExistingNameRewritesItsFilesWithoutASecondEntry) {
  EXPECT_EQ(SaveFileSet(m_profile, "Chicago", {"c:\\a.bgl", "c:\\b.bgl"}), SaveResult::kAdded);
  // A shorter list under the same name replaces the earlier one and reports kReplaced, so the
  // caller can tell it from a new entry.
  EXPECT_EQ(SaveFileSet(m_profile, "Chicago", {"c:\\c.bgl"}), SaveResult::kReplaced);
  // Names compare exactly.
  EXPECT_EQ(SaveFileSet(m_profile, "chicago", {"c:\\d.bgl"}), SaveResult::kAdded);
  // A set's name also serves as the name of the profile section holding its files. An empty name,
  // a closing bracket, a line break or outer spaces are therefore refused before anything is
  // written.
  for (const char* bad : {"", "a]b", "two\nlines", " padded", "padded "})
    EXPECT_EQ(SaveFileSet(m_profile, bad, {"c:\\e.bgl"}), SaveResult::kRefused) << bad;
  EXPECT_EQ(FileSetNames(m_profile), (std::vector<std::string>{"Chicago", "chicago"}));
  // Only the two kAdded saves raised the count; the replacing save and the five refused ones left
  // it alone.
  EXPECT_EQ(m_profile.GetInt("Defaults", "count", 0), 2);
  // The profile's own names are case-blind, so both spellings share one section; the
  // second save wins, and the longer first save's file2 stays but is not read.
  EXPECT_EQ(FileSetFiles(m_profile, "Chicago"), std::vector<std::string>{"c:\\d.bgl"});
  EXPECT_EQ(m_profile.GetString("Chicago", "file2", ""), "c:\\b.bgl");
}

TEST_F(DataFilesTest, DamagedProfileGivesWhatItCanRead) {
  struct Case {
    const char* count;
    std::vector<const char*> names;  // default1.. (empty string: key left out)
    std::vector<std::string> expected;
  };
  // Text without a leading number and negative counts give no names, while "2 sets" is read as 2.
  // Reading stops at the first missing key: the huge count ends after B instead of running on, and
  // in the fourth row the gap at default2 also hides C.
  const Case cases[] = {
      {"abc", {"A"}, {}},
      {"-5", {"A"}, {}},
      {"2147483647", {"A", "B"}, {"A", "B"}},
      {"3", {"A", "", "C"}, {"A"}},
      {"2 sets", {"A", "B"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    // A new profile for each case keeps keys such as default3 from an earlier row out of the next
    // one.
    TempFolder folder;
    prefs::Profile profile(folder.File("P.INI"));
    profile.WriteString("Defaults", "count", c.count);
    for (std::size_t i = 0; i < c.names.size(); ++i)
      if (*c.names[i] != '\0')
        profile.WriteString("Defaults", "default" + std::to_string(i + 1), c.names[i]);
    EXPECT_EQ(FileSetNames(profile), c.expected) << c.count;
  }
  // Files follow another rule than names: a gap is skipped and reading goes on up to the count.
  // With 4 announced and file2 and file4 missing, file1 and file3 are still returned.
  m_profile.WriteString("S", "files", "4");
  m_profile.WriteString("S", "file1", "c:\\a.bgl");
  m_profile.WriteString("S", "file3", "c:\\c.bgl");
  EXPECT_EQ(FileSetFiles(m_profile, "S"), (std::vector<std::string>{"c:\\a.bgl", "c:\\c.bgl"}));
}

TEST_F(DataFilesTest, OpeningEnablesByWhatIsLoadedAndSaved) {
  struct Case {
    bool loaded;
    bool lastSetSaved;
    bool reloadEnabled;
    bool lastSetEnabled;
  };
  // Reload depends only on whether something is loaded. Last Set needs a saved set and nothing
  // loaded, so the third row, with both true, leaves it off.
  for (const Case c : {Case{false, false, false, false}, Case{false, true, false, true},
                       Case{true, true, true, false}, Case{true, false, true, false}}) {
    TempFolder folder;
    prefs::Profile profile(folder.File("P.INI"));
    if (c.lastSetSaved) SaveFileSet(profile, kLastSetName, {"c:\\a.bgl"});
    CDataFilesDlg dlg(profile, m_settings, "/nonexistent", c.loaded);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Enabled(kDfReload), c.reloadEnabled) << c.loaded << c.lastSetSaved;
    EXPECT_EQ(dlg.Enabled(kDfLastSet), c.lastSetEnabled) << c.loaded << c.lastSetSaved;
    // Nothing is selected or added yet and the mapped folder does not exist, so these buttons stay
    // off in all four cases.
    for (int id : {kDfOk, kDfDetails, kDfAdd, kDfDelete, kDfSave})
      EXPECT_FALSE(dlg.Enabled(id)) << id;
  }
}

TEST_F(DataFilesTest, InitialFlagsFollowTheAirportIdsPreference) {
  // The two expected values differ in one bit: loadIds 1 adds 0x1000 to 0x07FF, giving 0x17FF.
  for (const auto& [ids, flags] :
       {std::pair{0, LoadFlags{0x07FF}}, std::pair{1, LoadFlags{0x17FF}}}) {
    m_settings.loadIds = ids;
    CDataFilesDlg dlg(m_profile, m_settings, "", false);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Flags(), flags);
  }
}

TEST_F(DataFilesTest, AddingAndChoosingASetTwiceNeverDuplicates) {
  // The set repeats a file that will already be in the list and holds an empty path, which must
  // appear neither among the added files nor among the missing ones.
  SaveFileSet(m_profile, "Chicago", {"c:\\fltsim5\\scenery\\ohare.bgl", ""});
  CDataFilesDlg dlg(m_profile, m_settings, "", false);
  dlg.OnInitDialog();
  // With several files selected, the text field shows the first one only.
  dlg.OnFileSelChange({"chicago.bgl", "ohare.bgl"});
  EXPECT_TRUE(dlg.Enabled(kDfAdd));
  EXPECT_EQ(dlg.FileNameText(), "chicago.bgl");
  // OnAdd puts both selected files in the list. Every later call offers files that are already
  // there, or a row that does not exist, so the list stays at two.
  dlg.OnAdd();
  dlg.OnAddAll();
  dlg.OnFileSetSelChange(0);
  dlg.OnFileSetSelChange(0);
  dlg.OnFileSetSelChange(7);  // no such row
  EXPECT_EQ(dlg.FilesAdded(), (std::vector<std::string>{"c:\\fltsim5\\scenery\\chicago.bgl",
                                                        "c:\\fltsim5\\scenery\\ohare.bgl"}));
  EXPECT_TRUE(dlg.MissingFiles().empty());
  EXPECT_TRUE(dlg.Enabled(kDfOk));
  EXPECT_TRUE(dlg.Enabled(kDfSave));
  EXPECT_EQ(dlg.HostFiles(), (std::vector<std::string>{Host("FLTSIM5/Scenery/Chicago.BGL"),
                                                       Host("FLTSIM5/Scenery/ohare.bgl")}));
}

TEST_F(DataFilesTest, NothingToAddLeavesOkAndSaveDisabled) {
  SaveFileSet(m_profile, "Empty", {""});
  CDataFilesDlg dlg(m_profile, m_settings, "", false);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.Enabled(kDfAddAll));  // C:\fltsim5\scenery lists two scenery files
  dlg.OnDirectoryOpen("extra");          // a folder with none
  EXPECT_FALSE(dlg.Enabled(kDfAddAll));
  dlg.OnAddAll();
  // Choosing this set must not turn on OK or Save, since its only path is empty and nothing
  // reaches the list.
  dlg.OnFileSetSelChange(0);  // a set of no usable paths
  EXPECT_TRUE(dlg.FilesAdded().empty());
  for (int id : {kDfOk, kDfSave}) EXPECT_FALSE(dlg.Enabled(id)) << id;
  dlg.OnDirectoryOpen("..");
  EXPECT_TRUE(dlg.Enabled(kDfAddAll));
  dlg.OnAddAll();
  for (int id : {kDfOk, kDfSave}) EXPECT_TRUE(dlg.Enabled(id)) << id;
}

TEST_F(DataFilesTest, DeleteRemovesRowsOrWithShiftEverythingAndDisablesWhenEmpty) {
  CDataFilesDlg dlg(m_profile, m_settings, "", false);
  dlg.OnInitDialog();
  dlg.OnAddAll();
  // Row 0 is named twice and row 9 does not exist. Deleting index by index would remove
  // chicago.bgl and then ohare.bgl, which has moved up to row 0; only the first may go.
  dlg.OnFilesAddedSelChange({0, 0, 9});
  dlg.OnDelete(false);
  EXPECT_EQ(dlg.FilesAdded(), std::vector<std::string>{"c:\\fltsim5\\scenery\\ohare.bgl"});
  EXPECT_TRUE(dlg.Enabled(kDfOk));
  dlg.OnFilesAddedSelChange({});
  // The argument stands for the Shift key: the whole list is emptied even though no row is
  // selected.
  dlg.OnDelete(true);
  EXPECT_TRUE(dlg.FilesAdded().empty());
  for (int id : {kDfOk, kDfDelete, kDfSave}) EXPECT_FALSE(dlg.Enabled(id)) << id;
  dlg.OnOk();  // nothing to hand over
  EXPECT_FALSE(dlg.Accepted());
}

TEST_F(DataFilesTest, OkSavesTheLastSetOnceAndLastSetReopensItOnThisHost) {
  // The second round finds the last set already saved and must rewrite it, so the profile ends up
  // with one name rather than two.
  for (int opening = 0; opening < 2; ++opening) {
    CDataFilesDlg dlg(m_profile, m_settings, "", false);
    dlg.OnInitDialog();
    dlg.OnAddAll();
    dlg.SetReloadChecked(true);
    dlg.OnOk();
    EXPECT_TRUE(dlg.Accepted());
    EXPECT_TRUE(dlg.ReloadAll());
    // After OK the text field holds the full DOS path of the first added file.
    EXPECT_EQ(dlg.FileNameText(), "c:\\fltsim5\\scenery\\chicago.bgl");
  }
  EXPECT_EQ(FileSetNames(m_profile), std::vector<std::string>{kLastSetName});

  CDataFilesDlg dlg(m_profile, m_settings, "", false);
  dlg.OnInitDialog();
  ASSERT_TRUE(dlg.Enabled(kDfLastSet));
  dlg.SetReloadChecked(true);
  // Last Set accepts the dialog by itself, without OnOk, and takes its files from the profile.
  // They are stored as DOS paths and mapped to host files through the current drive setting.
  dlg.OnLastSet();
  EXPECT_TRUE(dlg.Accepted());
  EXPECT_TRUE(dlg.LastSet());
  EXPECT_FALSE(dlg.ReloadAll());  // not consulted
  EXPECT_EQ(dlg.HostFiles().size(), 2u);
}

TEST_F(DataFilesTest, FilesOfASetThatAreGoneAreReportedAndNotHandedOver) {
  // One path of each kind: a file that is gone, one that exists, one on an unmapped drive, and a
  // folder. Only an existing file counts as present.
  SaveFileSet(m_profile, "Old",
              {"c:\\fltsim5\\scenery\\gone.bgl", "c:\\fltsim5\\scenery\\ohare.bgl",
               "z:\\nowhere\\x.bgl", "c:\\fltsim5\\scenery\\extra"});
  CDataFilesDlg dlg(m_profile, m_settings, "", false);
  dlg.OnInitDialog();
  dlg.OnFileSetSelChange(0);
  // Missing files keep their rows in the list; they are left out only when the host files are
  // handed over.
  EXPECT_EQ(dlg.FilesAdded().size(), 4u);
  EXPECT_EQ(dlg.MissingFiles(),
            (std::vector<std::string>{"c:\\fltsim5\\scenery\\gone.bgl", "z:\\nowhere\\x.bgl",
                                      "c:\\fltsim5\\scenery\\extra"}));
  EXPECT_EQ(dlg.HostFiles(), std::vector<std::string>{Host("FLTSIM5/Scenery/ohare.bgl")});
}

TEST_F(DataFilesTest, OptionsMoveTheSimulatorFolderInTheSettings) {
  CDataFilesDlg dlg(m_profile, m_settings, "", false);
  dlg.OnInitDialog();
  // The settings keep the directory as it was given, while the dialog's folder moves there at once
  // and shows it in lower case.
  dlg.ApplyOptions(0x00FF, 3, "\\FLTSIM5\\scenery\\extra");
  EXPECT_EQ(m_settings.drive, 3);
  EXPECT_EQ(m_settings.directory, "\\FLTSIM5\\scenery\\extra");
  EXPECT_EQ(dlg.Flags(), 0x00FF);
  EXPECT_EQ(dlg.Folder().DosDirectory(), "c:\\fltsim5\\scenery\\extra");
  // Longer text is cut to kMaxFileNameText characters rather than refused.
  dlg.SetFileNameText(std::string(300, 'a'));
  EXPECT_EQ(dlg.FileNameText().size(), kMaxFileNameText);
}

}  // namespace

namespace {

using scenery::CDataFilesDlg;
using scenery::MapFolderResult;

// "Map a Folder...": mapped drives, also those whose folder is gone, and new mappings that
// the profile keeps.
class MapFolderTest : public ::testing::Test {
 protected:
  MapFolderTest() : m_profile(m_folder.File("PELMAR.INI")) {
    fs::create_directories(m_folder.Path() / "fs5" / "SCENERY");
    test_support::WriteBytes((m_folder.Path() / "fs5" / "SCENERY" / "Extra.BGL").string(), "x");
    fs::create_directories(m_folder.Path() / "bundled" / "c");
    m_profile.WriteString("Drives", "E", (m_folder.Path() / "unplugged").string());
  }
  std::string Bundled() const { return (m_folder.Path() / "bundled").string(); }

  TempFolder m_folder;
  prefs::Profile m_profile;
  prefs::AppSettings m_settings;
};

TEST_F(MapFolderTest, MissingFoldersStayListedAsMissing) {
  DosFolder folder(m_profile, Bundled(), (m_folder.Path() / "no-flightgear").string());
  const std::vector<scenery::MappedDrive> drives = folder.MappedDrives();
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0].drive, 3);  // the default C: in the bundled data
  EXPECT_FALSE(drives[0].missing);
  EXPECT_EQ(drives[1].drive, 5);
  EXPECT_EQ(drives[1].hostFolder, (m_folder.Path() / "unplugged").string());
  EXPECT_TRUE(drives[1].missing);
  // The browsing list of existing drives leaves it out, as before.
  EXPECT_EQ(folder.Drives(), std::vector<int>{3});
  // FlightGear's data, F: by default where it is installed, is a mapped drive like the others.
  fs::create_directories(m_folder.Path() / "flightgear");
  const DosFolder withFlightGear(m_profile, Bundled(), (m_folder.Path() / "flightgear").string());
  const std::vector<scenery::MappedDrive> three = withFlightGear.MappedDrives();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[2].drive, 6);
  EXPECT_FALSE(three[2].missing);
}

TEST_F(MapFolderTest, MappingIsKeptAndOpensTheDrive) {
  struct Case {
    const char* what;
    int drive;
    std::string folder;
    MapFolderResult result;
  };
  const std::string fs5 = (m_folder.Path() / "fs5").string();
  const Case cases[] = {
      {"a new letter", 6, fs5, MapFolderResult::kMapped},
      {"trailing separators are dropped", 6, fs5 + "//", MapFolderResult::kMapped},
      {"re-mapping the missing drive", 5, fs5, MapFolderResult::kMapped},
      {"a folder that is not there", 6, (m_folder.Path() / "nowhere").string(), MapFolderResult::kNoSuchFolder},
      {"a file is no folder", 6, (m_folder.Path() / "fs5" / "SCENERY" / "Extra.BGL").string(),
       MapFolderResult::kNoSuchFolder},
      {"no folder at all", 6, "", MapFolderResult::kNoSuchFolder},
      {"no such letter", 27, fs5, MapFolderResult::kRefused},
      {"no such letter", 0, fs5, MapFolderResult::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs::Profile profile(m_folder.File("case.ini"));
    profile.WriteString("Drives", "E", (m_folder.Path() / "unplugged").string());
    CDataFilesDlg dlg(profile, m_settings, Bundled(), false);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.OnMapFolder(c.drive, c.folder), c.result);
    // What the profile file now holds, read afresh.
    const prefs::Profile reread(m_folder.File("case.ini"));
    if (c.result == MapFolderResult::kMapped) {
      const std::string letter(1, static_cast<char>('A' + c.drive - 1));
      EXPECT_EQ(reread.GetString("Drives", letter, ""), fs5);
      EXPECT_EQ(dlg.Folder().Drive(), c.drive);
      EXPECT_EQ(dlg.Folder().Directories(), std::vector<std::string>{"scenery"});
      dlg.OnDirectoryOpen("scenery");
      EXPECT_EQ(dlg.Folder().Files(), std::vector<std::string>{"extra.bgl"});
    } else {
      EXPECT_EQ(reread.GetString("Drives", "F", "unset"), "unset");
      EXPECT_EQ(dlg.Folder().Drive(), m_settings.drive);
    }
    fs::remove(m_folder.File("case.ini"));
  }
}

TEST_F(MapFolderTest, RelativeFoldersAreKeptAbsolute) {
  const fs::path before = fs::current_path();
  fs::current_path(m_folder.Path());
  CDataFilesDlg dlg(m_profile, m_settings, Bundled(), false);
  const MapFolderResult result = dlg.OnMapFolder(7, "fs5/../fs5");
  fs::current_path(before);
  EXPECT_EQ(result, MapFolderResult::kMapped);
  EXPECT_EQ(m_profile.GetString("Drives", "G", ""), (m_folder.Path() / "fs5").string());
}

TEST_F(MapFolderTest, SuggestedLetterIsTheMissingCurrentDriveElseTheFirstFree) {
  CDataFilesDlg dlg(m_profile, m_settings, Bundled(), false);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.SuggestedMapDrive(), 4);  // on C:, which is there; D: is free
  dlg.OnDriveChange(5);
  EXPECT_EQ(dlg.SuggestedMapDrive(), 5);  // on E:, whose folder is gone
  // D: and F: taken (F: also by FlightGear's data where it is installed): G: is next.
  m_profile.WriteString("Drives", "D", (m_folder.Path() / "fs5").string());
  m_profile.WriteString("Drives", "F", (m_folder.Path() / "fs5").string());
  dlg.OnDriveChange(3);
  EXPECT_EQ(dlg.SuggestedMapDrive(), 7);
}

}  // namespace
