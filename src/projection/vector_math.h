#pragma once

#include <cstdint>

// Four-lane transcendental functions for the forward kernels' fast path (the C library's vector
// variants on x86-64 with AVX2). They are accurate to a few units in the last place, not to the
// last bit of the scalar functions, so a kernel only keeps a value of theirs where it cannot
// change the stored whole metre (see StoreIfClear in projections.h) and works every other point
// out again on the scalar path.
namespace projection::vmath {

// Whether the fast path may run: the processor has the vector units and it is not switched off.
bool Enabled();

// Turns the fast path off (false) or back on where available; for tests and benchmarks that
// compare both paths. Not meant to be flipped while other threads project.
void SetEnabled(bool enabled);

// Points the kernels' fast path has handed to the scalar path on this thread, for tests that
// check the fast path does the work.
inline thread_local std::int64_t scalarRedos = 0;

// out[i] = f(x[i]) for i in [0, n); out may be x.
void Sin(std::int32_t n, const double* x, double* out);
void Cos(std::int32_t n, const double* x, double* out);
void Tan(std::int32_t n, const double* x, double* out);
void Log(std::int32_t n, const double* x, double* out);
// out[i] = x[i] raised to the power y.
void Pow(std::int32_t n, const double* x, double y, double* out);
// s[i] = sin x[i], c[i] = cos x[i].
void SinCos(std::int32_t n, const double* x, double* s, double* c);

}  // namespace projection::vmath
