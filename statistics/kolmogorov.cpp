#include "kolmogorov.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace statistics {

double KolmogorovStatistic(std::span<const double> values)
{
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const auto n = static_cast<double>(sorted.size());
    double d = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double below = static_cast<double>(i) / n;   // F_n just before the value
        const double at = static_cast<double>(i + 1) / n;  // F_n at it
        d = std::max({d, at - sorted[i], sorted[i] - below});
    }
    return d;
}

namespace {

// A square matrix with a binary exponent kept beside it, since the entries
// of H^n grow far beyond the range of a double. Its rows are padded with
// zeros to a multiple of kBlock entries, so that products need no edges.
constexpr std::size_t kBlock = 8;

struct ScaledMatrix {
    std::size_t side = 0;
    std::size_t stride = 0;      // side rounded up to kBlock
    std::vector<double> entries; // stride * stride, row-major, zero beyond side
    long exponent = 0;           // the matrix is entries * 2^exponent

    explicit ScaledMatrix(std::size_t m = 0, long power = 0)
        : side(m), stride((m + kBlock - 1) / kBlock * kBlock), entries(stride * stride, 0.0), exponent(power)
    {
    }
    double& at(std::size_t row, std::size_t column) { return entries[row * stride + column]; }
    double at(std::size_t row, std::size_t column) const { return entries[row * stride + column]; }
};

typedef double Lanes __attribute__((vector_size(32))); // four doubles

// out = a * b, for matrices of `stride` rows and columns. Each block of
// 4 rows by 8 columns of the product is summed in registers over the whole
// inner dimension: a column panel of b is read once per 4 rows, and every
// step does 8 multiply-adds of four lanes for 2 loads. Inlined always, so
// that the copy for processors with AVX2 and FMA uses them.
[[gnu::always_inline]] inline void MultiplyInto(const double* a, const double* b, double* out, std::size_t stride)
{
    for (std::size_t row = 0; row < stride; row += 4)
        for (std::size_t column = 0; column < stride; column += kBlock) {
            // Eight sums, named, so that they stay in registers.
            Lanes s0 = {}, s1 = {}, s2 = {}, s3 = {}, s4 = {}, s5 = {}, s6 = {}, s7 = {};
            const double* a0 = a + row * stride;
            const double* a1 = a0 + stride;
            const double* a2 = a1 + stride;
            const double* a3 = a2 + stride;
            for (std::size_t inner = 0; inner < stride; ++inner) {
                Lanes low, high;
                std::memcpy(&low, b + inner * stride + column, sizeof low);
                std::memcpy(&high, b + inner * stride + column + 4, sizeof high);
                s0 += a0[inner] * low;
                s1 += a0[inner] * high;
                s2 += a1[inner] * low;
                s3 += a1[inner] * high;
                s4 += a2[inner] * low;
                s5 += a2[inner] * high;
                s6 += a3[inner] * low;
                s7 += a3[inner] * high;
            }
            const Lanes sums[8] = {s0, s1, s2, s3, s4, s5, s6, s7};
            for (std::size_t r = 0; r < 4; ++r)
                std::memcpy(out + (row + r) * stride + column, &sums[2 * r], 2 * sizeof(Lanes));
        }
}

void MultiplyPlain(const double* a, const double* b, double* out, std::size_t stride)
{
    MultiplyInto(a, b, out, stride);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2,fma"))) void MultiplyWide(const double* a, const double* b, double* out, std::size_t stride)
{
    MultiplyInto(a, b, out, stride);
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#endif

// The product, with the exponents added.
ScaledMatrix Multiply(const ScaledMatrix& a, const ScaledMatrix& b)
{
    ScaledMatrix product(a.side, a.exponent + b.exponent);
#if defined(__x86_64__) && defined(__GNUC__)
    if (kHasAvx2) {
        MultiplyWide(a.entries.data(), b.entries.data(), product.entries.data(), a.stride);
        return product;
    }
#endif
    MultiplyPlain(a.entries.data(), b.entries.data(), product.entries.data(), a.stride);
    return product;
}

// Keeps the centre entry, the one that matters, below 2^512 by shifting the
// whole matrix exactly by a power of two.
void Rescale(ScaledMatrix& matrix)
{
    constexpr int kShift = 512;
    const std::size_t centre = matrix.side / 2;
    if (matrix.at(centre, centre) <= std::ldexp(1.0, kShift))
        return;
    for (double& entry : matrix.entries)
        entry = std::ldexp(entry, -kShift);
    matrix.exponent += kShift;
}

// H^power, by squaring from the highest bit down.
ScaledMatrix Power(const ScaledMatrix& h, std::uint64_t power)
{
    ScaledMatrix result = h;
    int bit = 63;
    while (!((power >> bit) & 1))
        --bit;
    for (--bit; bit >= 0; --bit) {
        result = Multiply(result, result);
        Rescale(result);
        if ((power >> bit) & 1) {
            result = Multiply(result, h);
            Rescale(result);
        }
    }
    return result;
}

// The matrix H of the method: with k = floor(n d) + 1, m = 2k - 1 and
// h = k - n d, entries 1 / (i - j + 1)! for i - j + 1 >= 0 and 0 above,
// the first column and last row lowered by powers of h.
ScaledMatrix MakeH(std::int64_t side, double h)
{
    const auto m = static_cast<std::size_t>(side);
    ScaledMatrix matrix(m);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j <= std::min(i + 1, m - 1); ++j)
            matrix.at(i, j) = 1;
    for (std::size_t i = 0; i < m; ++i) {
        matrix.at(i, 0) -= std::pow(h, static_cast<double>(i + 1));
        matrix.at(m - 1, i) -= std::pow(h, static_cast<double>(m - i));
    }
    if (2 * h - 1 > 0)
        matrix.at(m - 1, 0) += std::pow(2 * h - 1, static_cast<double>(m));
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j <= std::min(i + 1, m - 1); ++j) {
            double factorial = 1;
            for (std::size_t g = 2; g <= i + 1 - j; ++g)
                factorial *= static_cast<double>(g);
            matrix.at(i, j) /= factorial;
        }
    return matrix;
}

} // namespace

std::optional<double> KolmogorovUpperTail(std::uint64_t n, double d)
{
    if (n == 0 || d <= 0)
        return 1.0;
    if (d >= 1)
        return 0.0;
    const auto count = static_cast<double>(n);
    // Far in the upper tail the method's own closed form is good to about
    // seven digits (absolute far better), and the matrix would be huge.
    const double s = d * d * count;
    if (s > 7.24 || (s > 3.76 && n > 99))
        return std::clamp(2 * std::exp(-(2.000071 + 0.331 / std::sqrt(count) + 1.409 / count) * s), 0.0, 1.0);
    const auto k = static_cast<std::int64_t>(count * d) + 1;
    const std::int64_t side = 2 * k - 1;
    if (side > kMostKolmogorovSide)
        return std::nullopt;
    const double h = static_cast<double>(k) - count * d;
    const ScaledMatrix q = Power(MakeH(side, h), n);
    // P(D < d) = n! / n^n * (H^n)[k][k], the factor taken in step by step.
    double value = q.at(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(k - 1));
    long exponent = q.exponent;
    for (std::uint64_t i = 1; i <= n; ++i) {
        value = value * static_cast<double>(i) / count;
        if (value < std::ldexp(1.0, -512)) {
            value = std::ldexp(value, 512);
            exponent -= 512;
        }
    }
    const double below = std::ldexp(value, static_cast<int>(std::clamp(exponent, -100000L, 100000L)));
    return std::clamp(1 - below, 0.0, 1.0);
}

std::optional<TestResult> KolmogorovSmirnov(std::span<const double> values)
{
    if (values.empty())
        return std::nullopt;
    const double d = KolmogorovStatistic(values);
    const auto p = KolmogorovUpperTail(values.size(), d);
    if (!p)
        return std::nullopt;
    return TestResult{d, 0, *p};
}

} // namespace statistics
