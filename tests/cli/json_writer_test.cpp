/*
 * Holds the streaming JSON writer to the output of nlohmann's dump(), byte for byte, at several
 * indents. Small trees are replayed call by call or handed over as finished values, and the text
 * is compared once the writer has gone out of scope. The last test loads a generated scenery of
 * 400 airports and 400 VORs and writes it twice, first to count bytes and see how much was held at
 * once, then to compare the text with the tree built in memory.
 */
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/database_json.h"
#include "counting_buffer.h"
#include "scenery/facility_database.h"
#include "scenery_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Replays a tree through the writer's calls, so its output can be held against dump().
void Emit(cli::JsonWriter& w, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      w.BeginObject();
      // Key writes the name and hands back the writer, so the recursive call puts the member's
      // value directly after it.
      for (const auto& [key, member] : value.items()) Emit(w.Key(key), member);
      w.EndObject();
      break;
    case Json::value_t::array:
      w.BeginArray();
      for (const Json& item : value) Emit(w, item);
      w.EndArray();
      break;
    case Json::value_t::string:
      w.String(value.get<std::string>());
      break;
    case Json::value_t::boolean:
      w.Bool(value.get<bool>());
      break;
    case Json::value_t::null:
      w.Null();
      break;
    case Json::value_t::number_unsigned:
    case Json::value_t::number_integer:
      // Both integer kinds are read as a signed 64-bit number, so a test value must not exceed the
      // largest std::int64_t.
      w.Int(value.get<std::int64_t>());
      break;
    default:
      w.Value(value);
  }
}

std::string Written(const Json& value, int indent) {
  std::ostringstream out;
  {
    // The writer lives in its own scope so that it is destroyed, and has passed on whatever it
    // still held, before the text is read.
    cli::JsonWriter w(out, indent);
    Emit(w, value);
  }
  return out.str();
}

TEST(JsonWriterTest, LaysOutEveryValueAsDumpDoes) {
  const Json cases[] = {
      Json::object(),
      Json::array(),
      Json(nullptr),
      Json(-2147483648LL),
      Json("plain"),
      // quotes, backslash, every named escape, other control bytes, DEL and UTF-8 kept as they are
      Json(std::string("q\"b\\\b\f\n\r\t\x01\x1f\x7f caf\xc3\xa9 \xe2\x82\xac")),
      Json{{"empty", Json::object()},
           {"none", Json::array()},
           {"z", 1},
           {"a", {true, false, nullptr}}},
      Json::array(
          {Json::array({Json::array()}), Json::object({{"k", Json::array({1, -2, 3})}}), "x"}),
      Json{{"deep", {{"er", {{"est", {0, {{"n", -1}}}}}}}}, {"after", "t"}},
  };
  for (const Json& value : cases) {
    // For dump(), -1 means one compact line, while 0 still breaks lines but indents by nothing.
    for (const int indent : {-1, 0, 1, 2, 4}) {
      EXPECT_EQ(Written(value, indent), value.dump(indent)) << value.dump() << " indent " << indent;
    }
  }
}

TEST(JsonWriterTest, PlacesFinishedValuesAtTheirDepth) {
  // The record has a nested list and an empty object, so its inner lines must be shifted too. At
  // indent 2 a record in the list starts after 4 spaces and its members after 6.
  const Json record{{"name", "A"}, {"list", {1, {{"x", 2}}}}, {"none", Json::object()}};
  const Json document{{"head", 1}, {"records", {record, record}}, {"tail", {record}}};
  for (const int indent : {-1, 0, 2, 3}) {
    std::ostringstream out;
    {
      cli::JsonWriter w(out, indent);
      w.BeginObject()
          .Member("head", 1)
          .Key("records")
          .BeginArray()
          .Value(record)
          .Value(record)
          .EndArray();
      w.Key("tail").BeginArray().Value(record).EndArray().EndObject();
    }
    EXPECT_EQ(out.str(), document.dump(indent)) << "indent " << indent;
  }
}

TEST(JsonWriterTest, DatabaseGoesOutRecordByRecord) {
  std::string description = "bounds north=60 south=0 east=-45 west=-120\n";
  for (int i = 0; i < 400; ++i) {
    // Latitudes run from 10 to 49.9, inside the bounds of 0 to 60 given on the first line.
    const std::string lat = std::to_string(10 + i * 0.1);
    description += "airport name=\"Field " + std::to_string(i) + " [K" + std::to_string(1000 + i) +
                   "] - Runway 9\" lat=" + lat + " lon=-90 elev=200\n";
    description +=
        "runway lat=" + lat + " lon=-90 elev=200 heading=90 length=5000 width=150 number=9\n";
    description +=
        "vor ident=V" + std::to_string(i) + " name=\"VOR\" lat=" + lat + " lon=-89 freq=113.00\n";
  }
  scenery::FacilityDatabase db;
  db.LoadFiles({test_support::WriteScenery(description, "many.bgl")}, scenery::kDefaultLoadFlags,
               "");
  // The size checks below mean something only if all the records were really loaded, so the test
  // stops here otherwise.
  ASSERT_EQ(db.airportCount, 400);
  ASSERT_EQ(db.vorCount, 400);

  test_support::CountingBuffer sink;
  std::ostream out(&sink);
  const std::size_t highWater = cli::WriteDatabaseJson(out, db, 2);
  // The document is many times what the writer ever held: its flush size and one record.
  EXPECT_GT(sink.bytes, 40 * 8192u);
  EXPECT_LT(highWater, 8192u);

  std::ostringstream text;
  cli::WriteDatabaseJson(text, db, 2);
  // Equal sizes tie the counted run to this one, whose text is then compared with dump().
  EXPECT_EQ(text.str().size(), sink.bytes);
  EXPECT_EQ(cli::DatabaseJson(db).dump(2), text.str());
}

}  // namespace
