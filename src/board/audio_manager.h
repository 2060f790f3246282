#pragma once
// AudioManager: the single sound-cue player of every screen. It lives across scene loads; a later
// copy destroys its object. Cues play once on efxSource, only while the stored "sound_on" is 1.
// A guarded cue is blocked for `delay` seconds after it played (sound on or off), so a cascade of
// explosions does not pile up the same sound. Sounds are presentation: without it (the
// auto-player) no cue plays and no guard is set.
//
// Clip files: assets/Sounds/<clip name>.wav (resource path "Sounds/<clip name>"). A missing file
// plays nothing.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

class AudioManager : public platform::Component {
 public:
  static AudioManager* instance();
  // The resource path of a clip name ("swap" -> "Sounds/swap").
  static std::string ClipPath(const std::string& clipName);

  platform::Ref<platform::AudioSource> efxSource;  // every cue plays on it
  platform::AudioClip swap;
  platform::AudioClip swapBack;
  platform::AudioClip cookieCrush;
  platform::AudioClip bomb;
  platform::AudioClip bombExplode;
  platform::AudioClip colRowBreaker;
  platform::AudioClip colRowBreakerExplode;
  platform::AudioClip rainbow;
  platform::AudioClip rainbowExplode;
  platform::AudioClip drop;
  platform::AudioClip coinPay;
  platform::AudioClip coinAdd;
  platform::AudioClip UIPopupLevelSkipped;
  platform::AudioClip waffleExplode;
  platform::AudioClip collectTarget;
  platform::AudioClip cageExplode;
  platform::AudioClip gingerbreadExplode;
  platform::AudioClip gingerbread;
  platform::AudioClip marshmallowExplode;
  platform::AudioClip collectibleExplode;
  platform::AudioClip chocolateExplode;
  platform::AudioClip rockCandyExplode;
  platform::AudioClip amazing;
  platform::AudioClip exellent;
  platform::AudioClip great;
  platform::AudioClip star1;
  platform::AudioClip star2;
  platform::AudioClip star3;
  platform::AudioClip buttonClick;
  platform::AudioClip UIPopupTarget;
  platform::AudioClip UIPopupCompleted;
  platform::AudioClip UIPopupWin;
  platform::AudioClip UIPopupLose;
  platform::AudioClip UIPopupNoMatches;
  platform::AudioClip singleBooster;
  platform::AudioClip rowBooster;
  platform::AudioClip columnBooster;
  platform::AudioClip rainbowBooster;
  platform::AudioClip ovenBooster;

  // Repeat guards.
  bool playingCookieCrush = false;
  bool playingBomb = false;
  bool playingBombExplode = false;
  bool playingColRowBreaker = false;
  bool playingColRowBreakerExplode = false;
  bool playingRainbow = false;
  bool playingRainbowExplode = false;
  bool playingDrop = false;
  bool playingWaffleExplode = false;
  bool playingCageExplode = false;
  bool playingMarshmallowExplode = false;
  bool playingChocolateExplode = false;
  bool playingRockCandyExplode = false;
  float delay = 0.3f;  // seconds a guarded cue stays blocked

  // Plays the clip once when sound is on.
  void PlaySingleSound(const platform::AudioClip& clip);

  // Cues.
  void SwapAudio();
  void SwapBackAudio();
  void CookieCrushAudio();
  void BombBreakerAudio();
  void BombExplodeAudio();
  void ColRowBreakerAudio();
  void ColRowBreakerExplodeAudio();
  void RainbowAudio();
  void RainbowExplodeAudio();
  void DropAudio();
  void WaffleExplodeAudio();
  void CollectTargetAudio();
  void CageExplodeAudio();
  void GingerbreadExplodeAudio();
  void GingerbreadAudio();
  void MarshmallowExplodeAudio();
  void ChocolateExplodeAudio();
  void CollectibleExplodeAudio();
  void RockCandyExplodeAudio();
  void ButtonClickAudio();
  void PopupTargetAudio();
  void PopupCompletedAudio();
  void PopupWinAudio();
  void PopupLoseAudio();
  void CoinPayAudio();
  void CoinAddAudio();
  void PopupLevelSkippedAudio();
  void PopupNoMatchesAudio();
  void SingleBoosterAudio();
  void RowBoosterAudio();
  void ColumnBoosterAudio();
  void RainbowBoosterAudio();
  void OvenBoosterAudio();
  void amazingAudio();
  void exellentAudio();
  void greatAudio();
  void Star1Audio();
  void Star2Audio();
  void Star3Audio();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayGuarded(bool AudioManager::*guard, const platform::AudioClip& clip);
  platform::Sequence ReleaseGuard(bool AudioManager::*guard);
};
