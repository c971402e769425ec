#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace test_support {

// The draws the generated worlds of tests and benchmarks are made of, from one seeded engine so
// that a seed always gives the same world.
class RandomDraws {
 public:
  explicit RandomDraws(std::uint32_t seed) : m_rng(seed) {}

  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(m_rng);
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  // `n` letters from `first` on ('A': capitals, 'a': small letters).
  std::string Letters(int n, char first = 'A') {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(first + Int(0, 25)));
    return s;
  }

 private:
  std::mt19937 m_rng;
};

}  // namespace test_support
