#pragma once
// PauseMusic: holds the music still while a full-screen advert plays. It sits on the object of the
// music's sound source and follows "AdvertisementManager.PauseMusic" / "...UnpauseMusic" while
// enabled; both do nothing without a sound source.

#include "framework/core/message_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"

namespace Orvex {

class PauseMusic : public platform::Component {
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pause(Message& message);
  void Unpause(Message& message);
  platform::Ref<platform::AudioSource> audioSource_;
};

}  // namespace Orvex
