#include "platform/sdl/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kReleaseSeconds = 0.25f;
}

MixLimiter::MixLimiter(int sampleRate)
    : release_(1.0f -
               std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::Process(float* samples, size_t frames, int channels) {
  const auto width = static_cast<size_t>(std::max(1, channels));
  for (size_t frame = 0; frame < frames; ++frame) {
    float* first = samples + frame * width;
    float peak = 0;
    for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(first[c]));
    const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Down at once (the frame itself must fit), back up gently (no pumping on every beat).
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
    for (size_t c = 0; c < width; ++c) first[c] *= gain_;
  }
}

}  // namespace platform
