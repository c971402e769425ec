// A recording surface's calls as JSON, for every render command.
#include "cli/messages.h"
#include "cli/render_output.h"


#include "cli/arguments.h"
#include "text/cp1252.h"

namespace cli {

namespace {

using json = nlohmann::ordered_json;
using platform::recording::Call;
using platform::recording::Op;

json Colour(platform::Colour c) { return json::array({c.r, c.g, c.b}); }

json PenJson(const platform::Pen& pen) {
  static const char* const kStyles[] = {"solid", "dash", "dot", "null"};
  return {{"style", kStyles[static_cast<int>(pen.style)]}, {"width", pen.width}, {"colour", Colour(pen.colour)}};
}

json BrushJson(const platform::Brush& brush) {
  static const char* const kStyles[] = {"solid", "null", "pattern"};
  json result = {{"style", kStyles[static_cast<int>(brush.style)]}, {"colour", Colour(brush.colour)}};
  if (brush.style == platform::BrushStyle::Pattern) {
    result["background"] = Colour(brush.pattern.background);
    result["rows"] = brush.pattern.rows;
  }
  return result;
}

}  // namespace

json CallJson(const Call& call) {
  json item = {{"op", platform::recording::OpName(call.op)}};
  switch (call.op) {
    case Op::SetMapMode: item["mode"] = call.value; break;
    case Op::SelectPen: item["pen"] = PenJson(call.pen); break;
    case Op::SelectBrush: item["brush"] = BrushJson(call.brush); break;
    case Op::SelectFont:
      item["font"] = {{"face", call.font.face}, {"height", call.font.height}, {"weight", call.font.weight},
                      {"escapement", call.font.escapement}};
      break;
    case Op::SetTextColour: item["colour"] = Colour(call.textColour); break;
    case Op::SetTextAlign: item["align"] = call.value; break;
    case Op::SetBackgroundMode: item["mode"] = call.value == 1 ? "transparent" : "opaque"; break;
    case Op::SetRasterOp: item["rasterOp"] = call.value == 10 ? "notXorPen" : "copyPen"; break;
    case Op::TextOut:
      item["text"] = text::Cp1252ToUtf8(call.text);
      [[fallthrough]];
    default: {
      json points = json::array();
      for (const platform::Point& p : call.points) points.push_back(json::array({p.x, p.y}));
      item["points"] = std::move(points);
    }
  }
  return item;
}

void WriteCalls(JsonWriter& writer, const std::vector<Call>& calls,
                const std::function<void(const Call&, json&)>& extra) {
  writer.BeginArray();
  for (const Call& call : calls) {
    json item = CallJson(call);
    if (extra) extra(call, item);
    writer.Value(item);
  }
  writer.EndArray();
}

bool WriteChartPage(const PageOptions& output, int mapMode, const std::function<void(platform::Surface&)>& paint) {
  const platform::qt::PageSpec& page = output.page;
  if (output.Json()) {
    platform::recording::RecordingSurface surface(platform::qt::PagePhysicalMm(page), page.dotsPerInch, page.printer);
    paint(surface);
    JsonFile file;
    if (!OpenJsonFile(file, output.out)) return false;
    {
      JsonWriter writer(file, -1);
      writer.BeginObject().Member("mapMode", mapMode).Key("calls");
      WriteCalls(writer, surface.Calls());
      writer.EndObject();
    }
    return CloseJsonFile(file, output.out);
  }
  platform::qt::EnsureGuiApplication();
  std::string error;
  if (!platform::qt::RenderPage(output.out, output.Format(), page, paint, error)) {
    Tell(MessageAbout(output.out, error));
    return false;
  }
  return true;
}

}  // namespace cli
