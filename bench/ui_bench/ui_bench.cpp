// A canvas of 500 elements (25 panels of 19 images and a label each) laid out
// and raycast every frame while a pointer drags over it and a tenth of the
// elements move, as tweens would move them. Prints the layout cost, the raycast
// cost and the heap allocations of steady frames.
#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

#include "common/alloc_counter.h"

namespace {

using namespace boxer;
using Clock = std::chrono::steady_clock;

// Builds a named object whose transform is a RectTransform. The swap comes before the cast and
// before parenting, since the cast is valid only once the RectTransform is in place. A null parent
// leaves the element at the root, as for the canvas.
RectTransform& Element(const char* name, Transform* parent) {
  GameObject* g = GameObject::Create(name);
  g->ReplaceTransform(std::make_unique<RectTransform>());
  auto& rt = static_cast<RectTransform&>(g->transform());
  if (parent) rt.SetParent(parent, false);
  return rt;
}

// Mean time per call in nanoseconds. The clock is read before the division, and n has to be the
// count of the loop that was just timed.
double NsSince(Clock::time_point t0, int n) {
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / n;
}

}  // namespace

int main() {
  EngineConfig config;
  config.contentDir = BOXER_CONTENT_DIR;
  config.echoLog = false;
  Engine engine(config);
  RegisterContentTypes(engine.types());
  RegisterUiTypes(engine.types());
  ContentLoader::Install(engine);
  InstallUi(engine);
  Screen::SetResolution(1080, 1920);

  RectTransform& root = Element("Canvas", nullptr);
  root.gameObject().AddComponent<Canvas>();
  root.gameObject().AddComponent<CanvasScaler>();
  std::vector<RectTransform*> moving;
  int elements = 0;
  // The count grows in both loop headers, once per panel and once per child: 25 + 25 * 19 = 500.
  // The root canvas is not in it.
  for (int p = 0; p < 25; ++p, ++elements) {
    RectTransform& panel = Element("Panel", &root);
    // The panels tile a 5 by 5 grid: p % 5 is the column and the integer p / 5 the row. Panel 7
    // gets anchors from (0.4, 0.2) to (0.6, 0.4).
    panel.SetAnchorMin({(p % 5) / 5.0f, (p / 5) / 5.0f});
    panel.SetAnchorMax({(p % 5 + 1) / 5.0f, (p / 5 + 1) / 5.0f});
    panel.SetSizeDelta({-8, -8});
    panel.gameObject().AddComponent<Image>();
    // Nine of the 25 panels (0, 3, ... 24) carry a group, so group alpha is part of the measured
    // work.
    if (p % 3 == 0) panel.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.8f);
    for (int c = 0; c < 19; ++c, ++elements) {
      RectTransform& item = Element("Item", &panel);
      // Four columns 40 apart, with c / 4 an integer division giving the row: item 6 lands at (20,
      // -40).
      item.SetAnchoredPosition({(c % 4) * 40.0f - 60, (c / 4) * 40.0f - 80});
      item.SetSizeDelta({36, 36});
      if (c == 18) {
        item.SetSizeDelta({180, 40});
        Text* t = item.gameObject().AddComponent<Text>();
        t->SetText("Panel label");
        t->SetFontSize(24);
      } else {
        item.gameObject().AddComponent<Image>()->SetShape(c % 2 ? Image::Shape::Circle
                                                                : Image::Shape::Rounded);
      }
      // Picks children 0 and 10 of each panel, 50 in all, which is the tenth that moves. The
      // label, child 18, stays still.
      if (c % 10 == 0) moving.push_back(&item);
    }
  }

  UiSystem& ui = engine.System<UiSystem>();
  InputSystem& input = engine.System<InputSystem>();
  auto frame = [&](int i) {
    // The offset k spreads the items over x from -25 to 24, wrapping every 50 frames. The cast to
    // float precedes the subtraction because i + k is unsigned and could not go below zero.
    for (size_t k = 0; k < moving.size(); ++k)
      moving[k]->SetAnchoredPosition({static_cast<float>((i + k) % 50) - 25, -80});
    InputEvent e;
    // A drag lasts 60 frames: down on the first, moves on the next 58, up on the last.
    e.kind = i % 60 == 0    ? InputEvent::Kind::PointerDown
             : i % 60 == 59 ? InputEvent::Kind::PointerUp
                            : InputEvent::Kind::PointerMove;
    // Stays within x 100 to 979 and y 200 to 1699, so the pointer never leaves the 1080 x 1920
    // screen.
    e.position = {static_cast<float>(100 + (i * 7) % 880),
                  static_cast<float>(200 + (i * 13) % 1500)};
    input.Queue(e);
    engine.Frame(1.0f / 60);
  };
  // 240 frames are four whole drags, so the counted frames begin with a fresh press.
  for (int i = 0; i < 240; ++i) frame(i);  // warm: pools, vectors, text layouts

  const int frames = 2000;
  bench::StartCountingAllocations();
  for (int i = 240; i < 240 + frames; ++i) frame(i);
  long allocs = bench::StopCountingAllocations();

  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) ui.Layout();
  double layoutNs = NsSince(t0, frames);

  const int rays = 20000;
  int hits = 0;
  t0 = Clock::now();
  // 37 shares no factor with 1080 nor 91 with 1920, so the rays reach every column and row instead
  // of repeating a few. Counting the hits also puts each result to use.
  for (int i = 0; i < rays; ++i)
    hits += ui.Raycast({static_cast<float>((i * 37) % 1080),
                        static_cast<float>((i * 91) % 1920)}) != nullptr;
  double rayNs = NsSince(t0, rays);

  t0 = Clock::now();
  for (int i = 0; i < frames; ++i) frame(i);
  double frameNs = NsSince(t0, frames);

  std::printf("ui_elements=%d\n", elements);
  std::printf("ui_drawn_items=%zu\n", root.gameObject().GetComponent<Canvas>()->items().size());
  std::printf("ui_layout_ns_per_frame=%.0f\n", layoutNs);
  std::printf("ui_raycast_ns=%.0f\n", rayNs);
  std::printf("ui_raycast_hit_share=%.2f\n", static_cast<double>(hits) / rays);
  std::printf("ui_frame_with_pointer_ns=%.0f\n", frameNs);
  std::printf("ui_steady_frame_allocs=%.3f\n", static_cast<double>(allocs) / frames);
  std::printf("ui_steady_frame_allocs_goal=0\n");
  // Tests the raw count, not the printed average, so a single allocation in the 2000 frames fails
  // the run.
  return allocs == 0 ? 0 : 1;
}
