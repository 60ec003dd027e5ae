#pragma once

#include "readable_colours.h"

#include <algorithm>
#include <cmath>
#include <ostream>

// Shows a colour as RGB in failure messages.
inline void PrintTo(TRgb colour, std::ostream* out)
{
    *out << "RGB(" << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ")";
}

// The hue in degrees, or -1 for a grey.
inline int Hue(TRgb colour)
{
    const int r = colour.red, g = colour.green, b = colour.blue;
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high == low)
        return -1;
    const double chroma = high - low;
    const double hue = high == r ? (g - b) / chroma : high == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    return static_cast<int>(std::lround(hue * 60 + 360)) % 360;
}
