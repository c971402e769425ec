#include "flightplan/plan_formats.h"

#include <fstream>

#include "flightplan/fgfp.h"
#include "flightplan/fms.h"
#include "flightplan/gpx.h"

namespace flightplan {

namespace {

constexpr std::size_t kSniffBytes = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The root element's name of an XML text, without a prefix; empty when the head ends first.
std::string_view RootName(std::string_view xml) {
  std::size_t i = 0;
  while (i < xml.size()) {
    while (i < xml.size() && IsBlank(xml[i])) ++i;
    if (i >= xml.size() || xml[i] != '<') return {};
    if (xml.substr(i, 2) == "<?") {
      const std::size_t end = xml.find("?>", i);
      if (end == std::string_view::npos) return {};
      i = end + 2;
    } else if (xml.substr(i, 4) == "<!--") {
      const std::size_t end = xml.find("-->", i);
      if (end == std::string_view::npos) return {};
      i = end + 3;
    } else if (xml.substr(i, 2) == "<!") {
      const std::size_t end = xml.find('>', i);
      if (end == std::string_view::npos) return {};
      i = end + 1;
    } else {
      std::size_t end = ++i;
      while (end < xml.size() && !IsBlank(xml[end]) && xml[end] != '>' && xml[end] != '/') ++end;
      std::string_view name = xml.substr(i, end - i);
      if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
        name.remove_prefix(colon + 1);
      }
      return name;
    }
  }
  return {};
}

}  // namespace

PlanFormat SniffPlanFormat(std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  std::size_t i = 0;
  while (i < head.size() && IsBlank(head[i])) ++i;
  if (i >= head.size()) return PlanFormat::kFlightPlan;
  if (head[i] == '<') {
    return RootName(head.substr(i)) == "PropertyList" ? PlanFormat::kFgfp : PlanFormat::kGpx;
  }
  if (head[i] == 'I' || head[i] == 'A') {
    std::size_t j = i + 1;
    while (j < head.size() && (head[j] == ' ' || head[j] == '\t' || head[j] == '\r')) ++j;
    if (j < head.size() && head[j] == '\n') {
      while (j < head.size() && IsBlank(head[j])) ++j;
      std::size_t digits = j;
      while (digits < head.size() && head[digits] >= '0' && head[digits] <= '9') ++digits;
      if (digits > j) return PlanFormat::kFms;
    }
  }
  return PlanFormat::kFlightPlan;
}

PlanFormat SniffPlanFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return PlanFormat::kFlightPlan;
  std::string head(kSniffBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return SniffPlanFormat(head);
}

std::optional<PlanFormat> ExportFormatForName(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  const std::string extension = Lower(path.substr(dot + 1));
  if (extension == "gpx") return PlanFormat::kGpx;
  if (extension == "fgfp" || extension == "xml") return PlanFormat::kFgfp;
  if (extension == "fms") return PlanFormat::kFms;
  return std::nullopt;
}

FileResult ImportPlan(PlanFormat format, const std::string& path,
                      const scenery::FacilityDatabase& db, WaypointList& list) {
  switch (format) {
    case PlanFormat::kGpx: return ImportGpx(path, db, list);
    case PlanFormat::kFgfp: return ImportFgfp(path, db, list);
    case PlanFormat::kFms: return ImportFms(path, db, list);
    case PlanFormat::kFlightPlan: break;
  }
  return {false, path + " is a flight plan of this program, not of another"};
}

FileResult ExportPlan(PlanFormat format, const std::string& path, const WaypointList& list) {
  switch (format) {
    case PlanFormat::kGpx: return ExportGpx(path, list);
    case PlanFormat::kFgfp: return ExportFgfp(path, list);
    case PlanFormat::kFms: return ExportFms(path, list);
    case PlanFormat::kFlightPlan: break;
  }
  return {false, "no export format for " + path};
}

}  // namespace flightplan
