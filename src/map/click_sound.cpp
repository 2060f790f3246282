#include "map/click_sound.h"

#include "board/audio_manager.h"
#include "platform/app.h"
#include "platform/game_object.h"

namespace click_sound {
namespace {

AudioManager* Audio() {
  if (!platform::App::HasCurrent()) return nullptr;
  if (AudioManager* audio = AudioManager::instance()) return audio;
  // A screen shown without the game's scenes (tests, tools): the manager keeps itself.
  return platform::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
}

}  // namespace

void Play() {
  if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
}

void PlayCoinPay() {
  if (AudioManager* audio = Audio()) audio->CoinPayAudio();
}

void PlayCoinAdd() {
  if (AudioManager* audio = Audio()) audio->CoinAddAudio();
}

}  // namespace click_sound
