#pragma once
// The one seeded random service. Same seed, same draws, on every platform: the generator and the
// range reductions are our own (std distributions differ between standard libraries).

#include <cstdint>

namespace platform {

class RandomService {
 public:
  explicit RandomService(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  uint64_t Next();
  // Uniform over [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform over [min, max); min when max <= min.
  float Range(float min, float max);
  // Uniform over [0, 1).
  float Value();

 private:
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

// Static access to the current app's random service (a process-wide one when no app runs).
class Random {
 public:
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static void InitState(uint64_t seed);
  static RandomService& Service();
};

}  // namespace platform
