#include "gps/link_status.h"

namespace gps {

std::string LinkStatusText(const std::string& sourceName, const PositionSource& source) {
  const SourcePhase phase = source.Phase();
  if (phase == SourcePhase::Stopped) return "";
  if (source.Simulated()) return "GPS: simulated flight";
  const std::string name = "GPS " + (sourceName.empty() ? std::string("link") : sourceName) + ": ";
  const std::string age = std::to_string(source.FixAgeSec()) + " s";
  switch (phase) {
    case SourcePhase::Fixed: return name + "fix " + age + " ago";
    case SourcePhase::Lost: return name + "signal lost, last fix " + age + " ago";
    default: break;
  }
  // Sync, Handshake, Locking: linked before and lost since, or not yet linked.
  return name + (source.EverFixed() ? "signal lost, last fix " + age + " ago" : "waiting for a fix");
}

}  // namespace gps
