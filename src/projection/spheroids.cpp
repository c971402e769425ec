/*
 * Holds the axes of the reference spheroids in one constant table, handed out by reference, either
 * whole or a row at a time. A row's position is its datum number, so reordering the rows would
 * change what a datum index means.
 */
#include "projection/spheroids.h"

namespace projection {

namespace {

// Values exactly as the program has always used them; "Walbeck" differs from row 8 only in b.
constexpr std::array<Spheroid, kSpheroidCount> kTable{{
    {"Clarke 1866", 6378206.4, 6356583.8},
    {"Clarke 1880", 6378249.145, 6356514.86955},
    {"Bessel", 6377397.155, 6356078.96284},
    {"International 1967", 6378157.5, 6356772.2},
    {"International 1909", 6378388.0, 6356911.94613},
    {"WGS 72", 6378135.0, 6356750.519915},
    {"Everest", 6377276.3452, 6356075.4133},
    {"WGS 66", 6378145.0, 6356759.769356},
    {"GRS 1980/WGS 84", 6378137.0, 6356752.31414},
    {"Airy", 6377563.396, 6356256.91},
    {"Modified Everest", 6377304.063, 6356103.039},
    {"Modified Airy", 6377340.189, 6356034.448},
    {"Walbeck", 6378137.0, 6356752.314245},
    {"Southeast Asia", 6378155.0, 6356773.3205},
    {"Australian National", 6378160.0, 6356774.719},
    {"Krassovsky", 6378245.0, 6356863.0188},
    {"Hough", 6378270.0, 6356794.343479},
    {"Mercury 1960", 6378166.0, 6356784.283666},
    {"Modified Mercury 1968", 6378150.0, 6356768.337303},
    {"Sphere of Radius", 6370997.0, 6370997.0},
}};

}  // namespace

// The dialog fills its datum list from this in order, so a list index serves directly as a datum.
const std::array<Spheroid, kSpheroidCount>& SpheroidTable() { return kTable; }

// The range is tested before the cast, as a negative index would become a huge one: 19 gives the
// last row, while -1 and 20 both give row 8.
const Spheroid& LookUpSpheroid(std::int16_t datum) {
  if (datum < 0 || datum >= kSpheroidCount) return kTable[kDefaultDatum];
  return kTable[static_cast<std::size_t>(datum)];
}

}  // namespace projection
