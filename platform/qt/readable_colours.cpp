/*
 * Measures the contrast of two colours from their relative luminance, and shifts a designed
 * colour's HSL lightness step by step until it stands out enough from its background.
 */
#include "readable_colours.h"

#include <cmath>

namespace {

double Linear(double channel)
{
    // Undoes the sRGB transfer curve, because luminance weights apply to linear light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& designed, const QColor& background, double minimum)
{
    if (ContrastRatio(designed, background) >= minimum)
        return designed;
    // Near luminance 0.18 white and black contrast equally, about 4.6 each.
    const bool lighten = RelativeLuminance(background) < 0.18;
    const QColor hsl = designed.toHsl();
    // Lightness moves in small steps towards white or black; the end of the
    // range always reaches any ratio that the background allows at all.
    constexpr int kSteps = 100;
    for (int step = 1; step <= kSteps; ++step) {
        // From lightness 0.4, step 50 gives 0.7 when lightening, 0.2 when darkening.
        const double lightness = lighten ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / kSteps
                                         : hsl.lightnessF() * (kSteps - step) / kSteps;
        const QColor candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (ContrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}
