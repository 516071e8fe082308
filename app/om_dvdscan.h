#pragma once
// How a DVD title is named to the tools: the one spelling of a DVD location, and a title's tool input
// through the disc's navigation or through the title's own map. The titles themselves (the identify
// log turned into one row of the title table per title, a second look at long titles the first run
// said nothing about, the import of the titles worth converting into the source table) are read by
// the scan, TSourceScan::ParseDvdTitles and ImportDvdTitles (app/om_scan.h), in app/om_dvdscan.cpp.
#include <string>

// A DVD location as every record and list keeps it: without a trailing "/", except for the root of a
// mounted volume (and "/" itself), so the same place is always the same text.
std::string NormaliseLocation(const std::string& Location);
// How the tools reach a title: through the disc's navigation (menus' order, what a player plays) or
// through the title's own map (chapters and seeks land where the title's time map says).
enum class TDiscReading { Navigation, TitleMap };
// The tool input of title n of a DVD location: "-dvd-device <quoted location> dvdnav://n", or
// "dvd://n" read through the title's map.
std::string DvdSourceArg(const std::string& Location, int TitleNumber,
                         TDiscReading Reading = TDiscReading::Navigation);
