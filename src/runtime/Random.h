// Random: the app's one source of random numbers, uniform in [0, 1) like the classic
// Math.random(). Seeded from the clock, or fixed from the command line so that scenario tests
// replay the same game.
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
