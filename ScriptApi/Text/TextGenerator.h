#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Text/Font.h"

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// OrrinEngine.TextGenerator with its result types and the text enumerations: texts laid out in a box for the
// canvas UI, with wrap and overflow modes, best-fit sizing and a pivot. The layout lives in a native record
// (m_Ptr) that the generator frees when disposed or finalized.

namespace OrrinEngine
{

#define ORRIN_ENUM_TextAnchor(ENTRY) \
    ENTRY(UpperLeft, 0) ENTRY(UpperCenter, 1) ENTRY(UpperRight, 2) ENTRY(MiddleLeft, 3) ENTRY(MiddleCenter, 4) \
    ENTRY(MiddleRight, 5) ENTRY(LowerLeft, 6) ENTRY(LowerCenter, 7) ENTRY(LowerRight, 8)
enum class TextAnchor : int32_t
{
    ORRIN_ENUM_TextAnchor(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TextAnchor);

#define ORRIN_ENUM_TextAlignment(ENTRY) ENTRY(Left, 0) ENTRY(Center, 1) ENTRY(Right, 2)
enum class TextAlignment : int32_t
{
    ORRIN_ENUM_TextAlignment(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TextAlignment);

#define ORRIN_ENUM_VerticalWrapMode(ENTRY) ENTRY(Truncate, 0) ENTRY(Overflow, 1)
enum class VerticalWrapMode : int32_t
{
    ORRIN_ENUM_VerticalWrapMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(VerticalWrapMode);

#define ORRIN_ENUM_HorizontalWrapMode(ENTRY) ENTRY(Wrap, 0) ENTRY(Overflow, 1)
enum class HorizontalWrapMode : int32_t
{
    ORRIN_ENUM_HorizontalWrapMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(HorizontalWrapMode);

struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static Color32 s_DefaultColor;
    static Vector4 s_DefaultTangent;
    // Every graphic's first vertex: normal (0, 0, -1), white, tangent (1, 0, 0, -1).
    static UIVertex simpleVert;
};
SCRIPT_STRUCT(UIVertex);
// Canvas renderers copy lists of them byte for byte.
static_assert(sizeof(UIVertex) == 60);

struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth = 0;
};
SCRIPT_STRUCT(UICharInfo);

struct UILineInfo
{
    int32_t startCharIdx = 0;
    int32_t height = 0;
};
SCRIPT_STRUCT(UILineInfo);

// What a population lays out and how.
struct TextGenerationSettings
{
    // Every field but generateOutOfBounds; floats within rounding, colours by their 8-bit form, fonts as engine
    // objects (a destroyed font equals null).
    bool Equals(const TextGenerationSettings& other) const;
    static bool CompareColors(const Color& left, const Color& right);
    static bool CompareVector2(const Vector2& left, const Vector2& right);

    Font* font = nullptr;
    Color color;
    int32_t fontSize = 0;
    float lineSpacing = 1;
    bool richText = false;
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 0;
    int32_t resizeTextMaxSize = 0;
    bool updateBounds = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds = false;
};

class TextGenerator : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(TextGenerator)
public:
    TextGenerator() : TextGenerator(50) {}
    // The lists are sized for `initialCapacity` characters.
    explicit TextGenerator(int32_t initialCapacity);

    // Lays the text out unless the last generation had the same text and equal settings; the record's valid
    // flag (false without a font).
    bool Populate(System::String* text, const TextGenerationSettings& settings);
    // The next Populate lays out again (a font texture was rebuilt, say).
    void Invalidate() { m_HasGenerated = false; }
    // The laid-out text's extents without limits (width), or at the given width (height); both replace the last
    // generation.
    float GetPreferredWidth(System::String* text, const TextGenerationSettings& settings);
    float GetPreferredHeight(System::String* text, const TextGenerationSettings& settings);
    // The same list objects for the generator's life, filled from the record once per generation.
    System::Collections::Generic::List<UIVertex>* get_verts();
    System::Collections::Generic::List<UICharInfo>* get_characters();
    System::Collections::Generic::List<UILineInfo>* get_lines();
    // Characters that drew a quad, less the caret's; 0 for no text.
    int32_t get_characterCountVisible();
    Rect get_rectExtents();
    int32_t get_vertexCount();
    int32_t get_characterCount();
    int32_t get_lineCount();
    int32_t get_fontSizeUsedForBestFit();
    void GetVertices(System::Collections::Generic::List<UIVertex>* vertices);
    void GetCharacters(System::Collections::Generic::List<UICharInfo>* characters);
    void GetLines(System::Collections::Generic::List<UILineInfo>* lines);
    ScriptRuntime::ArrayOf<UIVertex>* GetVerticesArray();
    ScriptRuntime::ArrayOf<UICharInfo>* GetCharactersArray();
    ScriptRuntime::ArrayOf<UILineInfo>* GetLinesArray();

    void Dispose();
    void FinalizeOverride();

    void* m_Ptr = nullptr;
    System::String* m_LastString = nullptr;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated = false;
    bool m_LastValid = false;
    System::Collections::Generic::List<UIVertex>* m_Verts = nullptr;
    System::Collections::Generic::List<UICharInfo>* m_Characters = nullptr;
    System::Collections::Generic::List<UILineInfo>* m_Lines = nullptr;
    bool m_CachedVerts = false;
    bool m_CachedCharacters = false;
    bool m_CachedLines = false;

private:
    bool PopulateAlways(System::String* text, const TextGenerationSettings& settings);
    TextGenerationSettings ValidatedSettings(const TextGenerationSettings& settings);
};

}
