// Built with AVX2 code generation, and called only once the processor is known to have it.
// Nothing here but intrinsics, so no inline function of a shared header is compiled for AVX2.
#include <immintrin.h>

#include <cstdint>

// The C library's AVX2 variants (x86-64 vector function ABI: 'd' = AVX2, 4 lanes).
extern "C" {
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
__m256d _ZGVdN4v_tan(__m256d);
__m256d _ZGVdN4v_log(__m256d);
__m256d _ZGVdN4vv_pow(__m256d, __m256d);
}

namespace projection::vmath::avx2 {

namespace {
// A lane value every function here takes without trouble, for the unused lanes of the tail.
constexpr double kPad = 0.5;
}  // namespace

// One loop per function: the lanes four at a time, the tail through a padded vector.
#define PELMAR_VECTOR_LOOP(name, call)                                \
  void name(std::int32_t n, const double* x, double* out, double y) { \
    [[maybe_unused]] const __m256d power = _mm256_set1_pd(y);         \
    std::int32_t i = 0;                                               \
    for (; i + 4 <= n; i += 4) {                                      \
      const __m256d v = _mm256_loadu_pd(x + i);                       \
      _mm256_storeu_pd(out + i, call);                                \
    }                                                                 \
    if (i < n) {                                                      \
      alignas(32) double lanes[4] = {kPad, kPad, kPad, kPad};         \
      for (std::int32_t j = 0; i + j < n; ++j) lanes[j] = x[i + j];   \
      const __m256d v = _mm256_load_pd(lanes);                        \
      _mm256_store_pd(lanes, call);                                   \
      for (std::int32_t j = 0; i + j < n; ++j) out[i + j] = lanes[j]; \
    }                                                                 \
  }

PELMAR_VECTOR_LOOP(Sin, _ZGVdN4v_sin(v))
PELMAR_VECTOR_LOOP(Cos, _ZGVdN4v_cos(v))
PELMAR_VECTOR_LOOP(Tan, _ZGVdN4v_tan(v))
PELMAR_VECTOR_LOOP(Log, _ZGVdN4v_log(v))
PELMAR_VECTOR_LOOP(Pow, _ZGVdN4vv_pow(v, power))
#undef PELMAR_VECTOR_LOOP

}  // namespace projection::vmath::avx2
