// pelmar-cli: the program's jobs without the window, for scripts and tests.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/qt/page_output.h"
#include "version/version.h"

namespace {

// One row of the command table, which serves both the dispatch in main and the usage texts.
struct Command {
  const char* name;
  const char* usage;
  // Takes its arguments by value, so a command may consume them; what it returns becomes the exit
  // code of the process.
  int (*run)(cli::Arguments);
};

constexpr Command kCommands[] = {
    {"load", "pelmar-cli load [--flags HEX] [--program-dir DIR] [--json] FILE.bgl...",
     cli::LoadCommand},
    {"details", "pelmar-cli details [--json] FILE.bgl", cli::DetailsCommand},
    {"variation", "pelmar-cli variation [--flags HEX] --lat DEG --lon DEG FILE.bgl...",
     cli::VariationCommand},
    {"project",
     "pelmar-cli project [--inverse] --kind K --datum D --std1 DEG --std2 DEG --midlat DEG "
     "--midlon DEG",
     cli::ProjectCommand},
    {"map",
     "pelmar-cli map info FILE.map | import IN.txt|IN.pam OUT.map | export IN.map OUT.txt "
     "[--region NAME]... | geojson IN.json OUT.map [--kind N] [--minzoom N] [--name-property P] "
     "[--default-name NAME]",
     cli::MapCommand},
    {"plan",
     "pelmar-cli plan show FILE.fp [--scenery FILE.bgl...] [--flags HEX] [--units 0|1] [--json] | "
     "route [--scenery FILE.bgl...] [--flags HEX] --from SPEC [--via SPEC]... --to SPEC "
     "[--range PCT] [--deviation NM] [--no-vor] [--no-ndb] [--units 0|1] --out FILE.fp | "
     "gpx FILE.fp [--scenery FILE.bgl...] --out FILE.gpx | "
     "from-gpx FILE.gpx [--scenery FILE.bgl...] --out FILE.fp | "
     "fgfp FILE.fp [--scenery FILE.bgl...] --out FILE.fgfp | "
     "from-fgfp FILE.fgfp [--scenery FILE.bgl...] --out FILE.fp | "
     "fms FILE.fp [--scenery FILE.bgl...] --out FILE.fms | "
     "from-fms FILE.fms [--scenery FILE.bgl...] --out FILE.fp",
     cli::PlanCommand},
    {"info", "pelmar-cli info airport|runway|navaid|summary --scenery FILE.bgl... [--flags HEX] [--airport ID|NAME] [--runway NUMBER[SIDE]] [--vor|--ndb|--lom|--localizer|--glideslope IDENT] [--units 0|1] [--json]", cli::InfoCommand},
    {"render",
     "pelmar-cli render map --map FILE.map [--scenery FILE.bgl]... [--flags HEX] [--plan FILE.fp] "
     "[--projection KIND,DATUM] [--std1 DEG --std2 DEG --midlat DEG --midlon DEG] [--grid [DEG]] "
     "[--units 0|1] [--resolution 0.01|0.10] [--scale METRES_PER_UNIT] [--centre LAT,LON] "
     "[--show airports,vor,ndb,lom,waypoints,runways,aircraft] [--aircraft LAT,LON] [--print] "
     "[--declutter] [--dpi N] --out FILE.png|.svg|.pdf|.json\n"
     "       pelmar-cli render plan FILE.fp [--scenery FILE.bgl...] [--flags HEX] [--units 0|1] "
     "--out FILE.pdf|.png|.json\n"
     "       pelmar-cli render diagram --scenery FILE.bgl... [--flags HEX] --airport ID|NAME "
     "[--units 0|1] [--scale FEET_PER_INCH] [--show approach,displaced,localizer,glideslope] "
     "[--print] [--dpi N] --out FILE.png|.svg|.pdf|.json\n"
     "       pelmar-cli render plate --scenery FILE.bgl... [--flags HEX] --airport ID|NAME "
     "--runway NUMBER[SIDE] [--dh FEET] [--faf FEET] [--holding] [--flip-holding] [--print] "
     "[--dpi N] --out FILE.png|.svg|.pdf|.json",
     cli::RenderCommand},
    {"atlas", "pelmar-cli atlas --scenery FILE.bgl... [--flags HEX] [--area S,W,N,E] --out FILE.pdf",
     cli::AtlasCommand},
    {"gps",
     "pelmar-cli gps render [--scenery FILE.bgl...] [--flags HEX] [--plan FILE.fp] [--simulate] [--press BUTTON...] "
     "--out FILE.png|.json\n"
     "       pelmar-cli gps listen DEVICE[,nmea]|tcp:HOST:PORT|nmea-udp:[HOST:]PORT|nmea-tcp:HOST:PORT|"
     "gpsd:[HOST:PORT]|xgps-udp:[HOST:PORT] [--baud N] [--flow 0|1|2] [--frames N] "
     "[--timeout SECONDS] [--transparent] [--nmea [HOST:]PORT] [--to LAT,LON[,IDENT]] "
     "[--scenery FILE.bgl...]",
     cli::GpsCommand},
};

void PrintUsage(std::ostream& out) {
  out << "usage:\n";
  for (const Command& c : kCommands) out << "  " << c.usage << "\n";
  out << "  pelmar-cli --help | --version\n";
}

int Usage() {
  PrintUsage(std::cerr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(std::cout);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << "pelmar-cli " PELMAR_VERSION "\n";
    return 0;
  }
  // A chart command makes a GUI application on demand; it must be gone before Qt's own
  // per-thread caches are at exit.
  struct CloseGui {
    ~CloseGui() { platform::qt::CloseGuiApplication(); }
  } closeGui;
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    try {
      return command.run(cli::Arguments(std::vector<std::string>(argv + 2, argv + argc)));
    } catch (const cli::UsageError&) {
      std::cerr << "usage: " << command.usage << "\n";
      return 2;
    }
  }
  return Usage();
}
