/*
 * Turns the state of a playing video into a flat list of coloured rectangles, with the text drawn
 * from a small built-in pixel font. LayOutAdVideo drives it: it measures a string with
 * AdVideoTextWidth to centre it, then AddAdVideoText looks up the glyphs and passes runs of lit
 * pixels to Fill, which appends them to the frame. The order of those calls is the paint order, so
 * a background has to be added before what lies on it. Nothing is kept between calls, so equal
 * inputs give equal frames.
 */
#include "Platform/Services/AdVideoView.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// The extra column is the blank gap between letters; AdVideoTextWidth relies on the same advance,
// so measured and drawn text agree.
constexpr int kGlyphAdvance = kGlyphWidth + 1;

struct Glyph
{
    char c;
    uint8_t rows[kGlyphHeight]; // top row first, bit 4 the leftmost column
};

// Only the characters the view writes; others are left blank.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}}, {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}}, {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}},
    {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}}, {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}}, {'s', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
    {'t', {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}}, {'v', {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'w', {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}},
};

// The match is case-sensitive, and a character without an entry gives null, which the caller has
// to check.
const Glyph* FindGlyph(char c)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.c == c)
            return &glyph;
    return nullptr;
}

void Fill(AdVideoFrame& frame, float x, float y, float w, float h, uint32_t rgba)
{
    // Empty or negative sizes add nothing, so a bar with no progress yet has no fill rectangle and
    // the number of rectangles can differ between frames.
    if (w > 0 && h > 0)
        frame.rects.push_back({MakeHostRect(x, y, w, h), rgba});
}
} // namespace

bool operator==(const AdVideoRect& a, const AdVideoRect& b)
{
    return a.rgba == b.rgba && a.rect.origin.x == b.rect.origin.x && a.rect.origin.y == b.rect.origin.y &&
           a.rect.size.width == b.rect.size.width && a.rect.size.height == b.rect.size.height;
}

float AdVideoTextWidth(const std::string& text, float pixel)
{
    // The last letter has no gap after it, hence the minus one: 12 characters at 3 points a pixel
    // take (12 * 6 - 1) * 3 = 213 points. Empty text is handled apart because the formula would
    // give a negative width.
    return text.empty() ? 0 : (float(text.size()) * kGlyphAdvance - 1) * pixel;
}

void AddAdVideoText(AdVideoFrame& frame, const std::string& text, HostPoint at, float pixel, uint32_t rgba)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        const Glyph* glyph = FindGlyph(text[i]);
        // A space ends up here too. It still takes its place, because the next letter's position
        // comes from its index and not from what was drawn.
        if (!glyph)
            continue;
        const float left = at.x + float(i * kGlyphAdvance) * pixel;
        for (int row = 0; row < kGlyphHeight; ++row)
        {
            // One rectangle a run of lit pixels, not one a pixel: the shell paints each one on its own.
            for (int column = 0; column < kGlyphWidth;)
            {
                // Column 0 is the highest of the five bits, so it needs a shift of 4, and column 4
                // needs none.
                const auto lit = [&](int c) { return (glyph->rows[row] >> (kGlyphWidth - 1 - c)) & 1; };
                if (!lit(column))
                {
                    ++column;
                    continue;
                }
                int end = column;
                while (end < kGlyphWidth && lit(end))
                    ++end;
                Fill(frame, left + float(column) * pixel, at.y + float(row) * pixel, float(end - column) * pixel, pixel,
                     rgba);
                // Continues after the run. The first column was lit, so end is at least one
                // further and the loop always advances.
                column = end;
            }
        }
    }
}

std::string AdVideoSecondsLeftText(double played, double length)
{
    const double left = std::max(0.0, length - played);
    // The small subtraction absorbs floating-point error: 12.0000000001 seconds left reads 12 and
    // not 13, while 29.5 still reads 30.
    return "Reward in " + std::to_string(int(std::ceil(left - 1e-9))) + " s";
}

AdVideoFrame LayOutAdVideo(HostSize screen, double played, double length, const HostRect& close)
{
    AdVideoFrame frame;
    const float w = screen.width, h = screen.height;
    Fill(frame, 0, 0, w, h, AdVideoColors::kScreen);
    // Font pixels of whole points, so the letters keep their shape on every screen.
    const float title = std::max(2.0f, std::floor(w / 90));
    // A 320-point-wide screen gives a title pixel of 3 and a small pixel of 1; a 1024-point one
    // gives 11 and 6.
    const float small = std::max(1.0f, std::floor(title * 0.6f));
    const std::string heading = "Video Advert";
    AddAdVideoText(frame, heading, {std::floor((w - AdVideoTextWidth(heading, title)) / 2), std::floor(h * 0.38f)},
                   title, AdVideoColors::kText);
    const std::string left = AdVideoSecondsLeftText(played, length);
    const float barTop = std::floor(h * 0.5f);
    // Letters are 7 font pixels high, so starting 12 above the bar leaves a gap of 5.
    AddAdVideoText(frame, left, {std::floor((w - AdVideoTextWidth(left, small)) / 2), barTop - 12 * small}, small,
                   AdVideoColors::kText);
    const float barLeft = std::floor(w * 0.12f), barWidth = w - 2 * barLeft, barHeight = std::max(4.0f, title * 2);
    Fill(frame, barLeft, barTop, barWidth, barHeight, AdVideoColors::kBar);
    // A length of zero counts as fully played, which also avoids dividing by it. Clamping keeps
    // the fill inside the bar when the played time runs past the end.
    const double done = length > 0 ? std::clamp(played / length, 0.0, 1.0) : 1.0;
    // Must follow the bar it covers. At 320 points wide the bar is 244 points, so half played
    // fills 122.
    Fill(frame, barLeft, barTop, std::floor(barWidth * float(done)), barHeight, AdVideoColors::kBarFill);
    Fill(frame, close.origin.x, close.origin.y, close.size.width, close.size.height, AdVideoColors::kClose);
    // The cross takes at most about 60% of the control's height, in whole points: a 44-point
    // square gives floor(26.4 / 7) = 3, an X of 15 by 21 points.
    const float cross = std::max(1.0f, std::floor(close.size.height * 0.6f / kGlyphHeight));
    AddAdVideoText(frame, "X",
                   {close.origin.x + std::floor((close.size.width - kGlyphWidth * cross) / 2),
                    close.origin.y + std::floor((close.size.height - kGlyphHeight * cross) / 2)},
                   cross, AdVideoColors::kText);
    return frame;
}
