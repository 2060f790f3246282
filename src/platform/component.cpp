/*
 * Forwards a component's requests to its object, the world and the sequence runner, and pairs
 * OnEnable with OnDisable through enableCalled_.
 */
#include "platform/component.h"

#include "platform/app.h"

namespace platform {

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

void Component::ResumeUpdates() {
  if (updates_ && inUpdaters_) return;
  if (App::HasCurrent()) App::Current().world().ResumeUpdates(this);
}

void Component::ResumeLateUpdates() {
  if (lateUpdates_ && inLateUpdaters_) return;
  if (App::HasCurrent()) App::Current().world().ResumeLateUpdates(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled && App::HasCurrent()) App::Current().world().NoteStartable();
  // Before Awake, or on an inactive object, the flag changes but no hook runs here.
  if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enableCalled_) {
    // Set before the hook, so that an OnEnable that disables its own component still gets its
    // OnDisable.
    enableCalled_ = true;
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // Like the engines this mirrors, an inactive object cannot start sequences.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
  // Noted before Start, which runs the sequence at once up to its first wait; the component's
  // destroy relies on this flag.
  startedSequences_ = true;
  App::Current().world().NoteSequenceStarted();
  return App::Current().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(const SequenceHandle& handle) {
  App::Current().sequences().Stop(handle);
}

void Component::StopAllSequences() {
  App::Current().sequences().StopOwnedBy(this);
}

}  // namespace platform
