#include "Game/Track/Pools/Context.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"

namespace Game
{

using ThemeNameList = System::Collections::Generic::List<System::String*>;

Context::Context(ThemeNameList* pThemeOrder) : themeOrder(ScriptRuntime::New<ThemeNameList>())
{
    themeOrder->AddRange(pThemeOrder);
    ScriptRuntime::ArrayOf<System::String*>* names = themeOrder->ToArray();
    toString = System::String::Join(ScriptRuntime::Literal<".">(), names, 0, names->get_Length());
}

int32_t Context::get_count()
{
    return themeOrder->get_Count();
}

System::String* Context::get_Item(int32_t pIndex)
{
    return themeOrder->get_Item(pIndex);
}

}

SCRIPT_DEFINE_CLASS(Game::Context, System::Object, "", "Context", Game::GetScriptImage)
{
    using Self = Game::Context;
    builder.Constructor<Game::ThemeNameList*>();
    SCRIPT_FIELD(themeOrder);
    SCRIPT_FIELD(toString, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_count);
    SCRIPT_METHOD(get_Item);
    builder.Override<&Self::ContextText>("ToString");
}
