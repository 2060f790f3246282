#pragma once
// The preference keys of the sound and the music switch (int 0/1, 1 at first start). They belong
// to the framework's sound manager; the game's EngineKeys name the same keys.

namespace Orvex::SoundKeys {

inline constexpr const char* kSound = "sound_on";
inline constexpr const char* kMusic = "music_on";

}  // namespace Orvex::SoundKeys
