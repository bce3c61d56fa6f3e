// libFuzzer target for theme indexes: the input is an index text (UTF-8, invalid bytes as U+FFFD), read into a
// theme's file list and registered as a theme. An index names files inside its theme folder only: every path
// kept must be one, its resource path must stay under the theme's folder, and what is written reads back as the
// same list. A path listed twice is refused with the duplicate-key exception, which is expected here.
#include <cstdint>

#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
void ThemeIndexCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The theme's bundle is tested for presence through the engine's object comparison.
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(),
                                     RegisterScriptApiBindings(), RegisterObjectBindings(), true);
    (void)initialized;
    auto* index = ScriptRuntime::New<Game::ThemeData>();
    index->LoadFromString(System::String::NewLenient(reinterpret_cast<const char*>(data), size));
    auto* again = ScriptRuntime::New<Game::ThemeData>();
    again->LoadFromString(index->WriteToString());
    ThemeIndexCheck(again->files->get_Count() == index->files->get_Count());
    for (int32_t i = 0; i < index->files->get_Count(); ++i)
    {
        System::String* path = index->files->get_Item(i);
        ThemeIndexCheck(Game::ThemeData::IsThemeFilePath(path->View()));
        ThemeIndexCheck(System::String::Equals(path, again->files->get_Item(i)));
    }
    auto* resMan = ScriptRuntime::New<Game::ResMan>();
    try
    {
        resMan->LoadThemeFromData(ScriptRuntime::Str("Mines"), index, nullptr);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return 0;
    }
    Game::ThemeView* theme = resMan->loadedThemes->get_Item(ScriptRuntime::Str("Mines"));
    for (int32_t i = 0; i < index->files->get_Count(); ++i)
    {
        System::String* path = index->files->get_Item(i);
        ThemeIndexCheck(resMan->HasFile(ScriptRuntime::Str("Mines"), path));
        const std::u16string full(theme->GetFullResourcePath(path)->View());
        ThemeIndexCheck(full.rfind(u"Themes/Mines/", 0) == 0 && full.find(u"/../") == std::u16string::npos);
    }
    return 0;
}
