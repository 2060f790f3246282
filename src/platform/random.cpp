/*
 * Expands one 64-bit seed into four words of state and derives integers and floats from the draws.
 * The static calls go to the running app's generator or, without an app, to a shared fallback, so
 * which sequence advances depends on when they are made.
 */
#include "platform/random.h"

#include "platform/app.h"

namespace platform {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must be 1 to 63: a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomService::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& word : state_) word = SplitMix(x);
}

// xoshiro256**
uint64_t RandomService::Next() {
  // Taken from the state before it is stepped; the order of the updates below is part of the
  // sequence.
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int RandomService::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float RandomService::Value() {
  // The top 24 bits, as many as a float holds exactly, so the largest result stays below 1.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
}

float RandomService::Range(float min, float max) {
  if (max <= min) return min;
  float value = min + (max - min) * Value();
  return value < max ? value : min;  // rounding must not reach max
}

RandomService& Random::Service() {
  if (App::HasCurrent()) return App::Current().random();
  static RandomService fallback(0);
  return fallback;
}

int Random::Range(int min, int max) {
  return Service().Range(min, max);
}
float Random::Range(float min, float max) {
  return Service().Range(min, max);
}
float Random::value() {
  return Service().Value();
}
void Random::InitState(uint64_t seed) {
  Service().Seed(seed);
}

}  // namespace platform
