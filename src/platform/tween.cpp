/*
 * Changes values over time. A factory in Tweens builds a Tween from two callbacks: begin reads the
 * starting value once the delay is over, and apply writes the eased value on later steps.
 * TweenManager owns the tweens and its Update advances them, dropping the finished ones at the end
 * of the pass. When several steps are merged, tweens that would only count time are moved on in
 * one go by AdvanceQuietly; StepsToEvent tells a caller how far it may merge before a tween
 * starts, turns or ends.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app.h"
#include "platform/block_pool.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Tweens (and the state a path or a float tween shares between its steps) come from recycled
// blocks: a game starts over a thousand.
template <class T>
std::shared_ptr<T> Pooled() {
  return std::allocate_shared<T>(PoolAllocator<T>{});
}
template <class... Args>
std::shared_ptr<Tween> MakeTween(Args&&... args) {
  return std::allocate_shared<Tween>(PoolAllocator<Tween>{}, std::forward<Args>(args)...);
}

float BounceOut(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

TweenManager& Manager() {
  return App::Current().tweens();
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

}  // namespace

// Time is clamped to 0..1 but the result is not: OutBack at 0.5 gives about 1.088 and InBack about
// -0.088, so setters must accept values past both ends.
float EaseValue(Ease ease, float t) {
  t = Clamp01(t);
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::OutElastic:
      // The ends are returned as they are, because the formula gives about 1.0005 at t = 1.
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return t;
}

// hasTarget_ remembers that a target was given: a tween made without one runs on, while one whose
// target has gone stops.
Tween::Tween(GameObject* target, float duration, TweenBegin begin, TweenApply apply)
    : target_(target),
      hasTarget_(target != nullptr),
      duration_(duration),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    // Finish writes from start_, so a tween killed during its delay has to read its starting value
    // first. onStart_ is not called on this way.
    if (!started_) {
      started_ = true;
      if (begin_) begin_(start_);
    }
    Finish(true);
  }
  killed_ = true;
}

// Writes the final value and ends the tween; if the target is gone it writes nothing and calls
// nobody.
void Tween::Finish(bool callComplete) {
  if (hasTarget_ && !target_) return;
  // A yoyo with an even number of loops ends where it began: 2 loops end at 0, 3 at 1. An endless
  // one completed by Kill ends at 1.
  const float end = (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) ? 0.0f : 1.0f;
  if (apply_) apply_(start_, EaseValue(ease_, end), end);
  // Set before the callback, so a Kill from inside it returns at once.
  killed_ = true;
  if (callComplete && onComplete_) {
    auto callback = std::move(onComplete_);
    callback();
  }
}

// Returns false once the tween is over. With apply false a step still counts time, starts and ends
// the tween, but skips the write and onUpdate_ in between.
bool Tween::Advance(double scaledDelta, double unscaledDelta, bool apply) {
  if (killed_) return false;
  if (hasTarget_ && !target_) {
    killed_ = true;
    return false;
  }
  elapsed_ += unscaled_ ? unscaledDelta : scaledDelta;
  // The margin absorbs rounding: ten steps of 0.1 add up to just under 1, and a delay of 1 would
  // otherwise start a step late.
  if (elapsed_ < delay_ - 1e-9) return true;
  if (!started_) {
    started_ = true;
    if (begin_) begin_(start_);
    if (onStart_) onStart_();
    // onStart_ may have killed the tween or destroyed its target.
    if (killed_ || (hasTarget_ && !target_)) return false;
  }
  double t = elapsed_ - delay_;
  // One long step may pass several loops. With duration 0.5, 3 loops and t = 1.2, two loops are
  // counted and 0.2 is left for the third. A negative loops_ never ends.
  while (duration_ > 0 && t >= duration_ - 1e-6) {
    ++loopsDone_;
    if (loops_ >= 0 && loopsDone_ >= loops_) {
      Finish(true);
      return false;
    }
    // Only the duration is taken off, so the remainder carries over and the delay is not waited
    // for again.
    elapsed_ -= duration_;
    t -= duration_;
  }
  // A zero duration ends on the first step after the delay, whatever the loop count; this also
  // keeps Apply from dividing by zero.
  if (duration_ <= 0) {
    Finish(true);
    return false;
  }
  if (!apply) return true;
  Apply(t);
  if (onUpdate_) onUpdate_();
  return !killed_;
}

void Tween::Apply(double t) {
  float raw = static_cast<float>(t / duration_);
  // Odd loops run backwards: a quarter of the way into the second loop raw is 0.75. The ease is
  // applied to the mirrored time.
  if (loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1) raw = 1 - raw;
  if (apply_) apply_(start_, EaseValue(ease_, raw), raw);
}

// True when a step between start and turn does nothing but count time and write the value.
bool Tween::StepsAreQuiet() const {
  return !(hasTarget_ && !target_) && !onUpdate_ && duration_ > 0;
}

// Counts the steps before the one that ends the delay or a loop, leaving elapsed after them.
// Started, with no delay, duration 1, elapsed 0.5 and steps of 0.25, it returns 1 and leaves 0.75.
int Tween::StepsBeforeTurn(double delta, int limit, double& elapsed) const {
  // The same additions and comparisons as Advance, so the step found is the step Advance acts on.
  for (int step = 0; step < limit; ++step) {
    const double next = elapsed + delta;
    if (!started_ ? next >= delay_ - 1e-9 : next - delay_ >= duration_ - 1e-6) return step;
    elapsed = next;
  }
  return limit;
}

// The step on which something happens is included, so one quiet step before a turn gives 2. The
// answer 1 means no merging.
int Tween::StepsToEvent(double scaledDelta, double unscaledDelta, int limit) const {
  if (killed_ || !StepsAreQuiet()) return 1;
  double elapsed = elapsed_;
  const int quiet = StepsBeforeTurn(unscaled_ ? unscaledDelta : scaledDelta, limit, elapsed);
  return std::min(limit, quiet + 1);
}

// Changes nothing in the tween. The elapsed it hands back is complete only when the result is
// true.
bool Tween::QuietFor(double scaledDelta, double unscaledDelta, int steps, double& elapsed) const {
  elapsed = elapsed_;
  if (killed_) return true;  // Advance does nothing at all
  return StepsAreQuiet() &&
         StepsBeforeTurn(unscaled_ ? unscaledDelta : scaledDelta, steps, elapsed) == steps;
}

void Tween::SettleQuietSteps(double elapsed) {
  if (killed_) return;  // also when another tween's setter has just killed it
  elapsed_ = elapsed;
  // A tween still in its delay has no starting value yet, so it only keeps the time.
  if (started_) Apply(elapsed_ - delay_);
}

// ---------------------------------------------------------------- factories

Tween& Tweens::Move(GameObject* target, Vec3 to, float duration) {
  return Manager().Add(MakeTween(
      target, duration,
      [target](TweenStart& from) { from.vector = target->transform().position(); },
      [target, to](const TweenStart& from, float e, float) {
        target->transform().SetPosition(Vec3::Lerp(from.vector, to, e));
      }));
}

Tween& Tweens::MoveLocal(GameObject* target, Vec3 to, float duration) {
  return Manager().Add(MakeTween(
      target, duration,
      [target](TweenStart& from) { from.vector = target->transform().localPosition; },
      [target, to](const TweenStart& from, float e, float) {
        target->transform().localPosition = Vec3::Lerp(from.vector, to, e);
      }));
}

Tween& Tweens::Path(GameObject* target, std::vector<Vec3> waypoints, float duration,
                    PathType type) {
  // The start is taken when the tween starts; the waypoints are the caller's, kept as they came.
  struct Route {
    Vec3 start;
    std::vector<Vec3> waypoints;
    std::vector<float> lengths;  // cumulative, per segment end
    // The start counts as point 0, so three waypoints make four points and three segments.
    const Vec3& operator[](size_t i) const { return i == 0 ? start : waypoints[i - 1]; }
    size_t size() const { return waypoints.size() + 1; }
  };
  auto route = Pooled<Route>();
  route->waypoints = std::move(waypoints);
  return Manager().Add(MakeTween(
      target, duration,
      [target, route](TweenStart&) {
        route->start = target->transform().position();
        route->lengths.clear();
        route->lengths.reserve(route->waypoints.size());
        float total = 0;
        for (size_t i = 1; i < route->size(); ++i) {
          total += Vec3::Distance((*route)[i - 1], (*route)[i]);
          route->lengths.push_back(total);
        }
      },
      [target, route, type](const TweenStart&, float e, float) {
        const Route& p = *route;
        if (p.size() < 2 || p.lengths.empty()) return;  // no waypoints, or not started
        const std::vector<float>& lengths = p.lengths;
        const float total = lengths.back();
        // Progress is turned into distance, so long segments take longer. With segments of 1 and 3
        // units, e = 0.5 is distance 2: a third of the way along the second. Curves are measured
        // by their straight segments too.
        const float at = e * total;
        size_t segment = 0;
        while (segment + 1 < lengths.size() && lengths[segment] < at) ++segment;
        const float start = segment == 0 ? 0 : lengths[segment - 1];
        const float span = lengths[segment] - start;
        // Two equal points make a segment of no length; taking its end avoids a division by zero.
        const float local = span > 1e-6f ? Clamp01((at - start) / span) : 1.0f;
        Vec3 position;
        if (type == PathType::CatmullRom) {
          // The first and last segments lack an outer neighbour, so their own end point is used
          // twice.
          const Vec3 p0 = segment == 0 ? p[0] : p[segment - 1];
          const Vec3 p3 = segment + 2 < p.size() ? p[segment + 2] : p[segment + 1];
          position = CatmullRom(p0, p[segment], p[segment + 1], p3, local);
        } else {
          position = Vec3::Lerp(p[segment], p[segment + 1], local);
        }
        // Lands exactly on the last waypoint, and holds there when an ease overshoots 1.
        if (e >= 1) position = p[p.size() - 1];
        target->transform().SetPosition(position);
      }));
}

Tween& Tweens::Scale(GameObject* target, Vec3 to, float duration) {
  return Manager().Add(MakeTween(
      target, duration,
      [target](TweenStart& from) { from.vector = target->transform().localScale; },
      [target, to](const TweenStart& from, float e, float) {
        target->transform().localScale = Vec3::Lerp(from.vector, to, e);
      }));
}

Tween& Tweens::PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato,
                          float elasticity) {
  const float swings = static_cast<float>(std::max(1, vibrato));
  Tween& tween = Manager().Add(MakeTween(
      target, duration,
      [target](TweenStart& from) { from.vector = target->transform().localScale; },
      [target, punch, swings, elasticity](const TweenStart& from, float, float raw) {
        // A damped swing: out by punch, back past the start by elasticity, settling at the start.
        const float decay = 1 - raw;
        // vibrato counts half swings. With 2 of them and elasticity 0.5, the scale is out by 0.75
        // of punch at raw 0.25 and back by 0.125 of it at 0.75.
        float wave = std::sin(raw * swings * kPi);
        if (wave < 0) wave *= Clamp01(elasticity);
        target->transform().localScale =
            raw >= 1 ? from.vector : from.vector + punch * (wave * decay);
      }));
  // The swing is worked out from raw time, so an ease set later does not change its shape.
  return tween.SetEase(Ease::Linear);
}

Tween& Tweens::Rotate(GameObject* target, float degrees, float duration) {
  return Manager().Add(MakeTween(
      target, duration,
      [target](TweenStart& from) { from.angle = target->transform().localRotation; },
      [target, degrees](const TweenStart& from, float e, float) {
        // The angles are blended as plain numbers: from 350 to 10 the turn goes down through 180,
        // not the short way.
        target->transform().localRotation = Lerp(from.angle, degrees, e);
      }));
}

Tween& Tweens::ShakeRotation(GameObject* target, float duration, float strength, int vibrato) {
  // The phase comes from the game's random service, so shakes replay exactly.
  const float phase = Random::Range(0.0f, 2 * kPi);
  const float swings = static_cast<float>(std::max(1, vibrato));
  Tween& tween = Manager().Add(MakeTween(
      target, duration,
      [target](TweenStart& from) { from.angle = target->transform().localRotation; },
      [target, strength, swings, phase](const TweenStart& from, float, float raw) {
        // The last factor fades the shake in over the first eighth, as a random phase would make
        // it jump at once. At raw 1/16 a strength of 10 swings at most 4.6875.
        const float angle = strength * (1 - raw) * std::sin(raw * swings * 2 * kPi + phase) *
                            std::min(1.0f, raw * 8);
        target->transform().localRotation = raw >= 1 ? from.angle : from.angle + angle;
      }));
  return tween.SetEase(Ease::Linear);
}

Tween& Tweens::Float(GameObject* owner, InplaceFunction<float()> get,
                     InplaceFunction<void(float)> set, float end, float duration) {
  struct Accessors {
    InplaceFunction<float()> get;
    InplaceFunction<void(float)> set;
    float from = 0;
  };
  // Both callbacks share this block: begin stores the value from get, and apply blends from it.
  auto value = Pooled<Accessors>();
  value->get = std::move(get);
  value->set = std::move(set);
  return Manager().Add(MakeTween(
      owner, duration, [value](TweenStart&) { value->from = value->get(); },
      [value, end](const TweenStart&, float e, float) { value->set(Lerp(value->from, end, e)); }));
}

// With no begin or apply it only passes time; an owner destroyed meanwhile ends it without its
// completion callback.
Tween& Tweens::Delay(GameObject* owner, float seconds) {
  Tween& tween = Manager().Add(MakeTween(owner, seconds, nullptr, nullptr));
  return tween.SetEase(Ease::Linear);
}

int Tweens::Kill(std::string_view id, bool complete) {
  return Manager().Kill(id, complete);
}
int Tweens::Kill(GameObject* target, bool complete) {
  return Manager().Kill(target, complete);
}
bool Tweens::IsTweening(std::string_view id) {
  return Manager().IsTweening(id);
}
TweenHandle Tweens::HandleOf(const Tween& tween) {
  return Manager().HandleOf(tween);
}

// ---------------------------------------------------------------- manager

Tween& TweenManager::Add(std::shared_ptr<Tween> tween) {
  tweens_.push_back(std::move(tween));
  // The list holds pointers, so the reference survives the list growing, but not the tween's
  // removal after it ends; keep a handle for longer use.
  return *tweens_.back();
}

void TweenManager::Update(double scaledDelta, double unscaledDelta, int steps) {
  // Tweens added by callbacks during this pass start advancing next frame.
  const size_t count = tweens_.size();
  // Merged steps first, the one before the last applied: what a tween's start or a callback on
  // the last step sees of the others is what it saw frame by frame.
  // Nothing leaves the list before the pass ends (Clear waits for it), so the tweens are walked
  // without holding a reference each: counting one is an atomic add and subtract per tween.
  updating_ = true;
  // For 5 steps, 4 are merged and the fifth runs below. A false result has changed no tween, so
  // the same 4 can be done one by one.
  if (steps > 1 && !AdvanceQuietly(scaledDelta, unscaledDelta, steps - 1, count)) {
    for (int step = 1; step < steps; ++step) {
      for (size_t i = 0; i < count; ++i) {
        tweens_[i]->Advance(scaledDelta, unscaledDelta, step == steps - 1);
      }
    }
  }
  // Walked by index, as a callback may add a tween and move the list's storage.
  for (size_t i = 0; i < count; ++i) tweens_[i]->Advance(scaledDelta, unscaledDelta);
  updating_ = false;
  std::erase_if(tweens_, [](const auto& tween) { return !tween->active(); });
}

bool TweenManager::AdvanceQuietly(double scaledDelta, double unscaledDelta, int steps,
                                  size_t count) {
  // When no tween does more than count time in these steps, each adds up its own steps in one go
  // (the same additions, so the same bits) and applies only the last, as step by step would.
  quietElapsed_.resize(count);
  // All tweens are asked before any is changed, because one that is not quiet sends the whole list
  // back to single steps.
  for (size_t i = 0; i < count; ++i) {
    if (!tweens_[i]->QuietFor(scaledDelta, unscaledDelta, steps, quietElapsed_[i])) return false;
  }
  for (size_t i = 0; i < count; ++i) tweens_[i]->SettleQuietSteps(quietElapsed_[i]);
  return true;
}

void TweenManager::Clear() {
  if (!updating_) {
    tweens_.clear();
    return;
  }
  // The pass is still walking the list by index, so the tweens are only killed here and leave when
  // it ends.
  for (const auto& tween : tweens_) tween->Kill();
}

int TweenManager::StepsToEvent(double scaledDelta, double unscaledDelta, int limit) const {
  for (const auto& tween : tweens_) {
    // The limit shrinks on the way, so later tweens look no further than the earliest event found.
    // With no tweens it is returned as given.
    limit = std::min(limit, tween->StepsToEvent(scaledDelta, unscaledDelta, limit));
    if (limit <= 1) break;
  }
  return limit;
}

// Counts the tweens it ends; those already over but still in the list are passed by.
template <typename Matches>
int TweenManager::KillWhere(bool complete, Matches&& matches) {
  // The tweens there now: ones a completion callback adds are not looked at, and nothing leaves
  // the list outside Update, so indexes stay valid.
  int killed = 0;
  const size_t count = tweens_.size();
  // The second bound covers a completion callback that calls Clear, which empties the list at once
  // outside Update.
  for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
    if (!tweens_[i]->active() || !matches(*tweens_[i])) continue;
    const std::shared_ptr<Tween> tween = tweens_[i];  // alive through its callbacks
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return KillWhere(complete, [id](const Tween& tween) { return tween.id() == id; });
}

int TweenManager::Kill(GameObject* target, bool complete) {
  // Tweens without a target would match null, so null kills none.
  if (!target) return 0;
  return KillWhere(complete, [target](const Tween& tween) { return tween.target() == target; });
}

// A tween still waiting out its delay counts too.
bool TweenManager::IsTweening(std::string_view id) const {
  for (const auto& tween : tweens_) {
    if (tween->active() && tween->id() == id) return true;
  }
  return false;
}

// Finds the manager's own shared pointer by address, as a plain reference cannot give one; a tween
// no longer listed gets an empty handle.
TweenHandle TweenManager::HandleOf(const Tween& tween) const {
  for (const auto& t : tweens_) {
    if (t.get() == &tween) return t;
  }
  return {};
}

}  // namespace platform
