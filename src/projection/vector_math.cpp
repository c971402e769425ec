#include "projection/vector_math.h"

#include <atomic>
#include <cmath>

namespace projection::vmath {

#ifdef PELMAR_VECTOR_MATH_AVX2
// vector_math_avx2.cpp; `y` is the power for Pow and unused by the others.
namespace avx2 {
void Sin(std::int32_t n, const double* x, double* out, double y);
void Cos(std::int32_t n, const double* x, double* out, double y);
void Tan(std::int32_t n, const double* x, double* out, double y);
void Log(std::int32_t n, const double* x, double* out, double y);
void Pow(std::int32_t n, const double* x, double* out, double y);
}  // namespace avx2

namespace {

bool Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

std::atomic<bool>& Switch() {
  static std::atomic<bool> on{Supported()};
  return on;
}

}  // namespace

bool Enabled() { return Switch().load(std::memory_order_relaxed); }
void SetEnabled(bool enabled) { Switch().store(enabled && Supported(), std::memory_order_relaxed); }

void Sin(std::int32_t n, const double* x, double* out) { avx2::Sin(n, x, out, 0.0); }
void Cos(std::int32_t n, const double* x, double* out) { avx2::Cos(n, x, out, 0.0); }
void Tan(std::int32_t n, const double* x, double* out) { avx2::Tan(n, x, out, 0.0); }
void Log(std::int32_t n, const double* x, double* out) { avx2::Log(n, x, out, 0.0); }
void Pow(std::int32_t n, const double* x, double y, double* out) { avx2::Pow(n, x, out, y); }

#else  // no vector variants: the kernels never take the fast path

bool Enabled() { return false; }
void SetEnabled(bool) {}

void Sin(std::int32_t n, const double* x, double* out) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = std::sin(x[i]);
}
void Cos(std::int32_t n, const double* x, double* out) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = std::cos(x[i]);
}
void Tan(std::int32_t n, const double* x, double* out) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = std::tan(x[i]);
}
void Log(std::int32_t n, const double* x, double* out) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = std::log(x[i]);
}
void Pow(std::int32_t n, const double* x, double y, double* out) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = std::pow(x[i], y);
}

#endif

// Two calls: the library's vector sincos takes a vector of result pointers per lane, which
// measured far slower than a second pass.
void SinCos(std::int32_t n, const double* x, double* s, double* c) {
  Sin(n, x, s);
  Cos(n, x, c);
}

}  // namespace projection::vmath
