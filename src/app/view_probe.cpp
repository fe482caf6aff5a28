/*
 * Measures how well a run is framed, one frame at a time. Loading a level clears the old figures,
 * subscribes to the run events if needed and gathers the mesh parts of the boxer and its head; the
 * boss's parts are gathered when the launch event arrives. OnLateUpdate then projects the stored
 * parts to boxes and adds them to the totals. The flags set by OnRunEvent pick the counters: boxer
 * and bar from start to launch, boss from launch to win.
 */
#include "app/view_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene.h"
#include "platform/input/screen.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "run/run_state.h"

namespace boxer {

namespace {

constexpr float kWidth = 1080, kHeight = 1920;
constexpr const char* kLaunchedBossName = "Boss 3(Clone)";

// Screen pixels of the current screen to pixels of the phone's screen.
Vector3 ToPhone(Vector3 p) {
  // On a 540 x 960 screen the point (270, 480) becomes (540, 960). The depth z stays unscaled
  // because Project tests its sign.
  return {p.x * kWidth / static_cast<float>(Screen::width()),
          p.y * kHeight / static_cast<float>(Screen::height()), p.z};
}

// The first point makes a box of zero size. Growing from the default zeros instead would pull the
// screen's corner into each box.
void Grow(ScreenBox& b, Vector3 p) {
  if (!b.valid) {
    b = {p.x, p.y, p.x, p.y, true};
    return;
  }
  b.x0 = std::min(b.x0, p.x);
  b.y0 = std::min(b.y0, p.y);
  b.x1 = std::max(b.x1, p.x);
  b.y1 = std::max(b.y1, p.y);
}

std::string Share(int part, int whole) {
  if (whole == 0) return "none";
  char buf[16];
  // The cast avoids integer division: 3 of 4 gives "0.750", not zero.
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(part) / whole);
  return buf;
}

}  // namespace

bool ScreenBox::Inside() const {
  return valid && x0 >= 0 && y0 >= 0 && x1 <= kWidth && y1 <= kHeight;
}

float ScreenBox::ShareOnScreen() const {
  if (!valid) return 0;
  float area = width() * height();
  float w = std::min(x1, kWidth) - std::max(x0, 0.0f);
  float h = std::min(y1, kHeight) - std::max(y0, 0.0f);
  // Either extent is negative when the box lies beyond an edge. Both are tested before
  // multiplying, since two negatives would give a positive area.
  if (w <= 0 || h <= 0) return 0;
  return area > 0 ? w * h / area : 1;
}

std::string ViewFigures::Line() const {
  // This text stands until a boxer frame is counted, so the starting minimum of 1e9 is not
  // printed.
  char heights[64] = "boxer_height_min=none boxer_height_max=none";
  if (boxerFrames)
    std::snprintf(heights, sizeof heights, "boxer_height_min=%.3f boxer_height_max=%.3f", heightMin,
                  heightMax);
  char gap[32] = "none";
  if (barFrames) std::snprintf(gap, sizeof gap, "%.1f", barGapMax);
  return "view boxer_in_frame=" + Share(boxerInFrame, boxerFrames) + " " + heights +
         " bar_gap_px_max=" + gap + " boss_in_frame=" + Share(bossInFrame, bossFrames);
}

float ViewProbe::BarGap(const ScreenBox& head, const ScreenBox& bar) {
  float x = (head.x0 + head.x1) * 0.5f, y = head.y1;
  // Zero when the head's centre lies between the bar's ends, else the distance to the nearer end.
  // A centre at x 500 and a bar from 600 to 900 give 100; with the bar 40 higher the gap is about
  // 107.7.
  float dx = x < bar.x0 ? bar.x0 - x : x > bar.x1 ? x - bar.x1 : 0;
  return std::hypot(dx, bar.y0 - y);
}

void ViewProbe::Collect(GameObject* root, std::vector<Part>& out) {
  out.clear();
  if (!root) return;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    Part part{Ref<MeshRenderer>(r), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    MeshData shape;
    // Bounds come from a known primitive where the name matches. Another named mesh keeps the unit
    // cube set above, and a renderer without a mesh name is left out.
    if (MeshPrimitives::ByName(r->mesh, shape)) {
      part.min = shape.boundsMin;
      part.max = shape.boundsMax;
    } else if (r->mesh.empty()) {
      continue;
    }
    out.push_back(part);
  }
}

ScreenBox ViewProbe::Project(const std::vector<Part>& parts) {
  ScreenBox box;
  Camera* camera = Camera::main();
  if (!camera) return box;
  for (const Part& part : parts) {
    MeshRenderer* r = part.renderer.Get();
    // Parts are gathered once but tested on each call, so destroyed or disabled renderers drop out
    // of the box.
    if (!r || !r->isActiveAndEnabled()) continue;
    const Transform& t = r->transform();
    for (int c = 0; c < 8; ++c) {
      // The three bits of c choose the corner: c = 5 takes max.x, min.y and max.z.
      Vector3 local{c & 1 ? part.max.x : part.min.x, c & 2 ? part.max.y : part.min.y,
                    c & 4 ? part.max.z : part.min.z};
      Vector3 p = ToPhone(camera->WorldToScreenPoint(t.TransformPoint(local)));
      if (p.z <= 0) return {};  // behind the camera: not on the screen at all
      Grow(box, p);
    }
  }
  return box;
}

void ViewProbe::Reset() {
  gm_.Reset();
  bossCopy_.Reset();
  boxerParts_.clear();
  headParts_.clear();
  bossParts_.clear();
  // The subscription in listening_ is left alone here; OnSceneUnloading ends it.
  boxer_ = head_ = bar_ = boss_ = {};
  figures_ = {};
  started_ = launched_ = won_ = false;
}

void ViewProbe::OnRunEvent(void* self, const RunEvent& event) {
  auto& probe = *static_cast<ViewProbe*>(self);
  if (event.kind == RunEventKind::Start) probe.started_ = true;
  if (event.kind == RunEventKind::Win) probe.won_ = true;
  // Only the first launch counts, so later ones can't swap the boss being measured.
  if (event.kind == RunEventKind::Launch && !probe.launched_) {
    probe.launched_ = true;
    // The event names the kicked body; the box is the whole boss it belongs to.
    GameObject* body = event.object.Get();
    GameObject* boss =
        body ? &body->transform().root()->gameObject() : FindObject(kLaunchedBossName);
    probe.bossCopy_ = Ref<GameObject>(boss);
    Collect(boss, probe.bossParts_);
  }
}

void ViewProbe::OnSceneUnloading(Scene&) {
  if (RunEvents* events = Engine::Current().FindSystem<RunEvents>())
    events->Unsubscribe(listening_);
  // Cleared even when no RunEvents system was found, so that the next level subscribes again.
  listening_ = {};
}

void ViewProbe::OnSceneLoaded(Scene& scene) {
  if (scene.kind() != SceneKind::Level) return;
  Reset();
  if (!listening_.IsSet())
    listening_ = RunEvents::Current().Subscribe(&ViewProbe::OnRunEvent, this);
  // Read once per level: if it is empty now, OnLateUpdate does nothing until another level loads.
  gm_ = RunState::instance;
  if (RunState* gm = gm_.Get()) {
    Collect(gm->player.Get(), boxerParts_);
    Collect(gm->head.Get(), headParts_);
  }
}

void ViewProbe::OnLateUpdate() {
  RunState* gm = gm_.Get();
  if (!gm) return;
  boxer_ = Project(boxerParts_);
  head_ = Project(headParts_);
  // Emptied first, so a hidden bar doesn't keep last frame's box.
  bar_ = {};
  if (Slider* bar = gm->strongScoreSli.Get(); bar && bar->gameObject().activeInHierarchy())
    if (auto* rect = dynamic_cast<RectTransform*>(&bar->transform())) {
      Vector3 corners[4];
      rect->GetWorldCorners(corners);
      for (Vector3 c : corners) Grow(bar_, ToPhone(c));
    }
  boss_ = launched_ ? Project(bossParts_) : ScreenBox{};
  if (started_ && !launched_) {
    ++figures_.boxerFrames;
    figures_.boxerInFrame += boxer_.Inside();
    // A boxer that can't be projected counts as height 0 and pulls the minimum down to 0. A box
    // 480 pixels high counts as 0.25.
    float h = boxer_.valid ? boxer_.height() / kHeight : 0;
    figures_.heightMin = std::min(figures_.heightMin, h);
    figures_.heightMax = std::max(figures_.heightMax, h);
    if (bar_.valid && head_.valid) {
      ++figures_.barFrames;
      figures_.barGapMax = std::max(figures_.barGapMax, BarGap(head_, bar_));
    }
  }
  if (launched_ && !won_) {
    ++figures_.bossFrames;
    figures_.bossInFrame += boss_.ShareOnScreen() >= 0.5f;
  }
}

}  // namespace boxer
