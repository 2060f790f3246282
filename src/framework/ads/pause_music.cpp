/*
 * Subscribes to the two music messages when enabled and unsubscribes when disabled. Awake looks up
 * the sound source once, and both handlers act through that stored reference.
 */
#include "framework/ads/pause_music.h"

#include "framework/ads/advertisement_manager.h"
#include "platform/audio.h"

namespace Orvex {

void PauseMusic::Awake() {
  audioSource_ = GetComponent<platform::AudioSource>();
}

void PauseMusic::OnEnable() {
  MessageManager::main().AddObserver(AdvertisementManager::kPauseMusic,
                                     MessageObserver::Of(this, &PauseMusic::Pause));
  MessageManager::main().AddObserver(AdvertisementManager::kUnpauseMusic,
                                     MessageObserver::Of(this, &PauseMusic::Unpause));
}

void PauseMusic::OnDisable() {
  // Removal builds the observers again, so object, method and message name have to match those in
  // OnEnable.
  MessageManager::main().RemoveObserver(AdvertisementManager::kPauseMusic,
                                        MessageObserver::Of(this, &PauseMusic::Pause));
  MessageManager::main().RemoveObserver(AdvertisementManager::kUnpauseMusic,
                                        MessageObserver::Of(this, &PauseMusic::Unpause));
}

void PauseMusic::Pause(Message&) {
  // The reference is tested at each message, as it can be null.
  if (platform::AudioSource* source = audioSource_.get()) source->Pause();
}

void PauseMusic::Unpause(Message&) {
  if (platform::AudioSource* source = audioSource_.get()) source->UnPause();
}

}  // namespace Orvex
