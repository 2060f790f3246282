#pragma once
// The sound cues of the map's screens, played by the game's one AudioManager (created when the
// scene has none); heard only while the sound switch ("sound_on") is on.

namespace click_sound {

// The button click.
void Play();
// Coins spent.
void PlayCoinPay();
// Coins won.
void PlayCoinAdd();

}  // namespace click_sound
