/*
 * Gives scripts their access to fonts and text generators: the functions here are native bodies
 * that RegisterFontBindings ties to a script class and method name. Font calls turn the script
 * object into its native Font and then query it or ask it to cache characters. Generator calls go
 * through a native pointer kept inside the script object, so Init has to run before Populate or
 * the getters, which raise an exception while that pointer is null. Populate packs its arguments
 * into one request, and later getters read the results from the same generator. Those results are
 * copied out, either into a new script array or into a list the caller supplies.
 */
#include "Runtime/Fonts/FontBindings.h"

#include <cstring>
#include <string>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/NativeTextGenerator.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"

// Native side of Font and TextGenerator.

namespace
{
// The script value OrrinEngine.CharacterInfo, field for field.
struct ScriptCharacterInfo
{
    // Font_GetCharacterInfo writes through a pointer to the script's own value, so changing the
    // order or size of a member here without the same change on the script side would put values
    // into the wrong fields.
    int32_t index;
    Rectf uv;
    Rectf vert;
    float width;
    int32_t size;
    int32_t style;
    bool flipped;
};

// The result of the conversion is dereferenced at once: a script object without a native font has
// to raise inside it, which is why callers use the reference unchecked.
Font& SelfFont(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Font>(self);
}

ScriptingObjectPtr Font_get_material(ScriptingObjectPtr self)
{
    Orrin::Material* material = SelfFont(self).GetMaterial();
    // A font without a material gives the script null; the wrapper is only asked for when there is
    // an object to wrap.
    return material != nullptr ? GetOrCreateScriptingWrapper(material) : nullptr;
}

bool Font_HasCharacter(ScriptingObjectPtr self, uint16_t character)
{
    return SelfFont(self).HasCharacter(character);
}

ScriptingArrayPtr Font_get_fontNames(ScriptingObjectPtr self)
{
    const std::vector<std::string>& names = SelfFont(self).GetFontNames();
    // The slots hold references to strings, not characters, hence the pointer-sized element. The
    // array gets its full length here and is then filled by index.
    ScriptingArrayPtr array =
        ScriptingArrayNew(GetCommonScriptingClasses().string, int32_t(sizeof(void*)), int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        ScriptingArraySetReference(array, int32_t(i), reinterpret_cast<ScriptingObjectPtr>(ScriptingStringNew(names[i].c_str())));
    return array;
}

void Font_RequestCharactersInTexture(ScriptingObjectPtr self, ScriptingStringPtr characters, int32_t size,
                                     int32_t style)
{
    Font& font = SelfFont(self);
    // The converted text is a named local because CacheCharacters receives a bare pointer and
    // length, which must stay valid during the call.
    const UTF16String text(ScriptingStringToUTF8(characters));
    font.CacheCharacters(text.data(), text.length(), size, uint32_t(style), {});
}

bool Font_GetCharacterInfo(ScriptingObjectPtr self, uint16_t character, ScriptCharacterInfo* info, int32_t size,
                           int32_t style)
{
    Font& font = SelfFont(self);
    // Only looks the character up and never caches it, so a script calls
    // RequestCharactersInTexture with the same size and style first. On false, info is left
    // untouched.
    if (!font.IsCharacterCached(character, size, uint32_t(style)))
        return false;
    info->index = character;
    // Size and style echo the arguments as given: a request with size 0 reports 0, not the font's
    // own size.
    info->size = size;
    info->style = style;
    bool flipped = false;
    // The rectangles go in as vert, then uv, the reverse of their order in the struct. Both are
    // Rectf, so swapping them would still compile.
    font.GetCharacterRects(character, size, uint32_t(style), info->vert, info->uv, flipped);
    info->flipped = flipped;
    info->width = font.GetCharacterAdvance(character, size, uint32_t(style));
    return true;
}

bool Font_get_dynamic(ScriptingObjectPtr self)
{
    return SelfFont(self).IsDynamic();
}

int32_t Font_get_fontSize(ScriptingObjectPtr self)
{
    return SelfFont(self).GetFontSize();
}

// The generator's record lives in the script field m_Ptr.
NativeTextGenerator** GeneratorSlot(ScriptingObjectPtr self)
{
    // Returns the address of the field, not its value, so that Init can store a new record through
    // it while the others read it. A null object or a class without the field gives null, and each
    // caller decides whether that is an error.
    if (self == nullptr)
        return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(self), "m_Ptr");
    if (field == nullptr)
        return nullptr;
    return reinterpret_cast<NativeTextGenerator**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
}

NativeTextGenerator& SelfGenerator(ScriptingObjectPtr self)
{
    NativeTextGenerator** slot = GeneratorSlot(self);
    // A null object, a missing field and a record that was never created all end in the same
    // script exception.
    if (slot == nullptr || *slot == nullptr)
        RaiseNullReferenceException("GetRef");
    return **slot;
}

void TextGenerator_Init(ScriptingObjectPtr self)
{
    // Without a slot nothing is allocated, so no record can exist that the script object could not
    // find again.
    if (NativeTextGenerator** slot = GeneratorSlot(self))
    {
        *slot = new NativeTextGenerator();
        MarkOwnedByScriptHandle(*slot);
    }
}

// Uses the slot directly instead of SelfGenerator, so disposing an object whose pointer is null
// does nothing instead of raising.
void TextGenerator_Dispose_cpp(ScriptingObjectPtr self)
{
    // m_Ptr is left as it is: the script object calls this once, from Dispose or its finaliser.
    if (NativeTextGenerator** slot = GeneratorSlot(self))
        delete *slot;
}

bool TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(
    ScriptingObjectPtr self, ScriptingStringPtr text, ScriptingObjectPtr font, const ColorRGBAf* color,
    int32_t fontSize, float lineSpacing, float scaleFactor, int32_t style, bool richText, bool bestFit,
    int32_t minSize, int32_t maxSize, int32_t verticalOverflow, int32_t horizontalOverflow, bool updateBounds,
    int32_t anchor, float extentsX, float extentsY, float pivotX, float pivotY, bool generateOutOfBounds)
{
    NativeTextGenerator& generator = SelfGenerator(self);
    NativeTextGenerator::Request request;
    request.text = ScriptingStringToUTF8(text);
    // Unlike SelfFont, the result is not checked here; a null font would travel on to Populate in
    // the request.
    request.font = ScriptingObjectToNative<Font>(font);
    // The colour arrives as floats by pointer and is stored as bytes; a null pointer means opaque
    // white.
    request.color = color != nullptr ? ConvertToColorRGBA32(*color) : ColorRGBA32(255, 255, 255, 255);
    request.fontSize = fontSize;
    request.lineSpacing = lineSpacing;
    request.scaleFactor = scaleFactor;
    request.fontStyle = uint32_t(style);
    request.richText = richText;
    request.resizeTextForBestFit = bestFit;
    request.resizeTextMinSize = minSize;
    request.resizeTextMaxSize = maxSize;
    request.verticalOverflow = verticalOverflow;
    request.horizontalOverflow = horizontalOverflow;
    request.updateBounds = updateBounds;
    request.anchor = anchor;
    request.extents = Vector2f(extentsX, extentsY);
    request.pivot = Vector2f(pivotX, pivotY);
    request.generateOutOfBounds = generateOutOfBounds;
    generator.Populate(request);
    // Reports the validity left by this run, the same state that later makes the character and
    // line counts read 0.
    return SelfGenerator(self).IsValid();
}

Rectf TextGenerator_get_rectExtents(ScriptingObjectPtr self)
{
    const NativeTextGenerator& generator = SelfGenerator(self);
    return Rectf(0, 0, generator.GetRectWidth(), generator.GetRectHeight());
}

int32_t TextGenerator_get_vertexCount(ScriptingObjectPtr self)
{
    return SelfGenerator(self).GetVertexCount();
}

int32_t TextGenerator_get_characterCount(ScriptingObjectPtr self)
{
    const NativeTextGenerator& generator = SelfGenerator(self);
    // An invalid generator counts as empty, whatever its vector still holds.
    return generator.IsValid() ? int32_t(generator.GetCharacters().size()) : 0;
}

int32_t TextGenerator_get_lineCount(ScriptingObjectPtr self)
{
    const NativeTextGenerator& generator = SelfGenerator(self);
    return generator.IsValid() ? int32_t(generator.GetLines().size()) : 0;
}

int32_t TextGenerator_get_fontSizeUsedForBestFit(ScriptingObjectPtr self)
{
    return SelfGenerator(self).GetFontSizeUsedForBestFit();
}

// Returns a reference into the list object's own memory, so assigning to it changes the script
// list. T must match the field's real type; the fallback offset serves only when the name is not
// found.
template <class T>
T& ListField(ScriptingObjectPtr list, const char* name, int32_t fallbackOffset)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(list), name);
    const int32_t offset = field != nullptr ? ScriptingFieldGetOffset(field) : fallbackOffset;
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(list) + offset);
}

// Copies n entries into a script List<T>, growing its backing array only when it is too short.
template <class T>
void FillList(ScriptingObjectPtr list, const T* entries, int32_t count, ScriptingClassPtr elementClass)
{
    // The fallback offsets assume a header of one pointer, then the array reference, then two
    // 32-bit integers. With 8-byte pointers that gives 8, 16 and 20; with 4-byte pointers 4, 8 and
    // 12.
    constexpr int32_t kHeader = int32_t(sizeof(void*));
    ScriptingArrayPtr& items = ListField<ScriptingArrayPtr>(list, "_items", kHeader);
    int32_t& size = ListField<int32_t>(list, "_size", kHeader + int32_t(sizeof(void*)));
    int32_t& version = ListField<int32_t>(list, "_version", kHeader + int32_t(sizeof(void*)) + 4);
    // The array's length is the list's capacity. With capacity 8, 5 entries reuse the array and
    // slots 5 to 7 keep old data beyond the size; 12 entries get a new array of exactly 12. Old
    // contents need no copying, as the list is overwritten from the start.
    if (items == nullptr || ScriptingArrayLength(items) < count)
        items = ScriptingArrayNew(elementClass, int32_t(sizeof(T)), count);
    // Skipping the copy for zero entries avoids addressing element 0 of an empty array. The copy
    // is bytewise, so T must have the same layout as the script element.
    if (count > 0)
        std::memcpy(ScriptingArrayElementAddress(items, 0, int32_t(sizeof(T))), entries, size_t(count) * sizeof(T));
    size = count;
    // Script enumerators compare this number, so a loop already running over the list notices that
    // its contents changed.
    ++version;
}

template <class T>
ScriptingArrayPtr NewFilledArray(const T* entries, int32_t count, ScriptingClassPtr elementClass)
{
    // The length is exactly count, so zero entries yield an empty array and not null.
    ScriptingArrayPtr array = ScriptingArrayNew(elementClass, int32_t(sizeof(T)), count);
    if (count > 0)
        std::memcpy(ScriptingArrayElementAddress(array, 0, int32_t(sizeof(T))), entries, size_t(count) * sizeof(T));
    return array;
}

// Runs before the generator is looked up, so a null list is reported first, and before ListField
// would read the list's class.
void RequireList(ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
}

void TextGenerator_GetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    RequireList(list);
    const std::vector<UIVertex>& vertices = SelfGenerator(self).GetVertices();
    FillList(list, vertices.data(), int32_t(vertices.size()), GetCommonScriptingClasses().uiVertex);
}

void TextGenerator_GetCharactersInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    RequireList(list);
    const std::vector<UICharInfo>& characters = SelfGenerator(self).GetCharacters();
    FillList(list, characters.data(), int32_t(characters.size()), GetCommonScriptingClasses().uiCharInfo);
}

void TextGenerator_GetLinesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    RequireList(list);
    const std::vector<UILineInfo>& lines = SelfGenerator(self).GetLines();
    FillList(list, lines.data(), int32_t(lines.size()), GetCommonScriptingClasses().uiLineInfo);
}

ScriptingArrayPtr TextGenerator_GetVerticesArray(ScriptingObjectPtr self)
{
    const NativeTextGenerator& generator = SelfGenerator(self);
    // The copy reads GetVertexCount entries from the vector, so that count must never exceed the
    // vector's size.
    return NewFilledArray(generator.GetVertices().data(), generator.GetVertexCount(),
                          GetCommonScriptingClasses().uiVertex);
}

ScriptingArrayPtr TextGenerator_GetCharactersArray(ScriptingObjectPtr self)
{
    const NativeTextGenerator& generator = SelfGenerator(self);
    // Uses the same rule as get_characterCount, so the array's length agrees with the count a
    // script reads.
    const int32_t count = generator.IsValid() ? int32_t(generator.GetCharacters().size()) : 0;
    return NewFilledArray(generator.GetCharacters().data(), count, GetCommonScriptingClasses().uiCharInfo);
}

ScriptingArrayPtr TextGenerator_GetLinesArray(ScriptingObjectPtr self)
{
    const NativeTextGenerator& generator = SelfGenerator(self);
    const int32_t count = generator.IsValid() ? int32_t(generator.GetLines().size()) : 0;
    return NewFilledArray(generator.GetLines().data(), count, GetCommonScriptingClasses().uiLineInfo);
}
} // namespace

// The functions above are local to this source file, so scripts reach them only through this
// table. The strings must equal the script's class and method names, and each signature must match
// its script declaration parameter by parameter.
void RegisterFontBindings()
{
    REGISTER_BINDING("Font", "get_material", Font_get_material);
    REGISTER_BINDING("Font", "HasCharacter", Font_HasCharacter);
    REGISTER_BINDING("Font", "get_fontNames", Font_get_fontNames);
    REGISTER_BINDING("Font", "RequestCharactersInTexture", Font_RequestCharactersInTexture);
    REGISTER_BINDING("Font", "GetCharacterInfo", Font_GetCharacterInfo);
    REGISTER_BINDING("Font", "get_dynamic", Font_get_dynamic);
    REGISTER_BINDING("Font", "get_fontSize", Font_get_fontSize);
    REGISTER_BINDING("TextGenerator", "Init", TextGenerator_Init);
    REGISTER_BINDING("TextGenerator", "Dispose_cpp", TextGenerator_Dispose_cpp);
    REGISTER_BINDING("TextGenerator", "INTERNAL_CALL_Populate_Internal_cpp",
                     TextGenerator_INTERNAL_CALL_Populate_Internal_cpp);
    REGISTER_BINDING("TextGenerator", "get_rectExtents", TextGenerator_get_rectExtents);
    REGISTER_BINDING("TextGenerator", "get_vertexCount", TextGenerator_get_vertexCount);
    REGISTER_BINDING("TextGenerator", "get_characterCount", TextGenerator_get_characterCount);
    REGISTER_BINDING("TextGenerator", "get_lineCount", TextGenerator_get_lineCount);
    REGISTER_BINDING("TextGenerator", "get_fontSizeUsedForBestFit", TextGenerator_get_fontSizeUsedForBestFit);
    REGISTER_BINDING("TextGenerator", "GetVerticesInternal", TextGenerator_GetVerticesInternal);
    REGISTER_BINDING("TextGenerator", "GetCharactersInternal", TextGenerator_GetCharactersInternal);
    REGISTER_BINDING("TextGenerator", "GetLinesInternal", TextGenerator_GetLinesInternal);
    REGISTER_BINDING("TextGenerator", "GetVerticesArray", TextGenerator_GetVerticesArray);
    REGISTER_BINDING("TextGenerator", "GetCharactersArray", TextGenerator_GetCharactersArray);
    REGISTER_BINDING("TextGenerator", "GetLinesArray", TextGenerator_GetLinesArray);
}
