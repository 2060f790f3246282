/*
 * Loads every sound cue once and plays them on a single audio source, through one of two paths.
 * Plain cues go straight to PlaySingleSound, which checks presentation, the sound setting and the
 * clip. Guarded cues pass through PlayGuarded first, which raises a flag belonging to that cue and
 * starts a sequence that lowers it after the delay. Awake must have won the single-instance claim
 * before anything can be heard, since it fills both the source and the clips.
 */
#include "board/audio_manager.h"

#include "board/configure.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/single_instance.h"

// The slot is claimed in Awake and given up in OnDestroy, so callers must allow for null before
// the first manager exists.
AudioManager* AudioManager::instance() {
  return platform::SingleInstance<AudioManager>::Get();
}

// The name is joined on unchanged, with no extension and no check.
std::string AudioManager::ClipPath(const std::string& clipName) {
  return "Sounds/" + clipName;
}

void AudioManager::Awake() {
  // The claim comes before any loading: a refused copy leaves here with its source and clips
  // unset, and does no work for an object about to go.
  if (!platform::SingleInstance<AudioManager>::Claim(this, /*keepAcrossScenes=*/true)) return;
  // A source already on the object is reused, so one configured beforehand keeps its settings;
  // otherwise a new one is added.
  auto* source = GetComponent<platform::AudioSource>();
  efxSource = source ? source : gameObject()->AddComponent<platform::AudioSource>();
  // Each clip name doubles as the file name, so its spelling and capitals must match the asset, as
  // with "exellent" below. Loading here keeps the cue methods free of file access.
  swap = platform::AudioClip::Load(ClipPath("swap"));
  swapBack = platform::AudioClip::Load(ClipPath("swapBack"));
  cookieCrush = platform::AudioClip::Load(ClipPath("cookieCrush"));
  bomb = platform::AudioClip::Load(ClipPath("bomb"));
  bombExplode = platform::AudioClip::Load(ClipPath("bombExplode"));
  colRowBreaker = platform::AudioClip::Load(ClipPath("colRowBreaker"));
  colRowBreakerExplode = platform::AudioClip::Load(ClipPath("colRowBreakerExplode"));
  rainbow = platform::AudioClip::Load(ClipPath("rainbow"));
  rainbowExplode = platform::AudioClip::Load(ClipPath("rainbowExplode"));
  drop = platform::AudioClip::Load(ClipPath("drop"));
  coinPay = platform::AudioClip::Load(ClipPath("coinPay"));
  coinAdd = platform::AudioClip::Load(ClipPath("coinAdd"));
  UIPopupLevelSkipped = platform::AudioClip::Load(ClipPath("UIPopupLevelSkipped"));
  waffleExplode = platform::AudioClip::Load(ClipPath("waffleExplode"));
  collectTarget = platform::AudioClip::Load(ClipPath("collectTarget"));
  cageExplode = platform::AudioClip::Load(ClipPath("cageExplode"));
  gingerbreadExplode = platform::AudioClip::Load(ClipPath("gingerbreadExplode"));
  gingerbread = platform::AudioClip::Load(ClipPath("gingerbread"));
  marshmallowExplode = platform::AudioClip::Load(ClipPath("marshmallowExplode"));
  collectibleExplode = platform::AudioClip::Load(ClipPath("collectibleExplode"));
  chocolateExplode = platform::AudioClip::Load(ClipPath("chocolateExplode"));
  rockCandyExplode = platform::AudioClip::Load(ClipPath("rockCandyExplode"));
  amazing = platform::AudioClip::Load(ClipPath("amazing"));
  exellent = platform::AudioClip::Load(ClipPath("exellent"));
  great = platform::AudioClip::Load(ClipPath("great"));
  star1 = platform::AudioClip::Load(ClipPath("star1"));
  star2 = platform::AudioClip::Load(ClipPath("star2"));
  star3 = platform::AudioClip::Load(ClipPath("star3"));
  buttonClick = platform::AudioClip::Load(ClipPath("buttonClick"));
  UIPopupTarget = platform::AudioClip::Load(ClipPath("UIPopupTarget"));
  UIPopupCompleted = platform::AudioClip::Load(ClipPath("UIPopupCompleted"));
  UIPopupWin = platform::AudioClip::Load(ClipPath("UIPopupWin"));
  UIPopupLose = platform::AudioClip::Load(ClipPath("UIPopupLose"));
  UIPopupNoMatches = platform::AudioClip::Load(ClipPath("UIPopupNoMatches"));
  singleBooster = platform::AudioClip::Load(ClipPath("singleBooster"));
  rowBooster = platform::AudioClip::Load(ClipPath("rowBooster"));
  columnBooster = platform::AudioClip::Load(ClipPath("columnBooster"));
  rainbowBooster = platform::AudioClip::Load(ClipPath("rainbowBooster"));
  ovenBooster = platform::AudioClip::Load(ClipPath("ovenBooster"));
}

// A copy refused in Awake also ends here, so the release says which object is leaving.
void AudioManager::OnDestroy() {
  platform::SingleInstance<AudioManager>::Release(this);
}

// The setting is read on each call, so switching sound off silences the very next cue; any value
// other than 1 counts as off. An invalid clip or a lost source makes the call do nothing.
void AudioManager::PlaySingleSound(const platform::AudioClip& clip) {
  if (!Configure::ShowsPresentation()) return;
  if (platform::EnginePrefs::GetInt("sound_on") != 1) return;
  if (!clip.valid() || !efxSource) return;
  efxSource->PlayOneShot(clip, 1);
}

// The guard is a pointer to member, so one routine serves every flag. With a delay of 0.3, calls
// at 0.0, 0.1 and 0.2 seconds give one sound: the later two are dropped, neither queued nor
// extending the block. A call at 0.4 plays again.
void AudioManager::PlayGuarded(bool AudioManager::*guard, const platform::AudioClip& clip) {
  // Without presentation no cue plays, so there is nothing to guard (and no wait to run).
  if (!Configure::ShowsPresentation()) return;
  if (this->*guard) return;
  // Raised before the sound check inside PlaySingleSound, so the block runs its course even when
  // the cue is muted.
  this->*guard = true;
  PlaySingleSound(clip);
  StartSequence(ReleaseGuard(guard));
}

// The delay is read when the sequence reaches its wait, so changing it affects later guards, not
// one already waiting. Nothing else in this class lowers the flag: if the sequence were stopped
// early, that cue would stay blocked.
platform::Sequence AudioManager::ReleaseGuard(bool AudioManager::*guard) {
  co_await platform::Wait(delay);
  this->*guard = false;
}

// Swap cues have no guard, so a swap and its quick undo are both heard.
void AudioManager::SwapAudio() {
  PlaySingleSound(swap);
}
void AudioManager::SwapBackAudio() {
  PlaySingleSound(swapBack);
}
// Many cookies can be crushed at the same moment; the guard reduces them to one sound.
void AudioManager::CookieCrushAudio() {
  PlayGuarded(&AudioManager::playingCookieCrush, cookieCrush);
}
void AudioManager::BombBreakerAudio() {
  PlayGuarded(&AudioManager::playingBomb, bomb);
}
// This flag is separate from the one for the bomb cue above, so neither sound can hold back the
// other.
void AudioManager::BombExplodeAudio() {
  PlayGuarded(&AudioManager::playingBombExplode, bombExplode);
}
void AudioManager::ColRowBreakerAudio() {
  PlayGuarded(&AudioManager::playingColRowBreaker, colRowBreaker);
}
void AudioManager::ColRowBreakerExplodeAudio() {
  PlayGuarded(&AudioManager::playingColRowBreakerExplode, colRowBreakerExplode);
}
void AudioManager::RainbowAudio() {
  PlayGuarded(&AudioManager::playingRainbow, rainbow);
}
void AudioManager::RainbowExplodeAudio() {
  PlayGuarded(&AudioManager::playingRainbowExplode, rainbowExplode);
}
// If nine pieces land together, the first call plays and the other eight return at the guard.
void AudioManager::DropAudio() {
  PlayGuarded(&AudioManager::playingDrop, drop);
}
void AudioManager::WaffleExplodeAudio() {
  PlayGuarded(&AudioManager::playingWaffleExplode, waffleExplode);
}
// Unguarded, so pieces collected in quick succession are each heard.
void AudioManager::CollectTargetAudio() {
  PlaySingleSound(collectTarget);
}
void AudioManager::CageExplodeAudio() {
  PlayGuarded(&AudioManager::playingCageExplode, cageExplode);
}
// Unlike the cage and waffle explosions, this cue has no flag, and repeated calls within the delay
// all play.
void AudioManager::GingerbreadExplodeAudio() {
  PlaySingleSound(gingerbreadExplode);
}
void AudioManager::GingerbreadAudio() {
  PlaySingleSound(gingerbread);
}
void AudioManager::MarshmallowExplodeAudio() {
  PlayGuarded(&AudioManager::playingMarshmallowExplode, marshmallowExplode);
}
void AudioManager::ChocolateExplodeAudio() {
  PlayGuarded(&AudioManager::playingChocolateExplode, chocolateExplode);
}
void AudioManager::CollectibleExplodeAudio() {
  PlaySingleSound(collectibleExplode);
}
// The last guarded cue; the methods below all play directly, so their callers decide how often
// they sound.
void AudioManager::RockCandyExplodeAudio() {
  PlayGuarded(&AudioManager::playingRockCandyExplode, rockCandyExplode);
}
void AudioManager::ButtonClickAudio() {
  PlaySingleSound(buttonClick);
}
void AudioManager::PopupTargetAudio() {
  PlaySingleSound(UIPopupTarget);
}
void AudioManager::PopupCompletedAudio() {
  PlaySingleSound(UIPopupCompleted);
}
void AudioManager::PopupWinAudio() {
  PlaySingleSound(UIPopupWin);
}
void AudioManager::PopupLoseAudio() {
  PlaySingleSound(UIPopupLose);
}
void AudioManager::CoinPayAudio() {
  PlaySingleSound(coinPay);
}
void AudioManager::CoinAddAudio() {
  PlaySingleSound(coinAdd);
}
void AudioManager::PopupLevelSkippedAudio() {
  PlaySingleSound(UIPopupLevelSkipped);
}
void AudioManager::PopupNoMatchesAudio() {
  PlaySingleSound(UIPopupNoMatches);
}
// The booster cues share no flag with the explosion cues, so a booster's own sound is not blocked
// by the blasts around it.
void AudioManager::SingleBoosterAudio() {
  PlaySingleSound(singleBooster);
}
void AudioManager::RowBoosterAudio() {
  PlaySingleSound(rowBooster);
}
void AudioManager::ColumnBoosterAudio() {
  PlaySingleSound(columnBooster);
}
void AudioManager::RainbowBoosterAudio() {
  PlaySingleSound(rainbowBooster);
}
void AudioManager::OvenBoosterAudio() {
  PlaySingleSound(ovenBooster);
}
void AudioManager::amazingAudio() {
  PlaySingleSound(amazing);
}
void AudioManager::exellentAudio() {
  PlaySingleSound(exellent);
}
void AudioManager::greatAudio() {
  PlaySingleSound(great);
}
// Each star has its own clip and no guard, so three stars awarded less than 0.3 seconds apart
// still give three sounds.
void AudioManager::Star1Audio() {
  PlaySingleSound(star1);
}
void AudioManager::Star2Audio() {
  PlaySingleSound(star2);
}
void AudioManager::Star3Audio() {
  PlaySingleSound(star3);
}
