#include "kolmogorov.h"

#include <algorithm>
#include <cmath>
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
// of H^n grow far beyond the range of a double.
struct ScaledMatrix {
    std::size_t side = 0;
    std::vector<double> entries; // row-major
    long exponent = 0;           // the matrix is entries * 2^exponent

    double& at(std::size_t row, std::size_t column) { return entries[row * side + column]; }
    double at(std::size_t row, std::size_t column) const { return entries[row * side + column]; }
};

// The product, with the exponents added. Row by row, each row of b taken
// whole, so that the inner loop runs over contiguous entries.
ScaledMatrix Multiply(const ScaledMatrix& a, const ScaledMatrix& b)
{
    const std::size_t m = a.side;
    ScaledMatrix product{m, std::vector<double>(m * m, 0.0), a.exponent + b.exponent};
    for (std::size_t row = 0; row < m; ++row) {
        double* out = &product.entries[row * m];
        for (std::size_t inner = 0; inner < m; ++inner) {
            const double factor = a.at(row, inner);
            if (factor == 0)
                continue;
            const double* in = &b.entries[inner * m];
            for (std::size_t column = 0; column < m; ++column)
                out[column] += factor * in[column];
        }
    }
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
    ScaledMatrix matrix{m, std::vector<double>(m * m, 0.0), 0};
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
