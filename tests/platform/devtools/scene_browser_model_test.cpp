/*
 * Checks the model behind the inspector without drawing it: a small scene loaded from JSON becomes
 * tree rows and component views, and edits and button presses made through those views must reach
 * the live components. The component types are registered before the scene is loaded, since the
 * JSON names them, and the model reads the same registry to learn fields, kinds, buttons and
 * gizmos. A view is a snapshot, so tests rebuild it to see new values, and one that outlives its
 * component must refuse edits. Wire spheres and transforms are checked through their own static or
 * free functions.
 */
#include "platform/devtools/scene_browser_model.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/content/asset_cache.h"
#include "platform/content/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/devtools/wire_sphere_outline.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

enum class Mood { Calm = 0, Angry = 1 };

struct Mover : Component {
  float speed = 1;
  bool running = false;
};

// Has one field of each kind the rows distinguish, and inherits two from Mover so that edits to
// base fields are covered too.
struct Fighter : Mover {
  int power = 3;
  Mood mood = Mood::Calm;
  Vector3 reach{0, 0, 0};
  Color tint{1, 1, 1, 1};
  Ref<GameObject> target;
};

// An editor-facing component: a run counter shown only, a button, a gizmo.
struct Bomb : Component {
  float radius = 2;
  // Registered as read-only below: code may change it, while the inspector and scene content may
  // not.
  int blasts = 0;
  void Blast() { ++blasts; }
};

// Every test starts with the types registered and the same four objects loaded: Boxer with its
// child Glove, Floor and Bomb.
class SceneBrowserModelTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterEnum<Mood>(r, "Mood", {{"Calm", 0}, {"Angry", 1}});
    RegisterComponent<Mover>(r, "Mover")
        .Field("speed", &Mover::speed)
        .Field("running", &Mover::running);
    // Naming Mover as the base is what brings speed and running into Fighter's rows, ahead of its
    // own fields.
    RegisterComponent<Fighter, Mover>(r, "Fighter")
        .Field("power", &Fighter::power)
        .Field("mood", &Fighter::mood)
        .Field("reach", &Fighter::reach)
        .Field("tint", &Fighter::tint)
        .Field("target", &Fighter::target);
    // The button's first string is the label shown, the second the name of the registered method
    // it calls.
    RegisterComponent<Bomb>(r, "Bomb")
        .Field("radius", &Bomb::radius)
        .ReadOnlyField("blasts", &Bomb::blasts)
        .Method("Blast", &Bomb::Blast)
        .Button("Blast!", "Blast")
        .WireSpheres([](const Bomb& b, std::vector<WireSphere>& out) {
          // Taken from the transform at collection time, so the gizmo follows the object; the
          // radius is likewise the component's current one.
          Vector3 p = b.transform().position();
          out.push_back({{p.x, p.y, p.z}, b.radius, {1, 0, 0, 1}});
        });
  }
  void SetUp() override {
    WorldTest::SetUp();
    // LoadSceneText returns the faults it found as text, so an empty string means a clean load.
    // Speed 2 differs from the default 1, which lets a test tell loaded values from defaults.
    ASSERT_EQ(LoadSceneText(R"({"objects": [
      {"name": "Boxer", "components": [{"type": "Fighter", "speed": 2}],
       "children": [{"name": "Glove", "active": false}]},
      {"name": "Floor"},
      {"name": "Bomb", "transform": {"position": [0, 0, 10]}, "components": [{"type": "Bomb"}]}
    ]})"),
              "");
  }
  // Looks a row up by name. An unknown name fails the test but still returns the first row so that
  // the caller can go on, which requires a view with at least one field.
  FieldRow& Row(ComponentView& view, const std::string& name) {
    for (FieldRow& f : view.fields)
      if (f.name == name) return f;
    ADD_FAILURE() << "no field " << name;
    return view.fields.front();
  }
  bool Edit(ComponentView& view, const std::string& field, FieldValue v, std::string& error) {
    // The kind is copied from the row, so a test fills in just the member that kind uses: f for
    // numbers with fractions, vectors and colours, b, i, or text for an enum.
    v.kind = Row(view, field).kind;
    return model.ApplyEdit(view, Row(view, field), v, types(), engine().System<AssetCache>(),
                           error);
  }
  SceneBrowserModel model;
};

TEST_F(SceneBrowserModelTest, TreeListsLiveScenesDepthFirstWithActiveState) {
  std::vector<TreeRow> rows;
  model.BuildTree(engine().scenes(), rows);
  std::vector<std::string> labels;
  // Depth becomes leading spaces, so Glove, one level under Boxer, reads " Glove".
  for (const TreeRow& r : rows) labels.push_back(std::string(r.depth, ' ') + r.label);
  // Six rows at least: the scene's heading, Boxer, Glove, Floor, Bomb and the persistent scene's
  // heading. Headings are rows without an object.
  ASSERT_GE(rows.size(), 6u);
  EXPECT_FALSE(rows[0].object);  // the active scene's heading
  EXPECT_EQ(labels[1], "Boxer");
  EXPECT_EQ(labels[2], " Glove");
  EXPECT_EQ(labels[3], "Floor");
  EXPECT_FALSE(rows[2].activeSelf);
  EXPECT_TRUE(rows[1].activeSelf);
  // rfind from position 0 is a prefix test, so the label may carry more text after the name.
  EXPECT_EQ(rows[5].label.rfind("Persistent", 0), 0u);
  EXPECT_FALSE(rows[5].object);
}

TEST_F(SceneBrowserModelTest, ComponentRowsCarryBaseFieldsFirstAndTheirEditorKinds) {
  std::vector<ComponentView> views;
  model.BuildComponents(*Find("Boxer"), types(), views);
  ASSERT_EQ(views.size(), 1u);  // the Transform is shown apart
  EXPECT_EQ(views[0].typeName, "Fighter");
  std::vector<std::pair<std::string, FieldKind>> got;
  for (const FieldRow& f : views[0].fields) got.emplace_back(f.name, f.kind);
  // Order matters in this comparison: the two Mover fields come first, then Fighter's in order of
  // registration. A reference has no editor of its own and gets the kind Other.
  std::vector<std::pair<std::string, FieldKind>> want = {
      {"speed", FieldKind::Float}, {"running", FieldKind::Bool},  {"power", FieldKind::Int},
      {"mood", FieldKind::Enum},   {"reach", FieldKind::Vector3}, {"tint", FieldKind::Color},
      {"target", FieldKind::Other}};
  EXPECT_EQ(got, want);
  // Unedited fields start from their current values.
  EXPECT_FALSE(Row(views[0], "speed").edited);
  // 2 comes from the scene text, while power, mood and tint below still hold their defaults.
  EXPECT_FLOAT_EQ(Row(views[0], "speed").value.f[0], 2.0f);
  EXPECT_EQ(Row(views[0], "power").value.i, 3);
  EXPECT_EQ(Row(views[0], "mood").value.text, "Calm");
  EXPECT_FLOAT_EQ(Row(views[0], "tint").value.f[3], 1.0f);
}

TEST_F(SceneBrowserModelTest, EditsReachTheComponentThroughTheFieldReaders) {
  std::vector<ComponentView> views;
  model.BuildComponents(*Find("Boxer"), types(), views);
  auto* fighter = Find("Boxer")->GetComponent<Fighter>();
  std::string error;
  FieldValue v;
  v.f[0] = 7.5f;
  EXPECT_TRUE(Edit(views[0], "speed", v, error)) << error;  // declared on the base type
  // Reset between edits so that nothing set for one field travels along with the next.
  v = {};
  v.b = true;
  EXPECT_TRUE(Edit(views[0], "running", v, error)) << error;
  v = {};
  v.text = "Angry";
  EXPECT_TRUE(Edit(views[0], "mood", v, error)) << error;
  v = {};
  // A colour uses all four floats, with alpha in the last; 0.5 is checked on the component below.
  v.f[0] = 1, v.f[1] = 2, v.f[2] = 3, v.f[3] = 0.5f;
  EXPECT_TRUE(Edit(views[0], "tint", v, error)) << error;
  EXPECT_FLOAT_EQ(fighter->speed, 7.5f);
  EXPECT_TRUE(fighter->running);
  EXPECT_EQ(fighter->mood, Mood::Angry);
  EXPECT_FLOAT_EQ(fighter->tint.a, 0.5f);

  // Rebuilt rows show what was applied, so the editors start from it.
  model.BuildComponents(*Find("Boxer"), types(), views);
  // The edited mark outlasts the rebuild, not just the value.
  EXPECT_TRUE(Row(views[0], "speed").edited);
  EXPECT_FLOAT_EQ(Row(views[0], "speed").value.f[0], 7.5f);
  EXPECT_TRUE(Row(views[0], "running").value.b);
}

TEST_F(SceneBrowserModelTest, RefusedEditsNameTheProblemAndLeaveTheField) {
  std::vector<ComponentView> views;
  model.BuildComponents(*Find("Boxer"), types(), views);
  auto* fighter = Find("Boxer")->GetComponent<Fighter>();
  std::string error;
  FieldValue v;
  // Not one of Mood's registered names, so the edit is refused, the message quotes the word and
  // mood stays Calm.
  v.text = "Sleepy";
  EXPECT_FALSE(Edit(views[0], "mood", v, error));
  EXPECT_NE(error.find("Sleepy"), std::string::npos) << error;
  EXPECT_EQ(fighter->mood, Mood::Calm);
  EXPECT_FALSE(Edit(views[0], "target", FieldValue{}, error));  // shown read-only
  // The view is deliberately kept past its component's end: an edit through it must report the
  // loss rather than write to the old address.
  Destroy(*fighter);
  Step();
  v = {};
  EXPECT_FALSE(Edit(views[0], "speed", v, error));
  EXPECT_EQ(error, "the component is gone");
}

TEST_F(SceneBrowserModelTest, RunStateIsShownButNeitherEditedNorSetByContent) {
  auto* bomb = Find("Bomb")->GetComponent<Bomb>();
  // Set directly, as play would, to show that the row displays the live count and that the refused
  // 9 leaves it at 4.
  bomb->blasts = 4;
  std::vector<ComponentView> views;
  model.BuildComponents(*Find("Bomb"), types(), views);
  ASSERT_EQ(views.size(), 1u);
  FieldRow& blasts = Row(views[0], "blasts");
  EXPECT_TRUE(blasts.readOnly);
  EXPECT_FALSE(Row(views[0], "radius").readOnly);
  EXPECT_EQ(blasts.value.i, 4);
  std::string error;
  FieldValue v;
  v.i = 9;
  EXPECT_FALSE(Edit(views[0], "blasts", v, error));
  EXPECT_EQ(bomb->blasts, 4);
  EXPECT_NE(error.find("blasts"), std::string::npos) << error;

  // Scene text that sets a read-only field is reported as a fault naming that field.
  std::string faults = LoadSceneText(
      R"({"objects": [{"name": "B", "components": [{"type": "Bomb", "blasts": 3}]}]})");
  EXPECT_NE(faults.find("blasts is run state"), std::string::npos) << faults;
}

TEST_F(SceneBrowserModelTest, ButtonsCallTheirMethodsAndWireSpheresComeFromTheSelection) {
  auto* bomb = Find("Bomb")->GetComponent<Bomb>();
  std::vector<ComponentView> views;
  model.BuildComponents(*Find("Bomb"), types(), views);
  ASSERT_EQ(views[0].buttons.size(), 1u);
  EXPECT_EQ(views[0].buttons[0].label, "Blast!");
  EXPECT_TRUE(SceneBrowserModel::Press(views[0], views[0].buttons[0]));
  EXPECT_EQ(bomb->blasts, 1);
  // Refilling the same vector replaces the Bomb's view with the Boxer's, so the button must be
  // gone.
  model.BuildComponents(*Find("Boxer"), types(), views);
  EXPECT_TRUE(views[0].buttons.empty());

  std::vector<WireSphere> spheres;
  SceneBrowserModel::CollectWireSpheres(*Find("Bomb"), types(), spheres);
  ASSERT_EQ(spheres.size(), 1u);
  // The object stands at z 10 in the scene text, and 2 is the component's default radius.
  EXPECT_FLOAT_EQ(spheres[0].center[2], 10);
  EXPECT_FLOAT_EQ(spheres[0].radius, 2);
  // The vector still holds the Bomb's sphere here; finding it empty afterwards shows that
  // collecting replaces the old contents.
  SceneBrowserModel::CollectWireSpheres(*Find("Floor"), types(), spheres);
  EXPECT_TRUE(spheres.empty());

  Destroy(*bomb);
  Step();
  EXPECT_FALSE(SceneBrowserModel::Press(views[0], EditorButton{"Blast!", "Blast"}));
}

TEST_F(SceneBrowserModelTest, AWireSphereIsThreeCirclesInTheViewportInFrontOfTheCamera) {
  GameObject* eye = GameObject::Create("Eye");
  auto* camera = eye->AddComponent<Camera>();
  std::vector<ViewportLine> lines;
  WireSphereOutline({{0, 0, 10}, 1, {1, 0, 0, 1}}, *camera, 16, lines);
  // Three circles of 16 segments each make 48 lines.
  ASSERT_EQ(lines.size(), 48u);
  // The circle across the view's plane starts at the sphere's right edge, level with its centre.
  EXPECT_GT(lines[0].from.x, 0.5f);
  // Viewport coordinates run from 0 to 1, so 0.5 is the middle, where a sphere straight ahead has
  // its centre.
  EXPECT_NEAR(lines[0].from.y, 0.5f, 1e-4);
  for (const ViewportLine& l : lines) {
    EXPECT_GT(l.from.x, 0.3f);
    EXPECT_LT(l.from.x, 0.7f);
  }
  // Emptied first, so the check below speaks of the second sphere alone.
  lines.clear();
  WireSphereOutline({{0, 0, -10}, 1, {1, 0, 0, 1}}, *camera, 16, lines);
  EXPECT_TRUE(lines.empty());  // behind the camera
}

TEST_F(SceneBrowserModelTest, TransformEditsGoThroughItsSetters) {
  GameObject& glove = *Find("Boxer")->GetChild(0);
  // Read, change, apply: the view holds position, angles and scale together, and ApplyTransform
  // hands them to the object, here the inactive Glove.
  TransformView t = SceneBrowserModel::ReadTransform(glove);
  t.localPosition = {1, 2, 3};
  t.localEuler = {0, 90, 0};
  t.localScale = {2, 2, 2};
  SceneBrowserModel::ApplyTransform(glove, t);
  EXPECT_FLOAT_EQ(glove.transform().localPosition().y, 2);
  EXPECT_NEAR(glove.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_FLOAT_EQ(glove.transform().localScale().x, 2);
}

}  // namespace
}  // namespace boxer
