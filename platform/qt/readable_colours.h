#pragma once

#include <QColor>

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The designed colour, or the nearest colour of the same hue and saturation
// that reaches the minimum contrast on the background: lighter on a dark
// background, darker on a light one.
QColor ReadableOn(const QColor& designed, const QColor& background, double minimum);
