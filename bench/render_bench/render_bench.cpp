// The renderer's cost on a synthetic level-sized frame, rendered offscreen at
// the game's 1080 x 1920: a few hundred primitives with a sun, shadows and
// fog, a line, world texts, and a canvas of ~50 images and texts.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/camera/camera_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "platform/ui/world_text.h"

#include "common/alloc_counter.h"

using namespace boxer;

namespace {

GameObject* UiElement(const char* name, Vector2 size, Vector2 at, Transform* parent) {
  GameObject* g = GameObject::Create(name);
  g->ReplaceTransform(std::make_unique<RectTransform>());
  auto& rt = static_cast<RectTransform&>(g->transform());
  rt.SetSizeDelta(size);
  if (parent) rt.SetParent(parent, false);
  rt.SetAnchoredPosition(at);
  return g;
}

void BuildScene(std::vector<Transform*>& spinning) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 6, -10});
  cam->transform().SetRotation(Quaternion::Euler(20, 0, 0));
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->castShadows = true;
  const char* shapes[] = {"Cube", "RoundedCube", "Sphere", "Capsule", "Cylinder"};
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<Material>();
    m->color = {0.2f + 0.1f * i, 0.8f - 0.08f * i, 0.5f, 1};
    materials.push_back(m);
  }
  GameObject* floor = GameObject::Create("Track");
  floor->transform().SetLocalScale({1, 1, 20});
  auto* fr = floor->AddComponent<MeshRenderer>();
  fr->mesh = "Plane";
  fr->SetMaterial(materials[0]);
  for (int i = 0; i < 300; ++i) {
    GameObject* g = GameObject::Create("Prop");
    g->transform().SetPosition({float(i % 10) - 4.5f, 0.5f, float(i / 10) * 3});
    g->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = shapes[i % 5];
    r->SetMaterial(materials[i % 8]);
    if (i % 4 == 0) spinning.push_back(&g->transform());
  }
  for (int i = 0; i < 10; ++i) {
    GameObject* t = GameObject::Create("Floor number");
    t->transform().SetPosition({0, 2, float(i) * 9});
    t->AddComponent<WorldText>()->SetText(std::to_string(i + 1));
  }
  auto* line = GameObject::Create("Ring")->AddComponent<LineRenderer>();
  line->loop = true;
  line->widthMultiplier = 0.1f;
  for (int i = 0; i < 48; ++i)
    line->positions.push_back({2 * std::cos(i * 0.1309f), 0.05f, 2 * std::sin(i * 0.1309f)});

  GameObject* canvas = UiElement("Canvas", {0, 0}, {0, 0}, nullptr);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  for (int i = 0; i < 40; ++i) {
    GameObject* g =
        UiElement("Icon", {80, 80}, {float(i % 8) * 120 - 420, float(i / 8) * 120 + 300},
                  &canvas->transform());
    auto* img = g->AddComponent<Image>();
    img->SetShape(i % 3 == 0 ? Image::Shape::Circle : Image::Shape::Rounded);
    img->SetColor({1, 0.8f, 0.2f, 0.9f});
  }
  for (int i = 0; i < 10; ++i) {
    GameObject* g = UiElement("Label", {400, 80}, {0, -600 + float(i) * 90}, &canvas->transform());
    g->AddComponent<Text>()->SetText("Score " + std::to_string(i * 120));
  }
}

}  // namespace

int main() {
  EngineConfig config;
  config.contentDir = BOXER_CONTENT_DIR_FOR_BENCH;
  config.echoLog = false;
  Engine engine(config);
  RegisterContentTypes(engine.types());
  RegisterRenderTypes(engine.types());
  RegisterUiTypes(engine.types());
  RegisterCameraTypes(engine.types());
  ContentLoader::Install(engine);
  InstallUi(engine);
  RenderSystem& renderer = engine.System<RenderSystem>();
  RenderOptions options;
  options.window.offscreen = true;
  std::string error;
  if (!renderer.Open(options, error)) {
    std::printf("render_bench: skipped, no offscreen GL ES 3.0 context (%s)\n", error.c_str());
    return 0;
  }
  std::vector<Transform*> spinning;
  BuildScene(spinning);
  auto frame = [&](int n) {
    for (Transform* t : spinning) t->Rotate({0, 2.0f, 0});
    engine.Frame(1.0f / 60);
    glFinish();  // keep the driver's rasteriser from running ahead of the count
    (void)n;
  };
  for (int i = 0; i < 60; ++i) frame(i);  // warm: caches, atlases, buffer growth

  const int kFrames = 200;
  double cpu = 0, worst = 0, prepare = 0;
  int drawCalls = 0;
  long allocations = 0;
  for (int i = 0; i < kFrames; ++i) {
    for (Transform* t : spinning) t->Rotate({0, 2.0f, 0});
    engine.Frame(1.0f / 60);  // the other modules' steps (layout) for this frame
    glFinish();               // so the measured call does not wait for the previous frame
    bench::StartCountingAllocations();
    renderer.Render();  // measured alone: the renderer's own work
    allocations += bench::StopCountingAllocations();
    glFinish();
    cpu += renderer.lastFrame().cpuSeconds;
    prepare += renderer.lastFrame().prepareSeconds;
    worst = std::max(worst, renderer.lastFrame().cpuSeconds);
    drawCalls = std::max(drawCalls, renderer.lastFrame().drawCalls);
  }
  const RenderFrameStats& s = renderer.lastFrame();
  std::printf("scene_meshes=%d\nscene_quads=%d\ncanvas_quads=%d\n", s.meshes, s.quads,
              s.canvasQuads);
  std::printf("render_cpu_ms_per_frame=%.3f  (goal: < 2)\n", cpu / kFrames * 1e3);
  std::printf("render_cpu_ms_worst_frame=%.3f\n", worst * 1e3);
  // Gathering and batching alone; the rest of the figure above is GL calls,
  // which on a software driver include its vertex processing.
  std::printf("render_prepare_ms_per_frame=%.3f\n", prepare / kFrames * 1e3);
  std::printf("draw_calls_per_frame=%d  (goal: <= 100)\n", drawCalls);
  std::printf("allocations_per_steady_frame=%.2f  (goal: 0)\n", double(allocations) / kFrames);
  std::printf("gpu_memory_mb=%.2f  (goal: < 32)\n", double(renderer.gpuBytes()) / (1 << 20));
  return 0;
}
