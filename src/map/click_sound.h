#pragma once
// The button click of every map screen: the "buttonClick" cue, heard only while the sound switch
// ("sound_on") is on.

namespace click_sound {

inline constexpr const char* kClip = "Sounds/buttonClick";

void Play();

}  // namespace click_sound
