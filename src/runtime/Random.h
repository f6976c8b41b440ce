// Random: the app's one source of random numbers, uniform in [0, 1). The engine is seeded from
// std::random_device at its first use, unless `seed` fixed it first (the command line's --seed, so
// that scenario tests replay the same game); the controller also draws and drops a number of
// values that depends on the time of its start.
#pragma once

#include <cstdint>
#include <random>

class Random {
 public:
  static double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }
  static void seed(std::uint64_t s) { engine().seed(s); }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
  }
};
