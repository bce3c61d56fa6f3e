#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Maths/Rect.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// OrrinEngine.Font, FontStyle and CharacterInfo: the script face of the engine's fonts. Scripts request the
// characters they need, read their glyph rectangles and hear through textureRebuildCallback when the dynamic
// font texture was rebuilt (every rectangle read before is stale then).

namespace OrrinEngine
{
class Material;

#define ORRIN_ENUM_FontStyle(ENTRY) \
    ENTRY(Normal, 0) \
    ENTRY(Bold, 1) \
    ENTRY(Italic, 2) \
    ENTRY(BoldAndItalic, 3)
enum class FontStyle : int32_t
{
    ORRIN_ENUM_FontStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(FontStyle);

struct CharacterInfo
{
    int32_t index = 0;
    Rect uv;
    Rect vert;
    float width = 0;
    int32_t size = 0;
    FontStyle style = FontStyle::Normal;
    bool flipped = false;
};
SCRIPT_STRUCT(CharacterInfo);

class FontTextureRebuildCallback : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(FontTextureRebuildCallback)
};

class Font : public Object
{
    SCRIPT_CLASS(Font)
public:
    Font() {}

    Material* get_material();
    bool HasCharacter(char16_t character);
    ScriptRuntime::ArrayOf<System::String*>* get_fontNames();
    void RequestCharactersInTexture(System::String* characters, int32_t size, FontStyle style);
    void RequestCharactersInTexture(System::String* characters, int32_t size)
    {
        RequestCharactersInTexture(characters, size, FontStyle::Normal);
    }
    void RequestCharactersInTexture(System::String* characters) { RequestCharactersInTexture(characters, 0); }
    // False when the character is not in the texture at that size and style (request it first).
    bool GetCharacterInfo(char16_t character, CharacterInfo& info, int32_t size, FontStyle style);
    bool GetCharacterInfo(char16_t character, CharacterInfo& info, int32_t size)
    {
        return GetCharacterInfo(character, info, size, FontStyle::Normal);
    }
    bool GetCharacterInfo(char16_t character, CharacterInfo& info) { return GetCharacterInfo(character, info, 0); }
    bool get_dynamic();
    int32_t get_fontSize();

    FontTextureRebuildCallback* get_textureRebuildCallback() { return m_FontTextureRebuildCallback; }
    void set_textureRebuildCallback(FontTextureRebuildCallback* value) { m_FontTextureRebuildCallback = value; }
    // The engine calls it after the font's texture was rebuilt.
    void InvokeTextureRebuilt_Internal();

    ScriptRuntime::Ref<FontTextureRebuildCallback> m_FontTextureRebuildCallback = nullptr;
};

}
