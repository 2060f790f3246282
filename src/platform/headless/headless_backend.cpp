/*
 * Stands in for speaker, clock and input devices. Sounds are logged instead of played, and a voice
 * number is the entry's place in that log counted from 1, which is how the later audio calls find
 * it again. Frame time is one fixed step unless a longer one was set, and each poll applies at
 * most one queued event.
 */
#include "platform/headless/headless_backend.h"

#include <ctime>

namespace platform {

int RecordingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  const int voice = static_cast<int>(plays_.size()) + 1;
  plays_.push_back(
      {App::HasCurrent() ? App::Current().clock().time : 0, clip.path, volume, loop, voice});
  // Kept in step with plays_, as IsPlaying reads both at the same index.
  lengths_.push_back(clip.length);
  return voice;
}

void RecordingAudioDevice::Stop(int voice) {
  if (voice >= 1 && voice <= static_cast<int>(plays_.size())) plays_[voice - 1].stopped = true;
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
  if (voice >= 1 && voice <= static_cast<int>(plays_.size())) plays_[voice - 1].volume = volume;
}

void RecordingAudioDevice::SetVoicePaused(int voice, bool paused) {
  if (voice >= 1 && voice <= static_cast<int>(plays_.size())) plays_[voice - 1].paused = paused;
}

// Judged by game time: a 2 second clip played at 10 counts as playing until 12, a looping one
// until it is stopped.
bool RecordingAudioDevice::IsPlaying(int voice) const {
  if (voice < 1 || voice > static_cast<int>(plays_.size())) return false;
  const SoundPlay& play = plays_[voice - 1];
  if (play.stopped) return false;
  if (play.loop) return true;
  const double now = App::HasCurrent() ? App::Current().clock().time : 0;
  return now - play.time < lengths_[voice - 1];
}

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height) {
  // A fixed wall clock start keeps date-based features repeatable: 2026-01-01 09:00 UTC.
  std::tm start{};
  start.tm_year = 126;
  start.tm_mon = 0;
  start.tm_mday = 1;
  start.tm_hour = 9;
  // timegm reads the fields as UTC, so the machine's time zone does not shift the start.
  wallStart_ = std::chrono::system_clock::from_time_t(timegm(&start));
}

double HeadlessBackend::NextFrameDelta() {
  // A longer delta serves one frame: after SetNextSteps(3) this returns 3/60 once, then 1/60
  // again.
  if (nextDelta_ > 0) {
    const double delta = nextDelta_;
    nextDelta_ = 0;
    return delta;
  }
  return kFrameStep;
}

void HeadlessBackend::PollInput(App&, InputState& input) {
  if (events_.empty()) return;
  const InputEvent event = events_.front();
  events_.pop_front();
  switch (event.kind) {
    case InputEvent::Kind::Down:
      input.PointerDown(event.screen);
      break;
    case InputEvent::Kind::Move:
      input.PointerMove(event.screen);
      break;
    case InputEvent::Kind::Up:
      input.PointerUp(event.screen);
      break;
    case InputEvent::Kind::Key:
      input.KeyPressed(event.key);
      break;
    case InputEvent::Kind::Scroll:
      input.Scrolled(event.amount);
      break;
  }
}

void HeadlessBackend::Present(App& app) {
  if (presentHook_) presentHook_(app);
}

}  // namespace platform
