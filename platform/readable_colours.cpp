#include "readable_colours.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TRgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

// Hue in turns (0..1), saturation and lightness (0..1), as CSS defines them.
struct THsl {
    double hue, saturation, lightness;
};

THsl ToHsl(TRgb colour)
{
    const double r = colour.red / 255.0;
    const double g = colour.green / 255.0;
    const double b = colour.blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0)
        return {0, 0, lightness};
    const double saturation = chroma / (1 - std::fabs(2 * lightness - 1));
    double hue = 0;
    if (high == r)
        hue = std::fmod((g - b) / chroma + 6, 6);
    else if (high == g)
        hue = (b - r) / chroma + 2;
    else
        hue = (r - g) / chroma + 4;
    return {hue / 6, saturation, lightness};
}

std::uint8_t ToChannel(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

TRgb FromHsl(const THsl& hsl)
{
    const double chroma = (1 - std::fabs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double sector = hsl.hue * 6;
    const double second = chroma * (1 - std::fabs(std::fmod(sector, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector) % 6) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
    }
    const double low = hsl.lightness - chroma / 2;
    return {ToChannel(r + low), ToChannel(g + low), ToChannel(b + low)};
}

} // namespace

double ContrastRatio(TRgb a, TRgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TRgb ReadableOn(TRgb designed, TRgb background, double minimum)
{
    if (ContrastRatio(designed, background) >= minimum)
        return designed;
    const bool lighten = RelativeLuminance(background) < 0.18;
    const THsl hsl = ToHsl(designed);
    // Lightness moves in small steps towards white or black; the end of the
    // range always reaches any ratio that the background allows at all.
    constexpr int kSteps = 100;
    for (int step = 1; step <= kSteps; ++step) {
        const double lightness = lighten ? hsl.lightness + (1.0 - hsl.lightness) * step / kSteps
                                         : hsl.lightness * (kSteps - step) / kSteps;
        const TRgb candidate = FromHsl({hsl.hue, hsl.saturation, lightness});
        if (ContrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    return lighten ? TRgb{255, 255, 255} : TRgb{0, 0, 0};
}

TRgb CaptionColour(const std::optional<TRgb>& designed, TRgb desktopText, TRgb face)
{
    return ReadableOn(designed.value_or(desktopText), face, kCaptionContrast);
}

TRgb FieldTextColour(const std::optional<TRgb>& designed, TRgb desktopText, TRgb background)
{
    return ReadableOn(designed.value_or(desktopText), background, kFieldTextContrast);
}
