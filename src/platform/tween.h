#pragma once
// Value tweens on scene objects: move (to a point or along waypoints), scale, punch scale, rotate,
// rotation shake and any float, with ease types, delays, loops, ids and callbacks.
//
//   Tweens::Move(item, target, 0.25f).SetEase(Ease::OutQuad).OnComplete([this] { ... });
//   Tweens::PunchScale(star, {0.3f, 0.3f, 0}, 0.5f).SetId("StarPunch");
//   Tweens::Kill("HintAnimation");
//
// A tween captures its start value when it starts (after its delay), advances with the game clock
// (or the real clock with SetUnscaled), lands exactly on its end value, and then calls OnComplete.
// A tween whose object has been destroyed ends silently, without callbacks. The returned reference
// is for setting options right away; keep a TweenHandle to look at the tween later.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"
#include "platform/inplace_function.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };
// What a tween calls: held in the tween itself, never on the heap.
using TweenCallback = InplaceFunction<void()>;
enum class PathType { Linear, CatmullRom };

// What a tween takes from its object as it starts, to move from: held in the tween itself, so the
// tween's two steps share it without a block of their own.
struct TweenStart {
  Vec3 vector;      // a position or a scale
  float angle = 0;  // a rotation, degrees
};
// Takes the start from the object; shows the value (eased, and raw: the share of the loop's time).
using TweenBegin = InplaceFunction<void(TweenStart& start)>;
using TweenApply = InplaceFunction<void(const TweenStart& start, float eased, float raw)>;

class Tween {
 public:
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& SetId(std::string id) {
    id_ = std::move(id);
    return *this;
  }
  // loops < 0 repeats for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops;
    loopType_ = type;
    return *this;
  }
  Tween& SetUnscaled(bool unscaled = true) {
    unscaled_ = unscaled;
    return *this;
  }
  Tween& OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return *this;
  }
  Tween& OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return *this;
  }
  Tween& OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return *this;
  }

  // Ends the tween; with complete, it jumps to its end value and calls OnComplete first.
  void Kill(bool complete = false);
  bool active() const { return !killed_; }
  const std::string& id() const { return id_; }
  float duration() const { return duration_; }
  GameObject* target() const { return target_.get(); }

  // Used by the factories.
  Tween(GameObject* target, float duration, TweenBegin begin, TweenApply apply);
  // Advances by dt; false once finished. Without apply, a tween in flight only counts the time
  // (for steps nothing can see: the next applied step lands where frame by frame would).
  bool Advance(double scaledDelta, double unscaledDelta, bool apply = true);
  // Steps of these deltas, at most limit, until the one at which the tween does more than move
  // its value: starts, ends, loops, calls back, or finds its object gone.
  int StepsToEvent(double scaledDelta, double unscaledDelta, int limit) const;
  // Whether the next steps steps of these deltas only count time (and move the value); if so,
  // elapsed is the time Advance would have counted after them.
  bool QuietFor(double scaledDelta, double unscaledDelta, int steps, double& elapsed) const;
  // Ends quiet steps as Advance would have: at elapsed (from QuietFor), the value applied.
  void SettleQuietSteps(double elapsed);

 private:
  void Finish(bool callComplete);
  // How many of the next steps of delta, at most limit, come before one at which the tween starts,
  // ends or loops; elapsed is left after them. The same additions as Advance.
  int StepsBeforeTurn(double delta, int limit, double& elapsed) const;
  // Short of a start, end or loop, a step only counts time and moves the value: no callback
  // every step, the object still there, a length to move over.
  bool StepsAreQuiet() const;
  // Shows the value at t seconds into the current loop.
  void Apply(double t);

  Ref<GameObject> target_;
  bool hasTarget_ = false;
  float duration_ = 0;
  float delay_ = 0;
  double elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  int loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool started_ = false;
  bool killed_ = false;
  std::string id_;
  TweenStart start_;
  TweenBegin begin_;
  TweenApply apply_;
  TweenCallback onStart_, onUpdate_, onComplete_;
};

using TweenHandle = std::weak_ptr<Tween>;

class Tweens {
 public:
  static Tween& Move(GameObject* target, Vec3 worldPosition, float duration);
  static Tween& MoveLocal(GameObject* target, Vec3 localPosition, float duration);
  // From the current world position through every waypoint, evenly by distance.
  static Tween& Path(GameObject* target, std::vector<Vec3> waypoints, float duration,
                     PathType type = PathType::Linear);
  static Tween& Scale(GameObject* target, Vec3 scale, float duration);
  // Swings the scale by punch and back to where it started, vibrato swings per tween.
  static Tween& PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
  // To a local z rotation in degrees.
  static Tween& Rotate(GameObject* target, float degrees, float duration);
  // Shakes the z rotation by up to strength degrees and back to where it started.
  static Tween& ShakeRotation(GameObject* target, float duration, float strength = 90,
                              int vibrato = 10);
  // Any float; owner (may be null) bounds the tween's life.
  static Tween& Float(GameObject* owner, InplaceFunction<float()> get,
                      InplaceFunction<void(float)> set, float end, float duration);
  // A timer: OnComplete after seconds (bound to owner when given).
  static Tween& Delay(GameObject* owner, float seconds);

  static int Kill(std::string_view id, bool complete = false);
  static int Kill(GameObject* target, bool complete = false);
  static bool IsTweening(std::string_view id);
  static TweenHandle HandleOf(const Tween& tween);
};

class TweenManager {
 public:
  Tween& Add(std::shared_ptr<Tween> tween);
  // Advances every tween by steps steps of these deltas, applying their values after the last two.
  void Update(double scaledDelta, double unscaledDelta, int steps = 1);
  // The fewest steps until some tween's event (see Tween::StepsToEvent), at most limit.
  int StepsToEvent(double scaledDelta, double unscaledDelta, int limit) const;
  int Kill(std::string_view id, bool complete);
  int Kill(GameObject* target, bool complete);
  bool IsTweening(std::string_view id) const;
  TweenHandle HandleOf(const Tween& tween) const;
  size_t Count() const { return tweens_.size(); }
  // Ends every tween without callbacks (during Update: they leave the list when it ends).
  void Clear();

 private:
  template <typename Matches>
  int KillWhere(bool complete, Matches&& matches);

  // Advances the first count tweens by steps quiet steps, applying the last, if no tween does
  // anything else in them; false (and nothing done) otherwise.
  bool AdvanceQuietly(double scaledDelta, double unscaledDelta, int steps, size_t count);

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<double> quietElapsed_;  // AdvanceQuietly's scratch, kept for its capacity
  bool updating_ = false;             // Update is walking the list: nothing may leave it
};

}  // namespace platform
