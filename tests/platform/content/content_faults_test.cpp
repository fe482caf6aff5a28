/*
 * Feeds a folder of deliberately broken content files through the content loaders and compares the
 * first reported error, character for character, with a table. The table drives the test names,
 * the choice of loader and the expected text, so one entry is a complete test case. For each entry
 * a fresh fixture loads the file, looks for leftover objects and wake calls, then loads a good
 * scene in the same world to show that the failure left no trace. Two further tests guard the
 * table itself: one matches it against the files on disk, the other proves that the shared types
 * and good files do load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fault_types.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content_loader.h"
#include "platform/core/scene.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

using faults::WakeCount;

/// A broken content file and the first line the loader must report for it.
struct Fault {
  // Path relative to ContentDir(), with forward slashes. Its leading folder picks the loader in
  // the table test, and its text without the extension becomes the test name, so both depend on
  // how it is spelled.
  const char* file;
  // The complete ToString() text of the first error: file, line, column, then the JSON path where
  // there is one, then the message. The file named here is the one at fault, which may differ from
  // the one loaded: scenes/asset_broken_file.json is expected to report
  // data/asset_field_type.json:2:12, because the scene itself is well formed and the asset it
  // refers to is not.
  const char* first;
  /// What the checker says of a scene, when it differs: it tells a file's kind
  /// by its top-level key, so a scene without "objects" is not read as a scene.
  const char* checker = nullptr;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Fault. Without it a failing case would be printed as the raw bytes of the struct, which are just
// pointers, instead of the name of the content file.
void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.file;
}

// clang-format off
const Fault kFaults[] = {
    // Bad JSON
    {"scenes/json_bad_escape.json",
     "scenes/json_bad_escape.json:2:15: syntax error while parsing value - invalid string: forbidden character after backslash; last read: '\"a\\q'"},
    {"scenes/json_bad_literal.json",
     "scenes/json_bad_literal.json:2:30: syntax error while parsing value - invalid literal; last read: '\"active\": tru}'"},
    {"scenes/json_bad_number.json",
     "scenes/json_bad_number.json:2:27: syntax error while parsing object - unexpected number literal; expected '}'"},
    {"scenes/json_duplicate_key.json",
     "scenes/json_duplicate_key.json:4:4: duplicate key \"name\""},
    {"scenes/json_empty.json",
     "scenes/json_empty.json:1:1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"scenes/json_not_object.json",
     "scenes/json_not_object.json:1:1: a scene file is {\"objects\": [...]}",
     "scenes/json_not_object.json:1:1: not a scene ({\"objects\": ...}), template ({\"object\": ...}) or asset ({\"type\": ...})"},
    {"scenes/json_too_deep.json",
     "scenes/json_too_deep.json:1:326: nesting deeper than 256 levels"},
    {"scenes/json_trailing_comma.json",
     "scenes/json_trailing_comma.json:3:1: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
    {"scenes/json_trailing_garbage.json",
     "scenes/json_trailing_garbage.json:2:1: syntax error while parsing value - unexpected '}'; expected end of input"},
    {"scenes/json_truncated.json",
     "scenes/json_truncated.json:2:16: syntax error while parsing object key - unexpected end of input; expected string literal"},
    {"scenes/json_unquoted_key.json",
     "scenes/json_unquoted_key.json:2:5: syntax error while parsing object key - invalid literal; last read: '\"objects\": [<U+000A>  {na'; expected string literal"},
    // Scene files
    {"scenes/scene_name_not_string.json",
     "scenes/scene_name_not_string.json:1:10: name: expected a scene name string, got an integer"},
    {"scenes/scene_no_objects.json",
     "scenes/scene_no_objects.json:1:1: a scene file is {\"objects\": [...]}",
     "scenes/scene_no_objects.json:1:10: name: unknown key \"name\" in a template file"},
    {"scenes/scene_objects_not_array.json",
     "scenes/scene_objects_not_array.json:1:13: objects: expected an array of objects, got an object"},
    {"scenes/scene_unknown_key.json",
     "scenes/scene_unknown_key.json:2:12: lights: unknown key \"lights\" in a scene file"},
    // Objects
    {"scenes/object_active_not_bool.json",
     "scenes/object_active_not_bool.json:2:27: objects[0].active: expected true or false, got a string"},
    {"scenes/object_children_not_array.json",
     "scenes/object_children_not_array.json:2:29: objects[0].children: expected an array of objects, got an object"},
    {"scenes/object_deep_child_fault.json",
     "scenes/object_deep_child_fault.json:6:35: objects[0].children[1].components[1].speed: expected a number, got a string"},
    {"scenes/object_duplicate_id.json",
     "scenes/object_duplicate_id.json:4:12: objects[1].children[0].id: duplicate id \"box\""},
    {"scenes/object_id_empty.json",
     "scenes/object_id_empty.json:2:10: objects[0].id: expected a non-empty id string"},
    {"scenes/object_layer_not_int.json",
     "scenes/object_layer_not_int.json:2:26: objects[0].layer: expected an integer, got a string"},
    {"scenes/object_layer_out_of_range.json",
     "scenes/object_layer_out_of_range.json:2:26: objects[0].layer: layer 32 out of range 0..31"},
    {"scenes/object_name_not_string.json",
     "scenes/object_name_not_string.json:2:12: objects[0].name: expected a string, got an array"},
    {"scenes/object_not_object.json",
     "scenes/object_not_object.json:3:3: objects[1]: expected an object description, got an integer"},
    {"scenes/object_unknown_key.json",
     "scenes/object_unknown_key.json:2:27: objects[0].colour: unknown key \"colour\" in an object"},
    // Transforms
    {"scenes/transform_as_component.json",
     "scenes/transform_as_component.json:3:14: objects[0].components[0].type: a transform is given in \"transform\", not as a component"},
    {"scenes/transform_bad_position.json",
     "scenes/transform_bad_position.json:2:43: objects[0].transform.position: expected an array of 3 numbers, got an array of 2"},
    {"scenes/transform_bad_rotation.json",
     "scenes/transform_bad_rotation.json:2:47: objects[0].transform.rotation[1]: expected a number, got a string"},
    {"scenes/transform_bad_scale.json",
     "scenes/transform_bad_scale.json:2:40: objects[0].transform.scale: expected an array of 3 numbers, got a string"},
    {"scenes/transform_not_a_transform_type.json",
     "scenes/transform_not_a_transform_type.json:2:39: objects[0].transform.type: \"Gadget\" is not a transform type"},
    {"scenes/transform_not_object.json",
     "scenes/transform_not_object.json:2:30: objects[0].transform: expected a transform object, got an array"},
    {"scenes/transform_type_of_template_instance.json",
     "scenes/transform_type_of_template_instance.json:3:26: objects[0].transform.type: the transform type of a template instance cannot change"},
    {"scenes/transform_unknown_key.json",
     "scenes/transform_unknown_key.json:2:38: objects[0].transform.pos: unknown field \"pos\" of Transform"},
    // Components
    {"scenes/component_abstract.json",
     "scenes/component_abstract.json:3:14: objects[0].components[0].type: component type \"Shape\" cannot be created (abstract)"},
    {"scenes/component_enabled_not_bool.json",
     "scenes/component_enabled_not_bool.json:3:35: objects[0].components[0].enabled: expected true or false, got an integer"},
    {"scenes/component_no_type.json",
     "scenes/component_no_type.json:3:5: objects[0].components[0]: a component needs a \"type\" name"},
    {"scenes/component_not_object.json",
     "scenes/component_not_object.json:2:32: objects[0].components[0]: expected a component object, got a string"},
    {"scenes/component_record_type.json",
     "scenes/component_record_type.json:3:14: objects[0].components[0].type: unknown component type \"Span\""},
    {"scenes/component_unknown_field.json",
     "scenes/component_unknown_field.json:3:44: objects[0].components[0].sped: unknown field \"sped\" of Gadget"},
    {"scenes/component_unknown_type.json",
     "scenes/component_unknown_type.json:3:14: objects[0].components[0].type: unknown component type \"Gizmo\""},
    {"scenes/components_not_array.json",
     "scenes/components_not_array.json:2:31: objects[0].components: expected an array of components, got an object"},
    // Field values, one kind each
    {"scenes/field_bool.json",
     "scenes/field_bool.json:3:30: objects[0].components[0].on: expected true or false, got an integer"},
    {"scenes/field_colour_hex.json",
     "scenes/field_colour_hex.json:3:32: objects[0].components[0].tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345G\""},
    {"scenes/field_colour_length.json",
     "scenes/field_colour_length.json:3:32: objects[0].components[0].tint: expected a colour [r, g, b(, a)] or \"#RRGGBB\", got an array of 2"},
    {"scenes/field_enum_range.json",
     "scenes/field_enum_range.json:3:32: objects[0].components[0].mode: 7 is out of range for Mode"},
    {"scenes/field_enum_type.json",
     "scenes/field_enum_type.json:3:32: objects[0].components[0].mode: expected a name or number of Mode, got a boolean"},
    {"scenes/field_enum_unknown.json",
     "scenes/field_enum_unknown.json:3:32: objects[0].components[0].mode: \"Fly\" is not a value of Mode"},
    {"scenes/field_float_range.json",
     "scenes/field_float_range.json:3:33: objects[0].components[0].speed: number out of range for a float"},
    {"scenes/field_float_string.json",
     "scenes/field_float_string.json:3:33: objects[0].components[0].speed: expected a number, got a string"},
    {"scenes/field_int_fraction.json",
     "scenes/field_int_fraction.json:3:33: objects[0].components[0].count: expected an integer, got a number"},
    {"scenes/field_int_range.json",
     "scenes/field_int_range.json:3:33: objects[0].components[0].count: integer 4294967296 out of range -2147483648..2147483647"},
    {"scenes/field_int_string.json",
     "scenes/field_int_string.json:3:33: objects[0].components[0].count: expected an integer, got a string"},
    {"scenes/field_list_element.json",
     "scenes/field_list_element.json:3:40: objects[0].components[0].steps[2]: expected an integer, got a string"},
    {"scenes/field_list_type.json",
     "scenes/field_list_type.json:3:33: objects[0].components[0].steps: expected an array, got an integer"},
    {"scenes/field_map_type.json",
     "scenes/field_map_type.json:3:35: objects[0].components[0].weights: expected an object, got an array"},
    {"scenes/field_map_value.json",
     "scenes/field_map_value.json:3:49: objects[0].components[0].weights.b: expected a number, got a string"},
    {"scenes/field_record_field_type.json",
     "scenes/field_record_field_type.json:3:40: objects[0].components[0].span.min: expected a number, got a string"},
    {"scenes/field_record_in_list.json",
     "scenes/field_record_in_list.json:3:54: objects[0].components[0].spans[1].max: expected a number, got a string"},
    {"scenes/field_record_type.json",
     "scenes/field_record_type.json:3:32: objects[0].components[0].span: expected an object (Span), got an array"},
    {"scenes/field_record_unknown_field.json",
     "scenes/field_record_unknown_field.json:3:50: objects[0].components[0].span.mid: unknown field \"mid\" of Span"},
    {"scenes/field_rotation_length.json",
     "scenes/field_rotation_length.json:3:32: objects[0].components[0].turn: expected an array of 3 Euler angles or 4 quaternion parts, got an array of 5"},
    {"scenes/field_string.json",
     "scenes/field_string.json:3:33: objects[0].components[0].label: expected a string, got an integer"},
    {"scenes/field_vector2_length.json",
     "scenes/field_vector2_length.json:3:32: objects[0].components[0].size: expected an array of 2 numbers, got an array of 1"},
    {"scenes/field_vector3_element.json",
     "scenes/field_vector3_element.json:3:38: objects[0].components[0].offset[1]: expected a number, got a string"},
    // References to objects and components
    {"scenes/ref_component_on_object_field.json",
     "scenes/ref_component_on_object_field.json:3:60: objects[0].components[0].target.component: a reference to an object names no component"},
    {"scenes/ref_dangling.json",
     "scenes/ref_dangling.json:3:34: objects[0].components[0].target: no object with id \"nobody\" in this file"},
    {"scenes/ref_id_not_string.json",
     "scenes/ref_id_not_string.json:3:42: objects[0].components[0].target.ref: expected an id string, got an integer"},
    {"scenes/ref_missing_component.json",
     "scenes/ref_missing_component.json:3:32: objects[0].components[0].peer: object \"B\" has no Gadget component"},
    {"scenes/ref_no_ref_key.json",
     "scenes/ref_no_ref_key.json:3:34: objects[0].components[0].target: expected a reference {\"ref\": id}"},
    {"scenes/ref_not_object.json",
     "scenes/ref_not_object.json:3:34: objects[0].components[0].target: expected a reference {\"ref\": id}, got a string"},
    {"scenes/ref_property_dangling.json",
     "scenes/ref_property_dangling.json:3:31: objects[0].components[0].aim: no object with id \"nobody\" in this file"},
    {"scenes/ref_template_in_component_field.json",
     "scenes/ref_template_in_component_field.json:3:32: objects[0].components[0].peer: a template can only be given to an object field"},
    {"scenes/ref_unknown_component_name.json",
     "scenes/ref_unknown_component_name.json:3:32: objects[0].components[0].peer: unknown component type \"Gizmo\""},
    {"scenes/ref_unknown_key.json",
     "scenes/ref_unknown_key.json:3:55: objects[0].components[0].target.comp: unknown key \"comp\" in a reference"},
    {"scenes/ref_wrong_component_name.json",
     "scenes/ref_wrong_component_name.json:3:32: objects[0].components[0].peer: Marker is not a Gadget"},
    // Assets and templates named by fields
    {"scenes/asset_absolute_path.json",
     "scenes/asset_absolute_path.json:3:43: objects[0].components[0].sound: asset path \"/etc/hostname\" must stay inside the content folder"},
    {"scenes/asset_broken_file.json",
     "data/asset_field_type.json:2:12: volume: expected a number, got a string"},
    {"scenes/asset_escapes_folder.json",
     "scenes/asset_escapes_folder.json:3:43: objects[0].components[0].sound: asset path \"../faults/data/beep.json\" must stay inside the content folder"},
    {"scenes/asset_is_a_template.json",
     "prefabs/crate.json:1:1: \"prefabs/crate.json\" is a template, not a data asset {\"type\": ...}"},
    {"scenes/asset_missing.json",
     "scenes/asset_missing.json:3:43: objects[0].components[0].sound: missing asset \"data/none.json\""},
    {"scenes/asset_no_loader.json",
     "scenes/asset_no_loader.json:3:43: objects[0].components[0].sound: no loader for \".bin\" files"},
    {"scenes/asset_not_a_reference.json",
     "scenes/asset_not_a_reference.json:3:33: objects[0].components[0].sound: expected an asset reference {\"asset\": path}"},
    {"scenes/asset_rejected_by_type.json",
     "data/asset_rejected.json:2:12: volume: volume must be in 0..1"},
    {"scenes/asset_template_broken.json",
     "prefabs/prefab_bad_field.json:4:32: object.components[0].rank: expected an integer, got a string"},
    {"scenes/asset_template_missing.json",
     "scenes/asset_template_missing.json:3:44: objects[0].components[0].prefab: missing template \"prefabs/none.json\""},
    {"scenes/asset_unknown_key.json",
     "scenes/asset_unknown_key.json:3:71: objects[0].components[0].sound.volume: unknown key \"volume\" in an asset reference"},
    {"scenes/asset_wrong_kind.json",
     "scenes/asset_wrong_kind.json:3:33: objects[0].components[0].sound: asset \"data/colours.json\" is a Palette, not a Sound"},
    // Template instances
    {"scenes/template_broken.json",
     "prefabs/prefab_bad_field.json:4:32: object.components[0].rank: expected an integer, got a string"},
    {"scenes/template_cycle.json",
     "prefabs/prefab_cycle_b.json:3:57: object.components[0].prefab: asset cycle: prefabs/prefab_cycle_a.json -> prefabs/prefab_cycle_b.json -> prefabs/prefab_cycle_a.json"},
    {"scenes/template_escapes_folder.json",
     "scenes/template_escapes_folder.json:2:16: objects[0].template: template path \"prefabs/../../faults/prefabs/crate.json\" must stay inside the content folder"},
    {"scenes/template_is_a_data_asset.json",
     "data/beep.json:1:1: \"data/beep.json\" is a data asset, not a template {\"object\": {...}}"},
    {"scenes/template_missing.json",
     "scenes/template_missing.json:2:16: objects[0].template: missing template \"prefabs/none.json\""},
    {"scenes/template_not_string.json",
     "scenes/template_not_string.json:2:16: objects[0].template: expected a template path"},
    {"scenes/template_override_unknown_field.json",
     "scenes/template_override_unknown_field.json:3:31: objects[0].components[0].rnk: unknown field \"rnk\" of Marker"},
    {"scenes/template_scene_file.json",
     "scenes/valid.json:1:1: \"scenes/valid.json\" is a scene, not a template {\"object\": {...}}"},
    // Content events
    {"scenes/event_arg_dangling_ref.json",
     "scenes/event_arg_dangling_ref.json:4:82: objects[0].components[0].onHit[0].args[0]: no object with id \"ghost\" in this file"},
    {"scenes/event_arg_enum.json",
     "scenes/event_arg_enum.json:4:84: objects[0].components[0].onHit[0].args[0]: \"Fly\" is not a value of Mode"},
    {"scenes/event_arg_type.json",
     "scenes/event_arg_type.json:4:81: objects[0].components[0].onHit[0].args[0]: expected an integer, got a string"},
    {"scenes/event_arg_vector.json",
     "scenes/event_arg_vector.json:4:81: objects[0].components[0].onHit[0].args[0]: expected an array of 3 numbers, got an array of 2"},
    {"scenes/event_args_left_out.json",
     "scenes/event_args_left_out.json:4:7: objects[0].components[0].onHit[0].args: Gadget.Say takes 1 argument(s), got 0"},
    {"scenes/event_args_not_array.json",
     "scenes/event_args_not_array.json:4:80: objects[0].components[0].onHit[0].args: expected an array of arguments"},
    {"scenes/event_call_missing_method.json",
     "scenes/event_call_missing_method.json:4:7: objects[0].components[0].onHit[0]: a call needs \"target\", \"component\" and \"method\""},
    {"scenes/event_call_not_object.json",
     "scenes/event_call_not_object.json:4:7: objects[0].components[0].onHit[0]: expected a call object, got a string"},
    {"scenes/event_gameobject_arg_type.json",
     "scenes/event_gameobject_arg_type.json:4:91: objects[0].components[0].onHit[0].args[0]: expected true or false, got an integer"},
    {"scenes/event_not_array.json",
     "scenes/event_not_array.json:3:33: objects[0].components[0].onHit: expected an array of calls, got an object"},
    {"scenes/event_target_dangling.json",
     "scenes/event_target_dangling.json:4:18: objects[0].components[0].onHit[0].target: no object with id \"ghost\" in this file"},
    {"scenes/event_target_lacks_component.json",
     "scenes/event_target_lacks_component.json:4:18: objects[0].components[0].onHit[0].target: object \"B\" has no Gadget component"},
    {"scenes/event_target_null.json",
     "scenes/event_target_null.json:4:18: objects[0].components[0].onHit[0].target: a call needs a target object"},
    {"scenes/event_too_few_args.json",
     "scenes/event_too_few_args.json:4:80: objects[0].components[0].onHit[0].args: Gadget.Add takes 1 argument(s), got 0"},
    {"scenes/event_too_many_args.json",
     "scenes/event_too_many_args.json:4:81: objects[0].components[0].onHit[0].args: Gadget.Ping takes 0 argument(s), got 1"},
    {"scenes/event_unknown_component.json",
     "scenes/event_unknown_component.json:4:45: objects[0].components[0].onHit[0].component: unknown component type \"Gizmo\""},
    {"scenes/event_unknown_key.json",
     "scenes/event_unknown_key.json:4:82: objects[0].components[0].onHit[0].delay: unknown key \"delay\" in a call"},
    {"scenes/event_unknown_method.json",
     "scenes/event_unknown_method.json:4:65: objects[0].components[0].onHit[0].method: Gadget has no content-callable method \"Pong\""},
    // Data asset files
    {"data/asset_field_type.json",
     "data/asset_field_type.json:2:12: volume: expected a number, got a string"},
    {"data/asset_list_element.json",
     "data/asset_list_element.json:3:14: colours[1]: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"data/asset_no_type.json",
     "data/asset_no_type.json:1:1: an asset needs a \"type\" name"},
    {"data/asset_not_object.json",
     "data/asset_not_object.json:1:1: expected an asset object {\"type\": ...}"},
    {"data/asset_ref_to_object.json",
     "data/asset_ref_to_object.json:3:12: sample: no object with id \"crate\" in this file"},
    {"data/asset_rejected.json",
     "data/asset_rejected.json:2:12: volume: volume must be in 0..1"},
    {"data/asset_truncated.json",
     "data/asset_truncated.json:2:14: syntax error while parsing value - invalid number; expected digit after '.'; last read: '0.<U+000A>'"},
    {"data/asset_type_not_string.json",
     "data/asset_type_not_string.json:1:10: type: expected a type name, got an array"},
    {"data/asset_unknown_field.json",
     "data/asset_unknown_field.json:3:14: loudness: unknown field \"loudness\" of Sound"},
    {"data/asset_unknown_type.json",
     "data/asset_unknown_type.json:1:10: type: unknown asset type \"Gadget\""},
    // Template files
    {"prefabs/prefab_bad_field.json",
     "prefabs/prefab_bad_field.json:4:32: object.components[0].rank: expected an integer, got a string"},
    {"prefabs/prefab_cycle_a.json",
     "prefabs/prefab_cycle_b.json:3:57: object.components[0].prefab: asset cycle: prefabs/prefab_cycle_a.json -> prefabs/prefab_cycle_b.json -> prefabs/prefab_cycle_a.json"},
    {"prefabs/prefab_cycle_b.json",
     "prefabs/prefab_cycle_a.json:3:29: object.children[0].template: asset cycle: prefabs/prefab_cycle_b.json -> prefabs/prefab_cycle_a.json -> prefabs/prefab_cycle_b.json"},
    {"prefabs/prefab_dangling_ref.json",
     "prefabs/prefab_dangling_ref.json:4:34: object.components[0].target: no object with id \"player\" in this file"},
    {"prefabs/prefab_nested_broken.json",
     "prefabs/prefab_bad_field.json:4:32: object.components[0].rank: expected an integer, got a string"},
    {"prefabs/prefab_no_object.json",
     "prefabs/prefab_no_object.json:1:1: \"prefabs/prefab_no_object.json\" is a scene, not a template {\"object\": {...}}"},
    {"prefabs/prefab_object_not_object.json",
     "prefabs/prefab_object_not_object.json:1:12: object: expected an object description, got a string"},
    {"prefabs/prefab_self_cycle.json",
     "prefabs/prefab_self_cycle.json:4:49: object.children[0].children[0].template: asset cycle: prefabs/prefab_self_cycle.json -> prefabs/prefab_self_cycle.json"},
    {"prefabs/prefab_truncated.json",
     "prefabs/prefab_truncated.json:3:18: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"prefabs/prefab_unknown_key.json",
     "prefabs/prefab_unknown_key.json:2:13: version: unknown key \"version\" in a template file"},
};
// clang-format on

// Files in the folder that are not faults: what the faults refer to, and the baseline.
const std::set<std::string> kGoodFiles = {"scenes/valid.json", "prefabs/crate.json",
                                          "data/beep.json", "data/colours.json", "data/blob.bin"};

// Set-up shared by the table test and the two plain tests: a world that knows the fault types and
// reads its content from the corpus folder. It takes no parameter itself, so TEST_F can use it
// directly.
class ContentFaults : public WorldTest {
 protected:
  // The expected messages quote names registered here, such as Gadget, Marker and Mode, along with
  // their fields. Renaming one of them, or changing a field's type or a method's argument count,
  // changes the text that the table has to contain.
  void RegisterTypes(TypeRegistry& r) override { faults::RegisterFaultTypes(r); }
  // The two literals are joined at compile time, so BOXER_TEST_DIR must expand to a string
  // literal. The folder's own name matters too: one entry uses the asset path
  // "../faults/data/beep.json", which leads back to a good file in this same folder and must still
  // be refused, showing that leaving the folder is enough for a rejection.
  std::string ContentDir() const override { return BOXER_TEST_DIR "/faults"; }
  void SetUp() override {
    // The base fixture goes first, so that the reset below also wipes anything counted while the
    // world is being set up.
    WorldTest::SetUp();
    // The tests compare these counters with exact totals, 0 after a failed load and 4 after the
    // baseline scene, so counts carried over from an earlier test in the same process would break
    // them.
    WakeCount() = {};
  }
  // Reduces an error list to one comparable string. Only the front error counts; later ones, which
  // may merely follow from the first, are not checked. The result is a new string, so it is fine
  // to pass in the temporary list returned by a loader call.
  static std::string First(const std::vector<ContentError>& errors) {
    return errors.empty() ? "(accepted)" : errors.front().ToString();
  }
};

// Adds the Fault parameter to the fixture. WithParamInterface is used rather than TestWithParam
// because ContentFaults already derives from a test class, and TestWithParam would bring in
// ::testing::Test a second time.
class ContentFaultTable : public ContentFaults, public ::testing::WithParamInterface<Fault> {};

// Each file is loaded the way the game loads its kind: scenes as the active
// scene, templates into the template store, data assets into the asset cache.
// The first line must name the file, the place and the JSON path, and the
// failed load must leave no object behind and wake nothing.
TEST_P(ContentFaultTable, RejectedWithPlaceAndNothingLoaded) {
  const Fault& f = GetParam();
  // A std::string is needed for the prefix tests below, since the table holds plain character
  // pointers.
  const std::string file = f.file;
  SceneManager& scenes = engine().scenes();
  AssetCache& assets = engine().System<AssetCache>();
  // Filled by the template and asset branches through an out parameter. The scene branch leaves it
  // empty, because BuildScene and CheckFile return their own lists.
  std::vector<ContentError> errors;
  // rfind with start position 0 can match at index 0 and nowhere else, so this is a "starts with"
  // test: "scenes/json_empty.json" gives 0, while "prefabs/prefab_bad_field.json" gives npos and
  // falls through to the next branch. A path in neither scenes/ nor prefabs/ is treated as a data
  // asset.
  if (file.rfind("scenes/", 0) == 0) {
    // First() yields a std::string, so EXPECT_EQ compares the text with the table's character
    // pointer and not two addresses.
    EXPECT_EQ(First(ContentLoader::BuildScene(scenes.activeScene(), file)), f.first);
    // Looked at before CheckFile runs, so that an object found here can be put down to BuildScene.
    // The same checks are repeated after the branches, where they cover CheckFile as well.
    EXPECT_TRUE(scenes.activeScene().objects().empty());
    // An aborted build could strand objects in the staging scene while the active scene looks
    // untouched, so both have to be empty.
    EXPECT_TRUE(scenes.staging().objects().empty());
    // The checker reads the file without being told its kind, yet must normally report the same
    // line as the loader. Two entries differ: for scenes/scene_no_objects.json the loader
    // complains at 1:1 that "objects" is missing, while the checker takes the file for a template
    // and complains at 1:10 about the key "name".
    EXPECT_EQ(First(ContentLoader::CheckFile(file)), f.checker ? f.checker : f.first);
  } else if (file.rfind("prefabs/", 0) == 0) {
    // The same loop of templates reads differently depending on where loading starts. Starting
    // from prefab_cycle_a.json the error is placed in prefab_cycle_b.json, at the field that leads
    // back to a; starting from b it is placed in a. In both cases the fault lies in the file that
    // closes the circle, not in the one asked for.
    EXPECT_FALSE(assets.LoadTemplate(file, errors));
    EXPECT_EQ(First(errors), f.first);
  } else {
    // Failure has two signs that must agree: a null result and a filled error list. Checking the
    // pointer as well catches a loader that reports the fault but still hands out a half-read
    // asset.
    EXPECT_EQ(assets.Load(file, errors), nullptr);
    EXPECT_EQ(First(errors), f.first);
  }
  // Reached from all three branches, so loading a template or a data asset is also held to leaving
  // both scenes empty.
  EXPECT_TRUE(scenes.activeScene().objects().empty());
  EXPECT_TRUE(scenes.staging().objects().empty());
  // The wake counters are read after these steps and not before, so the zeros below cover both a
  // wake during the failed load and one put off to a later frame.
  Step(2);  // nothing half-built may wake later either
  // Empty scenes alone would not prove this: an object that woke and was then removed leaves both
  // scenes empty, but its wake would still have been counted.
  EXPECT_EQ(WakeCount().awake, 0);
  EXPECT_EQ(WakeCount().enable, 0);
  // Nor may the failure poison the caches: the good scene, which shares the
  // template and the assets, still loads.
  EXPECT_EQ(First(ContentLoader::BuildScene(scenes.activeScene(), "scenes/valid.json")),
            "(accepted)");
}

// Builds the last part of a test's name from the file path. GoogleTest accepts only letters,
// digits and underscores there and requires the names within a suite to differ.
// "scenes/json_bad_escape.json" first loses its extension and then becomes
// "scenes_json_bad_escape". Keeping the folder in the name separates files of the same name in
// different folders, but two paths that differ only in punctuation, such as "a-b" and "a_b", would
// clash.
std::string CaseName(const ::testing::TestParamInfo<Fault>& info) {
  std::string s = info.param.file;
  // Cuts at the last dot. If there is none, rfind returns npos and substr keeps the whole string,
  // so a path without an extension also works.
  s = s.substr(0, s.rfind('.'));
  // The loop variable is a reference, so the string is changed in place. The cast inside matters
  // because isalnum is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes.
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

// Makes one test per table row, named like
// Corpus/ContentFaultTable.RejectedWithPlaceAndNothingLoaded/scenes_json_bad_escape, which can be
// used to run a single file with a filter. ValuesIn copies the rows; the copies stay valid because
// their pointers refer to string literals.
INSTANTIATE_TEST_SUITE_P(Corpus, ContentFaultTable, ::testing::ValuesIn(kFaults), CaseName);

// Every file in the corpus folder is either listed above or one of the good
// files, so a new broken file cannot sit there unchecked.
TEST_F(ContentFaults, EveryCorpusFileHasAnExpectedMessage) {
  // Starts from the good files, so the insertions below also catch a file listed both as good and
  // as a fault.
  std::set<std::string> listed(kGoodFiles);
  // insert().second is false when the path is already in the set. EXPECT keeps the loop going, so
  // all repeated entries are named in one run.
  for (const Fault& f : kFaults) EXPECT_TRUE(listed.insert(f.file).second) << "twice: " << f.file;
  const std::filesystem::path root = ContentDir();
  // Walks the subfolders too. This constructor throws if the folder does not exist, so a wrong
  // content path fails the test instead of letting it pass after looking at no files at all.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The iterator also yields the subfolders themselves, which have no entry in the table.
    if (!entry.is_regular_file()) continue;
    // Brings the disk path into the table's form: relative to the content folder, and with forward
    // slashes on Windows too, as generic_string gives. With native separators "scenes\valid.json"
    // would not match "scenes/valid.json".
    std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
    // The comparison runs from the folder to the list. A new content file therefore needs either a
    // row in kFaults or a place in kGoodFiles before this passes.
    EXPECT_TRUE(listed.count(rel)) << rel << " has no entry in the fault table";
  }
}

// The faults are faults of the file alone: the same types read a correct file
// with every kind of field, a template instance, a data asset and a content
// event, and wake it.
TEST_F(ContentFaults, BaselineSceneLoads) {
  Scene& scene = engine().scenes().activeScene();
  // ASSERT stops the test here on failure and prints the first error, since all that follows needs
  // the loaded objects.
  ASSERT_EQ(First(ContentLoader::BuildScene(scene, "scenes/valid.json")), "(accepted)");
  // A successful load must empty the staging scene as well; objects left there would mean the
  // scene was only partly handed over.
  EXPECT_TRUE(engine().scenes().staging().objects().empty());
  GameObject* a = Find("A");
  ASSERT_NE(a, nullptr);
  auto* g = a->GetComponent<faults::Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->count, -7);
  EXPECT_EQ(g->mode, faults::Mode::Run);
  EXPECT_EQ(g->spans.size(), 2u);
  // Compares pointers, so the reference must have been resolved to the very object in the scene
  // and not to a copy with the same content.
  EXPECT_EQ(g->target.Get(), Find("B"));
  // Goes through an accessor, unlike the plain member above, so both ways of storing an object
  // reference are covered.
  EXPECT_EQ(g->AimTarget().Get(), Find("B"));
  // The component refers to itself, which shows that a reference can be resolved to something that
  // belongs to the same object being built.
  EXPECT_EQ(g->peer.Get(), g);
  ASSERT_NE(g->sound, nullptr);
  EXPECT_FLOAT_EQ(g->sound->volume, 0.5f);
  // An object field can hold a template as well as a scene object; here it must hold the template
  // named "Crate", which is separate from the instance "Crate 2" looked up next.
  ASSERT_TRUE(g->prefab);
  EXPECT_EQ(g->prefab->name(), "Crate");
  GameObject* crate = Find("Crate 2");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetComponent<faults::Marker>()->rank, 9);
  // A, B, and the crate copy's Marker and Gadget.
  EXPECT_EQ(WakeCount().awake, 4);
  // Runs the calls that the scene file attached to the event. The checks on the loaded values and
  // on B come before this, because the calls change them.
  g->onHit.Invoke();
  // The count goes from the -7 read from the file to -5, a net change of +2, which shows that the
  // calls reached this component with their arguments.
  EXPECT_EQ(g->count, -5);
  EXPECT_EQ(g->mode, faults::Mode::Walk);
  // B was found before the event and is no longer found after it. No step runs in between, so the
  // effect has to be visible to Find as soon as Invoke returns.
  EXPECT_FALSE(Find("B"));
}

}  // namespace
}  // namespace boxer
