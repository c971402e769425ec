/*
 * Maps modem port numbers to serial device paths, from built-in names or from the profile's modem
 * section, with an empty path for ports 0 and 5.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "prefs/app_settings.h"

namespace {

TEST(ModemDevicePath, DefaultsAndProfileEntries) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "pelmar_modem_device_test.ini";
  {
    // The stream's scope ends before the Profile is built, so the text is flushed to disk by then.
    std::ofstream file(path);
    file << "[modem]\ncom3=/dev/ttyUSB0\nCOM4=\n";
  }
  const prefs::Profile profile(path.string());
  EXPECT_EQ(prefs::ModemDevicePath(profile, 1), "/dev/ttyS0");
  EXPECT_EQ(prefs::ModemDevicePath(profile, 2), "/dev/ttyS1");
  EXPECT_EQ(prefs::ModemDevicePath(profile, 3), "/dev/ttyUSB0");
  EXPECT_EQ(prefs::ModemDevicePath(profile, 4), "");
  EXPECT_EQ(prefs::ModemDevicePath(profile, 0), "");
  EXPECT_EQ(prefs::ModemDevicePath(profile, 5), "");
  std::filesystem::remove(path);
}

}  // namespace
