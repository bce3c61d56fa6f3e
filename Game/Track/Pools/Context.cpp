/*
 * Holds an ordered list of theme names and compares contexts by the dotted text made from it.
 * Three constructors copy the names from a list, an array or a dotted string and build the text at
 * once; the one without arguments leaves that to ContextText on first use. Equals, the hash code
 * and ToString all go through ContextText, so they agree with each other as long as the names
 * don't change once the text exists.
 */
#include "Game/Track/Pools/Context.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace Game
{

using System::String;
using ContextNameArray = ScriptRuntime::ArrayOf<String*>;

Context::Context() : themeOrder(ScriptRuntime::New<ThemeNames>())
{
}

Context::Context(ThemeNames* pThemeOrder) : themeOrder(ScriptRuntime::New<ThemeNames>())
{
    // The names are copied, so a later change to the caller's list can't make themeOrder and
    // toString disagree.
    themeOrder->AddRange(ScriptRuntime::Ref<ThemeNames>(pThemeOrder).Get());
    toString = ThemeOrderToString(themeOrder);
}

Context::Context(ContextNameArray* pThemeOrder) : themeOrder(ScriptRuntime::New<ThemeNames>())
{
    ScriptRuntime::Ref<ContextNameArray> names(pThemeOrder);
    for (int32_t i = 0; i < names->get_Length(); ++i)
        themeOrder->Add((*names)[i]);
    toString = ThemeOrderToString(themeOrder);
}

Context::Context(String* pThemeOrder) : themeOrder(ScriptRuntime::New<ThemeNames>())
{
    ScriptRuntime::Ref<String> text(pThemeOrder);
    int32_t start = 0;
    // Runs one step past the last character so that the end closes the last part. "Core.Mines" has
    // its dot at 4, giving Substring(0, 4) and then, at i = 10, Substring(5, 5). The length is
    // tested first, which keeps get_Chars in range.
    for (int32_t i = 0; i <= text->get_Length(); ++i)
        if (i == text->get_Length() || text->get_Chars(i) == u'.')
        {
            themeOrder->Add(text->Substring(start, i - start));
            start = i + 1;
        }
    toString = ThemeOrderToString(themeOrder);
}

int32_t Context::get_count()
{
    return themeOrder->get_Count();
}

String* Context::get_Item(int32_t pIndex)
{
    return themeOrder->get_Item(pIndex);
}

bool Context::Contains(String* pTheme)
{
    for (int32_t i = 0; i < themeOrder->get_Count(); ++i)
        if (String::Equals(themeOrder->get_Item(i), pTheme, System::StringComparison::Ordinal))
            return true;
    return false;
}

bool Context::Equals(Context* s)
{
    return s != nullptr && String::Equals(ContextText(), s->ContextText(), System::StringComparison::Ordinal);
}

String* Context::ThemeOrderToString(ThemeNames* pThemeOrder)
{
    ContextNameArray* names = ScriptRuntime::Ref<ThemeNames>(pThemeOrder)->ToArray();
    return String::Join(ScriptRuntime::Literal<".">(), names, 0, names->get_Length());
}

bool Context::ContextEquals(System::Object* obj)
{
    // As gives null for an object of another class, and Equals answers false for null.
    return Equals(ScriptRuntime::As<Context>(obj));
}

String* Context::ContextText()
{
    // A context read from stored data has its names only.
    if (toString == nullptr)
        toString = themeOrder != nullptr ? ThemeOrderToString(themeOrder) : String::GetEmpty();
    return toString;
}

int32_t Context::ContextGetHashCode()
{
    // Hashes the same text that Equals compares, because equal map keys must have equal hash
    // codes.
    return ContextText()->GetHashCode();
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::Context, System::Object, "", "Context", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using Self = Game::Context;
    builder.Constructor<Self::ThemeNames*>();
    builder.Constructor<Game::ContextNameArray*>();
    builder.Constructor<System::String*>();
    SCRIPT_FIELD(themeOrder);
    // The text isn't stored with the names, so ContextText has to rebuild it after loading.
    SCRIPT_FIELD(toString, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(get_count);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(Contains);
    builder.Method<static_cast<bool (Self::*)(Self*)>(&Self::Equals)>("Equals");
    SCRIPT_METHOD(ThemeOrderToString);
    builder.Override<&Self::ContextText>("ToString");
    builder.Override<&Self::ContextEquals>("Equals");
    builder.Override<&Self::ContextGetHashCode>("GetHashCode");
}
