/*
 * Lays out text through the engine's native generator and caches the outcome for scripts. Populate
 * compares the text and settings with the previous request and calls PopulateAlways only when
 * something differs; that runs the native layout and marks the three result lists stale. The list
 * getters then refill their list on first use, while counts and extents are asked of the engine on
 * each call. The preferred-size methods go through the same Populate, so they replace the current
 * layout. The native record behind m_Ptr is released by Dispose or, failing that, by the
 * finaliser.
 */
#include "ScriptApi/Text/TextGenerator.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"

#include <algorithm>
#include <cmath>

#define TEXT_GENERATOR_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.TextGenerator::" Name)

namespace OrrinEngine
{
using System::Collections::Generic::List;

namespace
{
// The engine's float test: within a millionth of the larger magnitude, or eight times the smallest normal float.
bool Approximately(float a, float b)
{
    // The tolerance grows with the values: 1000 and 1000.0005 match, since 0.0005 is below 0.001,
    // but 1 and 1.00001 do not. The absolute floor matters near zero: for two zeros the relative
    // part is 0, and the strict comparison would fail without it. A NaN never matches, not even
    // itself.
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 9.4039548e-38f);
}

// Clamps before scaling, so 1.5 gives 255 and -1 gives 0. The cast truncates rather than rounds:
// 0.5 becomes 127.5 and then 127.
uint8_t ToByte(float channel)
{
    return uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}
} // namespace

// Colours are compared at the precision of a byte per channel, so a difference too small to change
// the byte does not force a new layout. Red 0.5 and 0.501 both become 127 and count as equal.
bool TextGenerationSettings::CompareColors(const Color& left, const Color& right)
{
    return ToByte(left.r) == ToByte(right.r) && ToByte(left.g) == ToByte(right.g) &&
           ToByte(left.b) == ToByte(right.b) && ToByte(left.a) == ToByte(right.a);
}

bool TextGenerationSettings::CompareVector2(const Vector2& left, const Vector2& right)
{
    return Approximately(left.x, right.x) && Approximately(left.y, right.y);
}

// Decides whether Populate may reuse its last result. Integers, flags and enums must match
// exactly, floats and vectors within the tolerance of Approximately, and colours by byte. Fonts go
// through the engine's own object equality rather than a pointer comparison.
bool TextGenerationSettings::Equals(const TextGenerationSettings& other) const
{
    return CompareColors(color, other.color) && fontSize == other.fontSize &&
           Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           CompareVector2(generationExtents, other.generationExtents) && CompareVector2(pivot, other.pivot) &&
           OrrinEngine::Object::op_Equality(font, other.font);
}

// Sizes the lists for initialCapacity characters plus one, with four vertices each: a capacity of
// 10 reserves 44 vertices and 11 character records. get_characterCountVisible counts by the same
// rule, taking four vertices off the total before dividing by four. The line list starts at 20
// whatever the capacity.
TextGenerator::TextGenerator(int32_t initialCapacity)
    : m_Verts(ScriptRuntime::New<List<UIVertex>>((initialCapacity + 1) * 4)),
      m_Characters(ScriptRuntime::New<List<UICharInfo>>(initialCapacity + 1)),
      m_Lines(ScriptRuntime::New<List<UILineInfo>>(20))
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*), "Init()")(this);
}

void TextGenerator::Dispose()
{
    // The record is freed once: the finaliser finds m_Ptr cleared after an explicit Dispose.
    if (m_Ptr != nullptr)
        TEXT_GENERATOR_CALL(void (*)(TextGenerator*), "Dispose_cpp()")(this);
    m_Ptr = nullptr;
    // With the record already released, the collector has no more reason to run the finaliser on
    // this object.
    ScriptRuntime::SuppressFinalize(this);
}

// Covers a generator that was dropped without Dispose. It repeats the release under the same null
// test but leaves out SuppressFinalize, as it is itself the finaliser.
void TextGenerator::FinalizeOverride()
{
    if (m_Ptr != nullptr)
        TEXT_GENERATOR_CALL(void (*)(TextGenerator*), "Dispose_cpp()")(this);
    m_Ptr = nullptr;
}

// A repeated request costs only the comparison and returns the stored result, even when that was
// false: a failed layout is not retried until the text or settings change or m_HasGenerated is
// cleared. Strings are compared with the script operator, so a different string object with equal
// text still counts as a repeat.
bool TextGenerator::Populate(System::String* text, const TextGenerationSettings& settings)
{
    if (m_HasGenerated && System::String::op_Equality(text, m_LastString) && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(text, settings);
}

TextGenerationSettings TextGenerator::ValidatedSettings(const TextGenerationSettings& settings)
{
    // The null test comes first, so get_dynamic is not called without a font. A null font takes
    // the same path as a non-dynamic one and loses its overrides below.
    if (OrrinEngine::Object::op_Inequality(settings.font, nullptr) && settings.font->get_dynamic())
        return settings;
    TextGenerationSettings validated = settings;
    // Size 0 with the Normal style means no override, so such settings pass without a warning.
    // Size 24 in Bold gives one warning and becomes 0 and Normal.
    if (validated.fontSize != 0 || validated.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(System::String::New("Font size and style overrides are only supported for dynamic fonts."));
        validated.fontSize = 0;
        validated.fontStyle = FontStyle::Normal;
    }
    if (validated.resizeTextForBestFit)
    {
        Debug::LogWarning(System::String::New("BestFit is only suppoerted for dynamic fonts."));
        validated.resizeTextForBestFit = false;
    }
    return validated;
}

bool TextGenerator::PopulateAlways(System::String* text, const TextGenerationSettings& settings)
{
    // Set before the native call: a texture-rebuilt handler that runs inside it may invalidate this generator.
    m_LastString = text;
    m_HasGenerated = true;
    // Stales the three lists together without emptying them; each is refilled when its getter is
    // next called.
    m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
    // Keeps the settings as the caller gave them, not the validated copy. Populate compares
    // against the caller's next settings, so storing the stripped version would make a static font
    // with a size override miss the cache and warn on every call.
    m_LastSettings = settings;
    const TextGenerationSettings s = ValidatedSettings(settings);
    // The native call takes a pointer to a mutable Color, and s is const, so the colour is copied
    // to a local that lives through the call.
    Color color = s.color;
    using Fn = bool (*)(TextGenerator*, System::String*, Font*, Color*, int32_t, float, float, int32_t, bool, bool,
                        int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float, bool);
    // The arguments are positional and must keep the order of both Fn and the signature text.
    // Vertical overflow goes before horizontal, and since both are cast to int32_t, swapping them
    // would still compile.
    m_LastValid = TEXT_GENERATOR_CALL(Fn, "INTERNAL_CALL_Populate_Internal_cpp(OrrinEngine.TextGenerator,System.String,"
                                   "OrrinEngine.Font,OrrinEngine.Color&,System.Int32,System.Single,System.Single,"
                                   "OrrinEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,"
                                   "System.Int32,System.Int32,System.Boolean,OrrinEngine.TextAnchor,System.Single,"
                                   "System.Single,System.Single,System.Single,System.Boolean)")(
        this, text, s.font, &color, s.fontSize, s.lineSpacing, s.scaleFactor, int32_t(s.fontStyle), s.richText,
        s.resizeTextForBestFit, s.resizeTextMinSize, s.resizeTextMaxSize, int32_t(s.verticalOverflow),
        int32_t(s.horizontalOverflow), s.updateBounds, int32_t(s.textAnchor), s.generationExtents.x,
        s.generationExtents.y, s.pivot.x, s.pivot.y, s.generateOutOfBounds);
    return m_LastValid;
}

// Measures the text with both overflow modes set to Overflow, so that the width is not limited by
// wrapping. This is a real layout: afterwards the lists and counts describe the measured text, so
// call Populate again with the drawing settings before reading vertices.
float TextGenerator::GetPreferredWidth(System::String* text, const TextGenerationSettings& settings)
{
    TextGenerationSettings unbounded = settings;
    unbounded.horizontalOverflow = HorizontalWrapMode::Overflow;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    unbounded.updateBounds = true;
    Populate(text, unbounded);
    return get_rectExtents().get_width();
}

float TextGenerator::GetPreferredHeight(System::String* text, const TextGenerationSettings& settings)
{
    // Horizontal overflow stays as the caller set it, because wrapping at the given width decides
    // how many lines there are and so the height. A width query for the same wrapped text
    // therefore does not serve this one from the cache. The current layout is replaced here as
    // well.
    TextGenerationSettings unbounded = settings;
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    unbounded.updateBounds = true;
    Populate(text, unbounded);
    return get_rectExtents().get_height();
}

// The same list object is handed out each time and refilled in place, so a caller who keeps it
// will see its contents change after a later Populate and read. Copy the items to keep them.
// get_characters and get_lines work the same way.
List<UIVertex>* TextGenerator::get_verts()
{
    if (!m_CachedVerts)
    {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return m_Verts;
}

List<UICharInfo>* TextGenerator::get_characters()
{
    if (!m_CachedCharacters)
    {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

List<UILineInfo>* TextGenerator::get_lines()
{
    if (!m_CachedLines)
    {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

int32_t TextGenerator::get_characterCountVisible()
{
    if (m_LastString == nullptr || m_LastString->get_Length() == 0)
        return 0;
    // Takes off four vertices, then counts four for each character: 16 vertices give 3, so a
    // five-character text reports 3 visible. With no vertices the division gives -1, which the
    // inner max raises to 0, and the outer min keeps the count within the string's length.
    return std::min(m_LastString->get_Length(), std::max(0, (get_vertexCount() - 4) / 4));
}

Rect TextGenerator::get_rectExtents()
{
    return TEXT_GENERATOR_CALL(Rect (*)(TextGenerator*), "get_rectExtents()")(this);
}

int32_t TextGenerator::get_vertexCount()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_vertexCount()")(this);
}

int32_t TextGenerator::get_characterCount()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_characterCount()")(this);
}

int32_t TextGenerator::get_lineCount()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_lineCount()")(this);
}

int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return TEXT_GENERATOR_CALL(int32_t (*)(TextGenerator*), "get_fontSizeUsedForBestFit()")(this);
}

// Fills a list supplied by the caller straight from the engine. It neither reads nor sets
// m_CachedVerts, so the generator's own list is unaffected unless that is the list passed in, as
// get_verts does.
void TextGenerator::GetVertices(List<UIVertex>* vertices)
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*, List<UIVertex>*), "GetVerticesInternal(System.Object)")(this, vertices);
}

void TextGenerator::GetCharacters(List<UICharInfo>* characters)
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*, List<UICharInfo>*), "GetCharactersInternal(System.Object)")(this,
                                                                                                         characters);
}

void TextGenerator::GetLines(List<UILineInfo>* lines)
{
    TEXT_GENERATOR_CALL(void (*)(TextGenerator*, List<UILineInfo>*), "GetLinesInternal(System.Object)")(this, lines);
}

// The array forms bypass the cached lists and go to the engine on each call, so repeated reads of
// one layout are better served by get_verts.
ScriptRuntime::ArrayOf<UIVertex>* TextGenerator::GetVerticesArray()
{
    return TEXT_GENERATOR_CALL(ScriptRuntime::ArrayOf<UIVertex>* (*)(TextGenerator*), "GetVerticesArray()")(this);
}

ScriptRuntime::ArrayOf<UICharInfo>* TextGenerator::GetCharactersArray()
{
    return TEXT_GENERATOR_CALL(ScriptRuntime::ArrayOf<UICharInfo>* (*)(TextGenerator*), "GetCharactersArray()")(this);
}

ScriptRuntime::ArrayOf<UILineInfo>* TextGenerator::GetLinesArray()
{
    return TEXT_GENERATOR_CALL(ScriptRuntime::ArrayOf<UILineInfo>* (*)(TextGenerator*), "GetLinesArray()")(this);
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextAnchor, "OrrinEngine", "TextAnchor", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_TextAnchor)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TextAlignment, "OrrinEngine", "TextAlignment", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_TextAlignment)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, VerticalWrapMode, "OrrinEngine", "VerticalWrapMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_VerticalWrapMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, HorizontalWrapMode, "OrrinEngine", "HorizontalWrapMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_HorizontalWrapMode)

namespace OrrinEngine
{
Color32 UIVertex::s_DefaultColor = Color32(255, 255, 255, 255);
Vector4 UIVertex::s_DefaultTangent = Vector4(1, 0, 0, -1);
// The values are positional: position, normal, colour, the two texture coordinates and the
// tangent. Colour and tangent repeat the literals of the two defaults above instead of reading
// them, so a changed default has to be changed here too.
UIVertex UIVertex::simpleVert = {Vector3(0, 0, 0), Vector3(0, 0, -1), Color32(255, 255, 255, 255), Vector2(0, 0),
                                 Vector2(0, 0), Vector4(1, 0, 0, -1)};
} // namespace OrrinEngine

SCRIPT_DEFINE_STRUCT(OrrinEngine, UIVertex, "OrrinEngine", "UIVertex", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UIVertex;
    builder.StaticField<&UIVertex::s_DefaultColor>("s_DefaultColor", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&UIVertex::s_DefaultTangent>("s_DefaultTangent", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&UIVertex::simpleVert>("simpleVert");
    builder.Field<&UIVertex::position>("position");
    builder.Field<&UIVertex::normal>("normal");
    builder.Field<&UIVertex::color>("color");
    builder.Field<&UIVertex::uv0>("uv0");
    builder.Field<&UIVertex::uv1>("uv1");
    builder.Field<&UIVertex::tangent>("tangent");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, UICharInfo, "OrrinEngine", "UICharInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UICharInfo;
    builder.Field<&UICharInfo::cursorPos>("cursorPos");
    builder.Field<&UICharInfo::charWidth>("charWidth");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, UILineInfo, "OrrinEngine", "UILineInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UILineInfo;
    builder.Field<&UILineInfo::startCharIdx>("startCharIdx");
    builder.Field<&UILineInfo::height>("height");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::TextGenerator, System::Object, "OrrinEngine", "TextGenerator",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TextGenerator;
    builder.Implements<System::IDisposable>();
    builder.Field<&TextGenerator::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_LastString>("m_LastString", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_HasGenerated>("m_HasGenerated", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_LastValid>("m_LastValid", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_Verts>("m_Verts", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_Characters>("m_Characters", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_Lines>("m_Lines", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_CachedVerts>("m_CachedVerts", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_CachedCharacters>("m_CachedCharacters", ScriptRuntime::kFieldPrivate);
    builder.Field<&TextGenerator::m_CachedLines>("m_CachedLines", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<int32_t>();
    builder.Method<&TextGenerator::Invalidate>("Invalidate");
    builder.Method<&TextGenerator::get_verts>("get_verts");
    builder.Method<&TextGenerator::get_characters>("get_characters");
    builder.Method<&TextGenerator::get_lines>("get_lines");
    builder.Method<&TextGenerator::get_characterCountVisible>("get_characterCountVisible");
    builder.Method<&TextGenerator::get_rectExtents>("get_rectExtents");
    builder.Method<&TextGenerator::get_vertexCount>("get_vertexCount");
    builder.Method<&TextGenerator::get_characterCount>("get_characterCount");
    builder.Method<&TextGenerator::get_lineCount>("get_lineCount");
    builder.Method<&TextGenerator::get_fontSizeUsedForBestFit>("get_fontSizeUsedForBestFit");
    builder.Method<&TextGenerator::GetVertices>("GetVertices");
    builder.Method<&TextGenerator::GetCharacters>("GetCharacters");
    builder.Method<&TextGenerator::GetLines>("GetLines");
    builder.Method<&TextGenerator::GetVerticesArray>("GetVerticesArray");
    builder.Method<&TextGenerator::GetCharactersArray>("GetCharactersArray");
    builder.Method<&TextGenerator::GetLinesArray>("GetLinesArray");
    builder.Method<&TextGenerator::Dispose>("Dispose");
    // Registers FinalizeOverride under the script name Finalize with family (protected) access, as
    // on System.Object, so the collector reaches it as the object's finaliser.
    builder.Override<&TextGenerator::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
