/*
 * Backs the script class Font with engine calls and registers it together with its enum, struct
 * and delegate. The query and request methods keep nothing on the C++ side: they forward through
 * FONT_CALL with the font itself as first argument. The callback runs the other way: script code
 * stores a delegate in m_FontTextureRebuildCallback and InvokeTextureRebuilt_Internal fires it.
 * The definitions at the end give the script runtime the names under which these members are
 * known.
 */
#include "ScriptApi/Text/Font.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"

// Adjacent literals are joined, so Name has to be a string literal: "get_dynamic()" becomes
// "OrrinEngine.Font::get_dynamic()". The function type is written apart from that signature text,
// so a change to one needs the matching change in the other.
#define FONT_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Font::" Name)

namespace OrrinEngine
{

Material* Font::get_material()
{
    return FONT_CALL(Material* (*)(Font*), "get_material()")(this);
}

bool Font::HasCharacter(char16_t character)
{
    return FONT_CALL(bool (*)(Font*, char16_t), "HasCharacter(System.Char)")(this, character);
}

ScriptRuntime::ArrayOf<System::String*>* Font::get_fontNames()
{
    return FONT_CALL(ScriptRuntime::ArrayOf<System::String*>* (*)(Font*), "get_fontNames()")(this);
}

// The shorter overloads end here, with size 0 and FontStyle::Normal filled in. The style crosses
// as a plain int32_t, the enum's underlying type, while the signature text still names the enum.
void Font::RequestCharactersInTexture(System::String* characters, int32_t size, FontStyle style)
{
    FONT_CALL(void (*)(Font*, System::String*, int32_t, int32_t),
              "RequestCharactersInTexture(System.String,System.Int32,OrrinEngine.FontStyle)")(this, characters, size,
                                                                                            int32_t(style));
}

// The reference is passed on as a pointer, which is what the by-reference CharacterInfo& in the
// signature text stands for. Check the result before using info.
bool Font::GetCharacterInfo(char16_t character, CharacterInfo& info, int32_t size, FontStyle style)
{
    return FONT_CALL(bool (*)(Font*, char16_t, CharacterInfo*, int32_t, int32_t),
                     "GetCharacterInfo(System.Char,OrrinEngine.CharacterInfo&,System.Int32,OrrinEngine.FontStyle)")(
        this, character, &info, size, int32_t(style));
}

bool Font::get_dynamic()
{
    return FONT_CALL(bool (*)(Font*), "get_dynamic()")(this);
}

int32_t Font::get_fontSize()
{
    return FONT_CALL(int32_t (*)(Font*), "get_fontSize()")(this);
}

void Font::InvokeTextureRebuilt_Internal()
{
    // The pointer is read once, so the null test and the call use the same delegate. Without a
    // callback nothing happens.
    if (FontTextureRebuildCallback* callback = m_FontTextureRebuildCallback)
        callback->Invoke();
}

}

// The table takes the same entry list that declares the enumerators, so a style added there
// reaches both.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, FontStyle, "OrrinEngine", "FontStyle", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_FontStyle)

SCRIPT_DEFINE_STRUCT(OrrinEngine, CharacterInfo, "OrrinEngine", "CharacterInfo", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::CharacterInfo;
    builder.Field<&CharacterInfo::index>("index");
    builder.Field<&CharacterInfo::uv>("uv");
    builder.Field<&CharacterInfo::vert>("vert");
    builder.Field<&CharacterInfo::width>("width");
    builder.Field<&CharacterInfo::size>("size");
    builder.Field<&CharacterInfo::style>("style");
    builder.Field<&CharacterInfo::flipped>("flipped");
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::FontTextureRebuildCallback, System::MulticastDelegate, "OrrinEngine",
                          "FontTextureRebuildCallback", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<OrrinEngine::FontTextureRebuildCallback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Font, OrrinEngine::Object, "OrrinEngine", "Font", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::CharacterInfo;
    using OrrinEngine::Font;
    using OrrinEngine::FontStyle;
    using System::String;
    builder.Field<&Font::m_FontTextureRebuildCallback>("m_FontTextureRebuildCallback", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&Font::get_material>("get_material");
    builder.Method<&Font::HasCharacter>("HasCharacter");
    builder.Method<&Font::get_fontNames>("get_fontNames");
    // The name is overloaded, so its bare address would be ambiguous; each cast picks one
    // signature, and all three share one script name.
    builder.Method<static_cast<void (Font::*)(String*, int32_t, FontStyle)>(&Font::RequestCharactersInTexture)>(
        "RequestCharactersInTexture");
    builder.Method<static_cast<void (Font::*)(String*, int32_t)>(&Font::RequestCharactersInTexture)>(
        "RequestCharactersInTexture");
    builder.Method<static_cast<void (Font::*)(String*)>(&Font::RequestCharactersInTexture)>(
        "RequestCharactersInTexture");
    builder.Method<static_cast<bool (Font::*)(char16_t, CharacterInfo&, int32_t, FontStyle)>(&Font::GetCharacterInfo)>(
        "GetCharacterInfo");
    builder.Method<&Font::get_dynamic>("get_dynamic");
    builder.Method<&Font::get_fontSize>("get_fontSize");
    builder.Method<&Font::get_textureRebuildCallback>("get_textureRebuildCallback");
    builder.Method<&Font::set_textureRebuildCallback>("set_textureRebuildCallback");
    builder.Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal");
}
