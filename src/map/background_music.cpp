/*
 * Keeps one looping source on the music last asked for. Update notices a change of the active
 * scene and passes that scene's path to PlayClip, which notes the path before it looks for the
 * source, so Awake can start music requested earlier. The fades run as sequences that only move
 * the source's volume.
 */
#include "map/background_music.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "platform/scene_manager.h"
#include "platform/single_instance.h"

BackgroundMusic* BackgroundMusic::Instance() {
  return platform::SingleInstance<BackgroundMusic>::Get();
}

void BackgroundMusic::Awake() {
  if (!platform::SingleInstance<BackgroundMusic>::Claim(this, /*keepAcrossScenes=*/true)) return;
  auto* source = GetComponent<platform::AudioSource>();
  if (!source) source = gameObject()->AddComponent<platform::AudioSource>();
  source->loop = true;
  source->SetVolume(platform::EnginePrefs::GetInt("music_on", 1) == 1 ? 1.0f : 0.0f);
  m_audioSource = source;
  if (!wanted_.empty()) PlayClip(wanted_);
}

void BackgroundMusic::Update() {
  const std::string scene = platform::SceneManager::ActiveScene();
  if (scene == scene_) return;
  scene_ = scene;
  if (auto found = sceneMusic.find(scene); found != sceneMusic.end()) PlayClip(found->second);
}

void BackgroundMusic::OnDestroy() {
  platform::SingleInstance<BackgroundMusic>::Release(this);
}

void BackgroundMusic::PlayClip(const std::string& path) {
  wanted_ = path;
  auto* source = m_audioSource.get();
  if (!source) return;  // played once the player awakes
  // Music that is already playing goes on from where it is instead of starting over.
  if (source->clip.path == path && source->isPlaying()) return;
  source->clip = platform::AudioClip::Load(path);
  source->loop = true;
  source->Play();
}

void BackgroundMusic::FadeIn() {
  if (platform::EnginePrefs::GetInt("music_on", 0) == 1) StartSequence(FadeAudio(1.0f, Fade::In));
}

void BackgroundMusic::FadeOut() {
  if (platform::EnginePrefs::GetInt("music_on", 0) == 1) StartSequence(FadeAudio(1.0f, Fade::Out));
}

platform::Sequence BackgroundMusic::FadeAudio(float time, Fade fadeType) {
  const float start = fadeType == Fade::In ? 0.0f : 1.0f;
  const float end = fadeType == Fade::In ? 1.0f : 0.0f;
  // With time 1 the rate is 1, so a fade out whose first frame lasts 0.25 s sets the volume to 1 -
  // 0.25 = 0.75. The last step may carry i past 1; the clamp below then gives exactly the end
  // volume.
  const float rate = time > 0 ? 1.0f / time : 1e6f;
  float i = 0;
  while (i <= 1) {
    i += rate * platform::Time::deltaTime();
    if (auto* source = m_audioSource.get())
      source->SetVolume(start + (end - start) * std::min(i, 1.0f));
    co_await platform::Wait(rate * platform::Time::deltaTime());
  }
}
