#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/Math/Vector2.h"

class Font;

// The script type UICharInfo: a character's cursor position and width.
struct UICharInfo
{
    Vector2f cursorPos;
    float charWidth;
};

// The script type UILineInfo: a line's first character and its height.
struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
};

enum VerticalWrapMode
{
    kVerticalTruncate = 0,
    kVerticalOverflow = 1,
};

enum HorizontalWrapMode
{
    kHorizontalWrap = 0,
    kHorizontalOverflow = 1,
};

// The native record behind a script TextGenerator: text laid out in a box with wrap and overflow modes,
// optional best-fit sizing and a pivot, kept as vertex, character and line lists.
class NativeTextGenerator
{
public:
    struct Request
    {
        std::string text;
        Font* font = nullptr;
        ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
        int fontSize = 0;
        float scaleFactor = 1.0f;
        float lineSpacing = 1.0f;
        uint32_t fontStyle = 0;
        bool richText = false;
        bool resizeTextForBestFit = false;
        int resizeTextMinSize = 0;
        int resizeTextMaxSize = 0;
        int verticalOverflow = kVerticalTruncate;
        int horizontalOverflow = kHorizontalWrap;
        bool updateBounds = false;
        int anchor = 0;
        Vector2f extents = Vector2f(0, 0);
        Vector2f pivot = Vector2f(0, 0);
        bool generateOutOfBounds = false;
    };

    // Replaces the lists; a null font leaves the record not valid.
    void Populate(const Request& request);

    bool IsValid() const { return m_Valid; }
    float GetRectWidth() const { return m_RectWidth; }
    float GetRectHeight() const { return m_RectHeight; }
    int GetVertexCount() const { return m_Valid ? m_VertexCount : 0; }
    int GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }
    const std::vector<UIVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<UICharInfo>& GetCharacters() const { return m_Characters; }
    const std::vector<UILineInfo>& GetLines() const { return m_Lines; }
    // The sizes tried by the last population, in order (the last is the final pass).
    const std::vector<int>& GetTriedSizes() const { return m_TriedSizes; }
    // How many populations the record ran, so callers can see that a cached layout cost none.
    int GetPopulateCount() const { return m_PopulateCount; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<UICharInfo> m_Characters;
    std::vector<UILineInfo> m_Lines;
    std::vector<int> m_TriedSizes;
    bool m_Valid = false;
    float m_RectWidth = 0;
    float m_RectHeight = 0;
    int32_t m_VertexCount = 0;
    int32_t m_FontSizeUsedForBestFit = 0;
    int m_PopulateCount = 0;
};
