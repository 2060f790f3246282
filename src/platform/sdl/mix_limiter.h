#pragma once
// A peak limiter for the final sound mix. Many effects at once (a cascade over the music) add up
// past full scale; clamping them there is the crackle players hear. The limiter lowers the gain at
// once when the mix would pass its ceiling and lets it come back slowly, so no sample it puts out
// is above the ceiling and quiet passages are left untouched.

#include <cstddef>

namespace platform {

class MixLimiter {
 public:
  static constexpr float kCeiling = 0.89f;  // about -1 dB: room for the conversion to 16 bits

  explicit MixLimiter(int sampleRate);

  // Interleaved float samples, limited in place.
  void Process(float* samples, size_t frames, int channels);
  float gain() const { return gain_; }

 private:
  float gain_ = 1;
  float release_;  // how much of the way back to full gain each frame goes
};

}  // namespace platform
