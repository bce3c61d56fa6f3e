#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

class Font;
class Mesh;

// An output vertex of text layout, laid out as the script type UIVertex (60 bytes).
struct UIVertex
{
    Vector3f position = Vector3f(0, 0, 0);
    Vector3f normal = Vector3f(0, 0, -1);
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    Vector2f uv0 = Vector2f(0, 0);
    Vector2f uv1 = Vector2f(0, 0);
    Vector4f tangent = Vector4f(1, 0, 0, -1);
};
static_assert(sizeof(UIVertex) == 60);

constexpr int kMaxTextMaterials = 8;

// The working state of one layout of a text: construct, Prepare, Layout (when the first line fits), then read
// the results. It writes into the caller's vertex buffer, sized 4 x (text length + 1).
class TextLayoutBuilder
{
public:
    struct Settings
    {
        ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
        int fontSize = 0;
        float scale = 1.0f;
        float maxWidth = 0.0f;
        float maxHeight = 3.402823466e+38f;
        bool richText = false;
        uint32_t fontStyle = 0;
        float lineSpacing = 1.0f;
        int alignment = 0;
        int tabSize = 4;
        bool pixelCorrect = false;
        float sizeMultiplier = 1.0f;
        bool generateOutOfBounds = false;
    };

    TextLayoutBuilder(const UTF16String& text, Font& font, const Settings& settings, std::vector<UIVertex>& output);

    // Room for six indices per character in material 0, the list nearly every character lands in.
    void ReserveIndices();
    // Parses the markup and caches the glyphs; the fits flag of the first line.
    bool Prepare();
    // The fits flag: false when a line did not fit the maximum height.
    bool Layout();
    Rectf GetBlockRect() const;
    // The geometry into a (hidden) mesh: positions, colours and uv0 of every vertex, one sub-mesh per material.
    void BuildMesh(Mesh& mesh) const;

    int GetCharacterLimit() const { return m_Limit; }
    int GetSubMeshCount() const { return m_SubMeshCount; }
    int GetVerticesWritten() const { return m_Limit * 4 + 4; }
    float GetCurrentLineHeight() const { return m_LineHeight; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursor; }
    const std::vector<float>& GetCharacterWidths() const { return m_Widths; }
    const std::vector<int>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    const std::vector<uint16_t>& GetIndices(int material) const { return m_Indices[material]; }

private:
    enum PlaceResult
    {
        kPlaced,
        kStop,
        kNoRoom,
    };
    float Round(float v) const;
    float CharacterLineHeight(int size) const;
    int TopSize() const;
    void ApplyFormatChanges();
    void EmptyQuad(int index);
    PlaceResult PlaceCharacter(int code);
    void PlaceSpace();
    PlaceResult PlaceTab();
    PlaceResult PlaceLineBreak();
    float LineVerticalOffset() const;
    void OffsetCharacters(int from, int to, float dx, float dy);
    void AlignLine(int from, int to, float width);
    void CloseLine(int lineEnd, float width, float height);
    float MaxRecordedHeight(int from, int to, float atLeast) const;
    void AddQuadIndices(int index, int material);

    const UTF16String& m_Text;
    Font& m_Font;
    Settings m_Settings;
    std::vector<UIVertex>& m_Output;

    std::vector<TextFormatChange> m_Changes;
    size_t m_NextChange = 0;
    TextFormatStack m_Stack;
    std::vector<uint16_t> m_Indices[kMaxTextMaterials];
    int m_SubMeshCount = 1;
    int m_BasePixelSize = 0;
    int m_TabWidth = 0;

    int m_Index = 0;
    int m_Previous = -1;
    int m_WordStart = 0;
    int m_LineStart = 0;
    int m_Limit = 0;

    float m_LineHeight = 0;
    float m_BaseLineHeight = 0;
    float m_FormatLineHeight = 0;
    float m_LineWidth = 0;
    float m_WordWidth = 0;
    float m_WordStartX = 0;
    float m_NextWordX = 0;
    float m_TrailingSpaceWidth = 0;
    int m_TrailingSpaceCount = 0;
    float m_MaxLineWidth = 0;
    float m_PenX = 0, m_PenY = 0, m_PenZ = 0;
    bool m_Fits = true;

    std::vector<float> m_RecordedLineHeight;
    std::vector<Vector2f> m_Cursor;
    std::vector<float> m_Widths;
    std::vector<int> m_LineStarts;
    std::vector<float> m_LineHeights;
};
