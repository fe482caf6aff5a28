#pragma once
/// What a player sees of a run, measured every frame from the pose the main
/// camera is drawn with (after the cameras settle and the screen is laid out):
/// where the boxer, its head, the strength bar and the flying boss fall on the
/// phone's 1080 x 1920 screen. `boxer sim --view` prints its summary line.
///
/// A body's box is the union of its mesh renderers' boxes, each projected
/// corner by corner, so it is the tightest screen rectangle holding the body.
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "run/run_events.h"

namespace boxer {

class RunState;
class GameObject;
class MeshRenderer;

/// A rectangle in pixels of the 1080 x 1920 screen, origin at the bottom left.
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  /// False when nothing was drawn or a corner lies behind the camera.
  bool valid = false;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  /// Wholly inside the screen.
  bool Inside() const;
  /// The share of the box's area that lies on the screen (0 when not valid).
  float ShareOnScreen() const;
};

/// The figures of one run (see Line for their meaning).
struct ViewFigures {
  int boxerFrames = 0, boxerInFrame = 0;
  float heightMin = 1e9f, heightMax = 0;
  float barGapMax = 0;
  int barFrames = 0;
  int bossFrames = 0, bossInFrame = 0;
  /// "view boxer_in_frame=<share> boxer_height_min=<share> boxer_height_max=<share>
  /// bar_gap_px_max=<px> boss_in_frame=<share>", with "none" for a share of no
  /// frames (a run that never launched the boss has no boss frames).
  std::string Line() const;
};

class ViewProbe : public EngineSystem {
 public:
  /// After the cameras (0) and the screen layout (50), before drawing.
  int order() const override { return 60; }
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnLateUpdate() override;

  /// The figures of the current level's run so far.
  const ViewFigures& figures() const { return figures_; }
  /// This frame's boxes (invalid before the level's first frame).
  ScreenBox boxerBox() const { return boxer_; }
  ScreenBox headBox() const { return head_; }
  ScreenBox barBox() const { return bar_; }
  ScreenBox bossBox() const { return boss_; }

  /// The pixel distance from the head's top (the top centre of its box) to
  /// the nearest point of the bar's lower edge.
  static float BarGap(const ScreenBox& head, const ScreenBox& bar);

 private:
  struct Part {
    Ref<MeshRenderer> renderer;
    Vector3 min, max;  // the mesh's bounds in the renderer's own space
  };
  static void Collect(GameObject* root, std::vector<Part>& out);
  static ScreenBox Project(const std::vector<Part>& parts);
  void Reset();
  /// The run's start, launch and win come from its events.
  static void OnRunEvent(void* self, const RunEvent& event);

  Ref<RunState> gm_;
  Ref<GameObject> bossCopy_;
  std::vector<Part> boxerParts_, headParts_, bossParts_;
  ScreenBox boxer_, head_, bar_, boss_;
  ViewFigures figures_;
  RunListenerId listening_;
  bool started_ = false, launched_ = false, won_ = false;
};

}  // namespace boxer
