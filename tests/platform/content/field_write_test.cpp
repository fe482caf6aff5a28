/*
 * Loads one Gadget from scene text, then sends its plain fields back out as JSON by way of the
 * registered type information. Some results are compared with fixed text, and nine fields are then
 * parsed again and read into a second Gadget, which must end up equal to the first. Reference and
 * event fields are expected to have no writer at all.
 */
#include <gtest/gtest.h>

#include "fault_types.h"
#include "platform/content/write_context.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class FieldWriteTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { faults::RegisterFaultTypes(r); }
};

// What a field's writer gives must read back, through the same field, to the same value.
TEST_F(FieldWriteTest, ScalarFieldsWriteJsonThatReadsBackToTheSameValue) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"name": "G", "components": [{"type": "Gadget",
    "on": true, "count": -7, "speed": 0.1, "label": "say \"hi\"\nthen go", "size": [1.5, -2],
    "offset": [0.3, 1e-7, 12345.678], "turn": [0, 90, 0], "tint": "#FF8000", "mode": "Run"}]}]})"),
            "");
  auto* g = Find("G")->GetComponent<faults::Gadget>();
  const TypeInfo* type = types().Find("Gadget");
  WriteContext wc(types());
  const std::pair<const char*, const char*> expected[] = {
      {"on", "true"},        {"count", "-7"},     {"speed", "0.1"},
      {"size", "[1.5, -2]"}, {"mode", "\"Run\""}, {"label", "\"say \\\"hi\\\"\\nthen go\""},
  };
  // The fixed text pins the form as well as the value: 0.1 must come out as 0.1, not as the longer
  // decimal of the nearest float, and the quotes and line break in the label must be escaped
  // again.
  for (auto [field, text] : expected)
    EXPECT_EQ(type->FindField(field)->write(g, wc), text) << field;

  // Every writable field round-trips through its own reader.
  faults::Gadget copy;
  for (const char* field :
       {"on", "count", "speed", "label", "size", "offset", "turn", "tint", "mode"}) {
    const FieldInfo* f = type->FindField(field);
    // Checked before the call below, since a field kind may have no writer.
    ASSERT_TRUE(f->write) << field;
    std::string text = f->write(g, wc);
    ContentError perr;
    auto doc = JsonValue::Parse(text, "written", perr);
    ASSERT_TRUE(doc) << field << ": " << text;
    ReadContext rc("written", types(), engine().System<AssetCache>());
    EXPECT_TRUE(f->read(&copy, *doc, rc)) << field << ": " << text;
  }
  EXPECT_EQ(copy.on, g->on);
  EXPECT_EQ(copy.count, g->count);
  EXPECT_EQ(copy.speed, g->speed);
  EXPECT_EQ(copy.label, g->label);
  EXPECT_EQ(copy.size, g->size);
  // Exact equality on 0.3, 1e-7 and 12345.678 needs a writer that keeps enough digits for small
  // and large floats alike.
  EXPECT_EQ(copy.offset, g->offset);
  EXPECT_EQ(copy.tint, g->tint);
  EXPECT_EQ(copy.mode, g->mode);
  // Rotations are compared by the angle between them, so tiny differences in the components do not
  // matter.
  EXPECT_LT(Quaternion::Angle(copy.turn, g->turn), 1e-3f);
  // Kinds without a writer leave it empty.
  EXPECT_FALSE(type->FindField("target")->write);
  EXPECT_FALSE(type->FindField("onHit")->write);
}

}  // namespace
}  // namespace boxer
