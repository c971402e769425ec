#include "projection/vector_math.h"

#include <atomic>
#include <cmath>

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(PELMAR_NO_VECTOR_MATH)
#define PELMAR_VECTOR_MATH 1
#include <immintrin.h>

// The C library's AVX2 variants (x86-64 vector function ABI: 'd' = AVX2, 4 lanes). Only
// functions compiled for AVX2 below call them.
extern "C" {
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
__m256d _ZGVdN4v_tan(__m256d);
__m256d _ZGVdN4v_log(__m256d);
__m256d _ZGVdN4vv_pow(__m256d, __m256d);
}
#endif

namespace projection::vmath {

#ifdef PELMAR_VECTOR_MATH
namespace {

bool Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

std::atomic<bool>& Switch() {
  static std::atomic<bool> on{Supported()};
  return on;
}

// A lane value every function here takes without trouble, for the unused lanes of the tail.
constexpr double kPad = 0.5;

// One loop per function: the lanes four at a time, the tail through a padded vector.
#define PELMAR_VECTOR_LOOP(name, call)                                                        \
  __attribute__((target("avx2,fma"))) void name(std::int32_t n, const double* x, double* out, \
                                                 double y) {                                  \
    [[maybe_unused]] const __m256d power = _mm256_set1_pd(y);                                 \
    std::int32_t i = 0;                                                                       \
    for (; i + 4 <= n; i += 4) {                                                              \
      const __m256d v = _mm256_loadu_pd(x + i);                                               \
      _mm256_storeu_pd(out + i, call);                                                        \
    }                                                                                         \
    if (i < n) {                                                                              \
      alignas(32) double lanes[4] = {kPad, kPad, kPad, kPad};                                 \
      for (std::int32_t j = 0; i + j < n; ++j) lanes[j] = x[i + j];                           \
      const __m256d v = _mm256_load_pd(lanes);                                                \
      _mm256_store_pd(lanes, call);                                                           \
      for (std::int32_t j = 0; i + j < n; ++j) out[i + j] = lanes[j];                         \
    }                                                                                         \
  }

PELMAR_VECTOR_LOOP(SinAvx2, _ZGVdN4v_sin(v))
PELMAR_VECTOR_LOOP(CosAvx2, _ZGVdN4v_cos(v))
PELMAR_VECTOR_LOOP(TanAvx2, _ZGVdN4v_tan(v))
PELMAR_VECTOR_LOOP(LogAvx2, _ZGVdN4v_log(v))
PELMAR_VECTOR_LOOP(PowAvx2, _ZGVdN4vv_pow(v, power))
#undef PELMAR_VECTOR_LOOP

// Two calls: the library's vector sincos takes a vector of result pointers per lane, which
// costs more than a second pass.
void SinCosAvx2(std::int32_t n, const double* x, double* s, double* c) {
  SinAvx2(n, x, s, 0.0);
  CosAvx2(n, x, c, 0.0);
}

}  // namespace

bool Enabled() { return Switch().load(std::memory_order_relaxed); }
void SetEnabled(bool enabled) { Switch().store(enabled && Supported(), std::memory_order_relaxed); }

void Sin(std::int32_t n, const double* x, double* out) { SinAvx2(n, x, out, 0.0); }
void Cos(std::int32_t n, const double* x, double* out) { CosAvx2(n, x, out, 0.0); }
void Tan(std::int32_t n, const double* x, double* out) { TanAvx2(n, x, out, 0.0); }
void Log(std::int32_t n, const double* x, double* out) { LogAvx2(n, x, out, 0.0); }
void Pow(std::int32_t n, const double* x, double y, double* out) { PowAvx2(n, x, out, y); }
void SinCos(std::int32_t n, const double* x, double* s, double* c) { SinCosAvx2(n, x, s, c); }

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
void SinCos(std::int32_t n, const double* x, double* s, double* c) {
  for (std::int32_t i = 0; i < n; ++i) s[i] = std::sin(x[i]), c[i] = std::cos(x[i]);
}

#endif

}  // namespace projection::vmath
