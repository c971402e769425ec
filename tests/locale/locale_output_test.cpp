// Every number the programs write keeps its decimal point under a decimal-comma locale: the
// charts, the listings, the files each format saves and the NMEA repeater's sentences come out
// byte for byte as under the C locale. The locale is made with localedef in a private folder
// (LOCPATH), so the test needs no locale installed system-wide.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::Child;

const std::string kBuild = PELMAR_TEST_BINARY_DIR;
const std::string kCli = PELMAR_CLI;
const std::string kPeer = PELMAR_FS5SIM;
const std::string kScenery = kBuild + "/data/c/fltsim5/scenery/chicago.bgl";
const std::string kMap = kBuild + "/data/maps/usa.map";
constexpr const char kCommaLocale[] = "de_DE.UTF-8";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A PDF carries the second it was made: two runs may fall on either side of one.
  if (path.extension() == ".pdf") {
    static const std::regex stamp("/(CreationDate|ModDate) \\(D:[0-9]+Z?\\)");
    bytes = std::regex_replace(bytes, stamp, "/$1 (D:0)");
  }
  return bytes;
}

class LocaleOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_folder = new test_support::TempFolder;
    const std::string target = (s_folder->Path() / kCommaLocale).string();
    const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    s_haveLocale = std::system(command.c_str()) == 0 && fs::is_directory(target);
  }
  static void TearDownTestSuite() {
    delete s_folder;
    s_folder = nullptr;
  }
  void SetUp() override {
    if (!s_haveLocale)
      GTEST_SKIP() << "localedef could not make de_DE.UTF-8 (is the locales package installed?)";
    // The fixture's own premise: under this locale the C library does write a decimal comma
    // (asked of locale(1) in a child, so that this process keeps the C locale).
    const std::vector<std::string> probeEnv = Environment(kCommaLocale);
    Child probe = test_support::Spawn({"/usr/bin/locale", "decimal_point"}, &probeEnv);
    test_support::Finish(probe, 20);
    ASSERT_EQ(probe.output, ",\n");
  }

  // The environment of a program run under `locale`, as a user's session would give it.
  static std::vector<std::string> Environment(const std::string& locale) {
    return {"PATH=/usr/bin:/bin", "HOME=" + s_folder->Path().string(),
            "LOCPATH=" + s_folder->Path().string(), "LANG=" + locale, "LC_ALL=" + locale,
            "QT_QPA_PLATFORM=offscreen"};
  }

  // Runs `args` (with OUT in them standing for the output folder) under the C locale and the
  // comma locale; returns the two outputs' folders after checking that both succeeded and
  // printed the same.
  static std::pair<fs::path, fs::path> RunBoth(const std::string& name, const std::vector<std::string>& args) {
    std::vector<fs::path> outs;
    std::vector<std::string> printed;
    for (const char* locale : {"C", kCommaLocale}) {
      const fs::path out = s_folder->Path() / (name + "-" + locale);
      fs::create_directories(out);
      std::vector<std::string> argv = {kCli};
      for (std::string arg : args) {
        if (const std::size_t at = arg.find("OUT"); at != std::string::npos) arg.replace(at, 3, out.string());
        argv.push_back(arg);
      }
      const std::vector<std::string> env = Environment(locale);
      Child child = test_support::Spawn(argv, &env);
      test_support::Finish(child, 120);
      EXPECT_EQ(child.status, 0) << name << " under " << locale << ":\n" << child.output;
      // Printed paths name the output folder; the rest must agree.
      std::string text = child.output;
      for (std::size_t at; (at = text.find(out.string())) != std::string::npos;) text.replace(at, out.string().size(), "OUT");
      printed.push_back(text);
      outs.push_back(out);
    }
    EXPECT_EQ(printed[1], printed[0]) << name;
    return {outs[0], outs[1]};
  }

  static void ExpectSameFiles(const std::string& name, const fs::path& c, const fs::path& comma) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(c)) {
      ++files;
      const fs::path other = comma / entry.path().filename();
      ASSERT_TRUE(fs::exists(other)) << name << ": no " << other;
      EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(other))
          << name << ": " << entry.path().filename() << " differs under " << kCommaLocale;
    }
    EXPECT_GT(files, 0u) << name << " wrote nothing";
  }

  static test_support::TempFolder* s_folder;
  static bool s_haveLocale;
};

test_support::TempFolder* LocaleOutput::s_folder = nullptr;
bool LocaleOutput::s_haveLocale = false;

TEST_F(LocaleOutput, ChartsListingsAndFilesMatchTheCLocale) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<std::string> map = {"render", "map", "--map", kMap, "--scenery", kScenery,
                                        "--show", "airports,vor,ndb,lom,runways", "--scale", "20",
                                        "--centre", "41.9,-87.9", "--grid", "0.5"};
  const auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const Case cases[] = {
      // The charts' labels ("ATIS 119.07", frequencies, distances) in every page format.
      {"map_png", with(map, {"--out", "OUT/map.png"})},
      {"map_svg", with(map, {"--out", "OUT/map.svg"})},
      {"map_pdf", with(map, {"--print", "--out", "OUT/map.pdf"})},
      {"map_json", with(map, {"--out", "OUT/map.json"})},
      {"diagram", {"render", "diagram", "--scenery", kScenery, "--airport", "KORD", "--out", "OUT/diagram.svg"}},
      {"plate", {"render", "plate", "--scenery", kScenery, "--airport", "KORD", "--runway", "10", "--holding",
                 "--out", "OUT/plate.svg"}},
      {"gps", {"gps", "render", "--scenery", kScenery, "--simulate", "--press", "pwr", "ent", "tick",
               "--out", "OUT/gps.png"}},
      // Listings and records with decimals.
      {"info_airport", {"info", "airport", "--scenery", kScenery, "--airport", "KORD", "--json"}},
      {"variation", {"variation", "--lat", "41.9", "--lon", "-87.9", kScenery}},
      {"load", {"load", "--json", kScenery}},
      // Each file format a user saves: a routed flight plan, its GPX, a base map's text export
      // and its import back (which parses the decimals it wrote).
      {"plan_route", {"plan", "route", "--scenery", kScenery, "--from", "KORD", "--to", "KMDW", "--out", "OUT/route.fp"}},
      {"map_export", {"map", "export", kBuild + "/data/maps/sample.pam", "OUT/sample.txt"}},
      {"map_import", {"map", "import", kBuild + "/data/maps/sample.txt", "OUT/sample.map"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [cOut, commaOut] = RunBoth(c.name, c.args);
    if (c.args[0] == "info" || c.args[0] == "variation" || c.args[0] == "load") continue;  // printed only
    ExpectSameFiles(c.name, cOut, commaOut);
  }
  // The plan saved above in the other programs' formats, which carry elevations, frequencies and
  // positions in decimals, and its printed listing.
  const std::string route = (s_folder->Path() / "plan_route-C" / "route.fp").string();
  const Case exports[] = {
      {"plan_gpx", {"plan", "gpx", route, "--scenery", kScenery, "--out", "OUT/route.gpx"}},
      {"plan_fgfp", {"plan", "fgfp", route, "--scenery", kScenery, "--out", "OUT/route.fgfp"}},
      {"plan_fms", {"plan", "fms", route, "--scenery", kScenery, "--out", "OUT/route.fms"}},
      {"render_plan", {"render", "plan", route, "--scenery", kScenery, "--out", "OUT/plan.pdf"}},
      {"map_import_packed", {"map", "import", kBuild + "/data/maps/sample.pam", "OUT/packed.map"}},
  };
  for (const Case& c : exports) {
    SCOPED_TRACE(c.name);
    const auto [cOut, commaOut] = RunBoth(c.name, c.args);
    ExpectSameFiles(c.name, cOut, commaOut);
  }
}

// The receiver's side of the simulator link prints positions and repeats them as NMEA once
// its Qt event loop runs (and with it the locale from the environment).
using test_support::FreeLoopbackPort;

std::vector<std::string> Fields(const std::string& sentence) {
  std::vector<std::string> fields;
  for (std::size_t at = 0, cut; at <= sentence.size(); at = cut + 1) {
    cut = std::min(sentence.find_first_of(",*", at), sentence.size());
    fields.push_back(sentence.substr(at, cut - at));
  }
  return fields;
}

struct Heard {
  std::string positions;                        // what the receiver printed
  std::map<std::string, std::string> sentence;  // the first sentence of each kind
};

Heard Listen(const std::vector<std::string>& env) {
  Heard heard;
  const std::uint16_t port = FreeLoopbackPort();
  Child peer = test_support::Spawn({kPeer, "--frames", "60", "--lat", "41.9786", "--lon", "-87.9048",
                                   "--heading", "90", "--gap", "0.05", "--timeout", "60", "--pty"},
                                  &env);
  test_support::ReadOutput(peer, 20, "\n");
  EXPECT_EQ(peer.output.rfind("pty /dev/", 0), 0u) << peer.output;
  if (peer.output.rfind("pty /dev/", 0) != 0) return heard;
  const std::string device = peer.output.substr(4, peer.output.find('\n') - 4);
  Child cli = test_support::Spawn({kCli, "gps", "listen", device, "--frames", "60", "--timeout", "60",
                                  "--nmea", "127.0.0.1:" + std::to_string(port), "--to", "41.7859,-87.7527,KMDW"},
                                 &env);
  const std::string ready = "NMEA on port " + std::to_string(port) + "\n";
  test_support::ReadOutput(cli, 20, ready);
  EXPECT_NE(cli.output.find(ready), std::string::npos) << cli.output;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  std::string received;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (std::chrono::steady_clock::now() < deadline && received.find("$GPRMB") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[2048];
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  test_support::Finish(cli, 60);
  test_support::Finish(peer, 10);
  EXPECT_EQ(cli.status, 0) << cli.output;
  // The position lines; the note of the port (a free one each run) is left out.
  heard.positions = cli.output.substr(std::min(cli.output.find(ready) + ready.size(), cli.output.size()));
  for (std::size_t at = 0; (at = received.find('$', at)) != std::string::npos; ++at) {
    const std::size_t end = received.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string sentence = received.substr(at, end - at);
    heard.sentence.emplace(sentence.substr(1, 5), sentence);
  }
  return heard;
}

TEST_F(LocaleOutput, NmeaRepeaterAndPositionsKeepTheirFields) {
  const Heard c = Listen(Environment("C"));
  const Heard comma = Listen(Environment(kCommaLocale));
  // The printed positions come from the same scripted flight: the same bytes.
  EXPECT_EQ(comma.positions, c.positions);
  EXPECT_TRUE(std::regex_search(comma.positions,
                                std::regex("\n-?[0-9]+\\.[0-9]{8} -?[0-9]+\\.[0-9]{8} -?[0-9]+\\.[0-9]{3}\n")))
      << comma.positions;
  // Sentences carry the clock and whichever frame was last, so they are compared field by
  // field in form: as many fields, each number with its point, a checksum that holds.
  const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (const char* kind : {"GPRMC", "GPGGA", "GPRMB"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(c.sentence.count(kind) && comma.sentence.count(kind));
    const std::string& sentence = comma.sentence.at(kind);
    const std::vector<std::string> expected = Fields(c.sentence.at(kind));
    const std::vector<std::string> fields = Fields(sentence);
    ASSERT_EQ(fields.size(), expected.size()) << sentence << "\nunder C: " << c.sentence.at(kind);
    for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
      const bool wasNumber = std::regex_match(expected[i], number);
      EXPECT_EQ(std::regex_match(fields[i], number), wasNumber) << "field " << i << " of " << sentence;
      EXPECT_EQ(fields[i].find('.') == std::string::npos, expected[i].find('.') == std::string::npos)
          << "field " << i << " of " << sentence;
    }
    unsigned sum = 0;
    for (std::size_t i = 1; i < sentence.find('*'); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    EXPECT_EQ(sentence.substr(sentence.find('*') + 1), hex);
  }
}

}  // namespace
