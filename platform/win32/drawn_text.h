#pragma once

// The room a text takes as a label draws it.

#include "windows_api.h"

// The size that text in font needs, drawn with DrawTextW's format: the
// extent of the font's metrics (each line's advance widths, a line's height
// for each line), widened to wherever the drawn glyphs put ink beyond it.
// The metrics alone are not enough: a glyph may reach past its advance, and
// under Wine a scalable font can draw a line some pixels wider than its
// advance widths add up to, so that a label sized to them clips the last
// letter. An empty text needs no width and a line's height.
SIZE DrawnTextExtent(HDC dc, const String& text, HFONT font, UINT format);
