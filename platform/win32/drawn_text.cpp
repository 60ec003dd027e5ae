#include "drawn_text.h"

#include <algorithm>
#include <cstring>

namespace {

// The extent that the font's metrics give.
SIZE MetricExtent(HDC dc, const String& text, UINT format)
{
    RECT extent{0, 0, 0, 0};
    if (text.empty()) {
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        extent.bottom = metrics.tmHeight;
    } else {
        DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &extent, format | DT_CALCRECT);
    }
    return {extent.right - extent.left, extent.bottom - extent.top};
}

// A white 32-bit bitmap to draw into, whose pixels can be read in place.
class TInkCanvas {
public:
    TInkCanvas(HDC reference, int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(reference))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<const DWORD*>(bits);
        if (bitmap_) {
            previous_ = SelectObject(dc_, bitmap_);
            std::memset(bits, 0xFF, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        }
    }
    ~TInkCanvas()
    {
        if (bitmap_) {
            SelectObject(dc_, previous_);
            DeleteObject(bitmap_);
        }
        DeleteDC(dc_);
    }
    TInkCanvas(const TInkCanvas&) = delete;
    TInkCanvas& operator=(const TInkCanvas&) = delete;

    bool ready() const { return bitmap_ != nullptr && pixels_ != nullptr; }
    HDC dc() const { return dc_; }

    // One past the right-most and the lowest pixel that is not white, or 0, 0.
    POINT InkEnd() const
    {
        GdiFlush();
        POINT end{0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if ((pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]
                     & 0xFFFFFF)
                    != 0xFFFFFF) {
                    end.x = std::max<LONG>(end.x, x + 1);
                    end.y = std::max<LONG>(end.y, y + 1);
                }
        return end;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const DWORD* pixels_ = nullptr;
};

} // namespace

SIZE DrawnTextExtent(HDC dc, const String& text, HFONT font, UINT format)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent = MetricExtent(dc, text, format);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    if (text.empty())
        return extent;

    // Room past the metrics' extent for whatever ink lies beyond it.
    const int margin = std::max<int>(metrics.tmHeight, 8);
    TInkCanvas canvas(dc, extent.cx + margin, extent.cy + margin);
    if (!canvas.ready())
        return extent;
    const HGDIOBJ previousFont = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT at{0, 0, extent.cx, extent.cy};
    DrawTextW(canvas.dc(), Wide(text), static_cast<int>(text.size()), &at, format | DT_NOCLIP);
    const POINT ink = canvas.InkEnd();
    SelectObject(canvas.dc(), previousFont);
    return {std::max(extent.cx, ink.x), std::max(extent.cy, ink.y)};
}
