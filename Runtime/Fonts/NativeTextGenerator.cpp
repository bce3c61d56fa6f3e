/*
 * Lays a text out at one size or, for best fit, at a series of sizes found by halving a range,
 * then places the result in a box around a pivot. Every pass makes a new TextLayoutBuilder over
 * the same vertex buffer, so the final pass decides which vertices, carets and lines are kept. The
 * layout's y runs downward; positions are shifted in that space and negated last.
 */
#include "Runtime/Fonts/NativeTextGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextGeneration.h"

namespace
{
// Applies after scaling: size 600 at scale 2 is laid out at 1000.
constexpr int kMaxGeneratorFontSize = 1000;

// Drops the fraction, so 14 at scale 1.3 gives 18. NaN and huge values are dealt with first,
// because converting them to int is undefined.
int ScaledSize(float scaleFactor, int size)
{
    const float scaled = scaleFactor * float(size);
    if (std::isnan(scaled))
        return 0;
    return int(std::clamp(scaled, -1.0e6f, float(kMaxGeneratorFontSize)));
}

// Halves go up for negative values too: -2.5 gives -2, where std::round gives -3.
float RoundHalfUp(float v)
{
    return std::floor(v + 0.5f);
}

// A line height as the script's int; a damaged font's metrics may make it any float.
int32_t LineHeightOf(float height)
{
    return std::isfinite(height) ? int32_t(std::clamp(height, -1.0e9f, 1.0e9f)) : 0;
}
} // namespace

// The record counts as valid only once the last list is filled. With a null font the earlier lists
// stay, while GetVertexCount returns 0.
void NativeTextGenerator::Populate(const Request& request)
{
    ++m_PopulateCount;
    m_Valid = false;
    m_TriedSizes.clear();
    if (request.font == nullptr)
        return;
    // Anchors count along rows of three: 5 is column 2, row 1. The column wraps for values out of
    // range, while the row is clamped.
    const int column = ((request.anchor % 3) + 3) % 3;
    int row = std::clamp(request.anchor, 0, 8) / 3;

    float boxWidth = request.extents.x * request.scaleFactor + 0.0001f;
    float boxHeight = request.extents.y * request.scaleFactor + 0.0001f;
    if (request.verticalOverflow == kVerticalOverflow)
        boxHeight = FLT_MAX;
    if (request.horizontalOverflow == kHorizontalOverflow)
        boxWidth = FLT_MAX;

    // Four vertices per character and one spare quad. The size is counted in bytes, which for
    // UTF-8 is never less than the number of UTF-16 units.
    m_Vertices.assign((request.text.size() + 1) * 4, UIVertex());
    const UTF16String text(request.text);

    int low = ScaledSize(request.scaleFactor, request.resizeTextMinSize);
    int high = ScaledSize(request.scaleFactor, std::max(request.resizeTextMaxSize, request.resizeTextMinSize));
    int start = ScaledSize(request.scaleFactor, request.fontSize);
    // A negative scale factor can put high below low, and std::clamp needs ordered bounds.
    if (request.resizeTextForBestFit)
        start = std::clamp(start, low, std::max(low, high));

    TextLayoutBuilder::Settings settings;
    settings.color = request.color;
    settings.fontSize = start;
    settings.scale = request.scaleFactor;
    settings.maxWidth = boxWidth;
    settings.maxHeight = boxHeight;
    settings.richText = request.richText;
    settings.fontStyle = request.fontStyle;
    settings.lineSpacing = request.lineSpacing;
    settings.alignment = column;
    settings.tabSize = 4;
    settings.pixelCorrect = true;
    settings.generateOutOfBounds = request.generateOutOfBounds;

    std::unique_ptr<TextLayoutBuilder> builder;
    int current = start;
    int lastFit = -1;
    bool final = !request.resizeTextForBestFit;
    // With a range of 10 to 20, start 14 and 15 the largest that fits, the passes are 14, 17, 15,
    // 16 and again 15. The last one is needed because 16 has overwritten the vertices. Rounding
    // the step up makes sure that low itself is not tried forever when high is one above it.
    for (;;)
    {
        m_TriedSizes.push_back(current);
        settings.sizeMultiplier = start != 0 ? float(current) / float(start) : 1.0f;
        builder = std::make_unique<TextLayoutBuilder>(text, *request.font, settings, m_Vertices);
        const bool fits = builder->Prepare() && builder->Layout();
        if (final)
            break;
        if (fits)
            low = lastFit = current;
        else
            high = current - 1;
        if (high < low)
            low = high = ScaledSize(request.scaleFactor, request.resizeTextMinSize);
        if (high == low)
        {
            final = true;
            current = lastFit >= 0 ? lastFit : start;
        }
        else
            current = low + int(std::ceil(float(high - low) / 2.0f));
    }

    m_FontSizeUsedForBestFit = current;
    // A box lower than one line is filled from the top, whatever the anchor.
    if (boxHeight < builder->GetCurrentLineHeight())
        row = 0;
    const Rectf block = builder->GetBlockRect();
    m_RectWidth = request.horizontalOverflow == kHorizontalOverflow && request.updateBounds ? block.width : boxWidth;
    m_RectHeight = request.verticalOverflow == kVerticalOverflow && request.updateBounds ? block.height : boxHeight;

    const float w = m_RectWidth, h = m_RectHeight;
    const float spare = m_RectHeight - block.height;
    const float columnOffset[] = {0.0f, RoundHalfUp(w * 0.5f), RoundHalfUp(w)};
    const float rowOffset[] = {0.0f, RoundHalfUp(spare * 0.5f), RoundHalfUp(spare)};
    const float offsetX = columnOffset[column] - w * request.pivot.x;
    // With height 100, a block of 40, the middle row and pivot 0.5, the offset is 30 - 50 = -20,
    // so the block ends up between 20 and -20.
    const float offsetY = rowOffset[row] - h * (1.0f - request.pivot.y);

    const int written = std::min(builder->GetVerticesWritten(), int(m_Vertices.size()));
    m_Vertices.resize(size_t(written));
    for (UIVertex& vertex : m_Vertices)
        vertex.position = Vector3f(vertex.position.x + offsetX, -(vertex.position.y + offsetY), vertex.position.z);
    m_VertexCount = written;

    const std::vector<Vector2f>& cursor = builder->GetCursorPositions();
    const std::vector<float>& widths = builder->GetCharacterWidths();
    const std::vector<int>& starts = builder->GetLineStarts();
    const std::vector<float>& heights = builder->GetLineHeights();
    // A caret record stands at the top of its line: the layout's pen also carries the shift that seats a dynamic
    // font's glyphs at the size used, which would put carets lower the larger the text is drawn.
    m_Characters.resize(cursor.size());
    size_t line = 0;
    float lineTop = 0.0f;
    for (size_t i = 0; i < cursor.size(); ++i)
    {
        // Moves on to the line holding character i, adding the heights of the lines passed. With
        // starts 0 and 5 and heights 20 and 22, characters from 5 on have their top at 20. Lines
        // without characters are passed in the same loop.
        while (line + 1 < starts.size() && int(i) >= starts[line + 1])
            lineTop += heights[line++];
        const float top = starts.empty() ? cursor[i].y : lineTop;
        m_Characters[i] = UICharInfo{Vector2f(cursor[i].x + offsetX, -(top + offsetY)), widths[i]};
    }
    m_Lines.resize(starts.size());
    for (size_t i = 0; i < starts.size(); ++i)
        m_Lines[i] = UILineInfo{starts[i], LineHeightOf(heights[i])};
    m_Valid = true;
}
