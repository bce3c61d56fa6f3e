#include "Game/Track/Pools/ResMan.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Queue.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/AssetBundle.h"
#include "ScriptApi/Coroutines/Resources.h"

namespace Game
{

using System::String;
using ResManPathList = System::Collections::Generic::List<String*>;
using ThemeFiles = System::Collections::Generic::Dictionary<String*, FileEntry*>;
using LoadedThemes = System::Collections::Generic::Dictionary<String*, ThemeView*>;
using ContextStack = System::Collections::Generic::Stack<Context*>;

ThemeData::ThemeData() : files(ScriptRuntime::New<ResManPathList>())
{
}

FileEntry::FileEntry(String* resManPath) : _resManPath(resManPath), _extensionlessPath(resManPath)
{
    ScriptRuntime::Ref<String> path(resManPath);
    const int32_t dot = path->LastIndexOf(u'.');
    if (dot >= 0 && dot > path->LastIndexOf(u'/'))
        _extensionlessPath = path->Substring(0, dot);
}

ThemeView::ThemeView(String* pName, ThemeData* data, OrrinEngine::AssetBundle* bundle)
    : name(pName), assetBundle(bundle), files(ScriptRuntime::New<ThemeFiles>())
{
    for (String* path : *ScriptRuntime::Ref<ThemeData>(data)->files)
        files->Add(path, ScriptRuntime::New<FileEntry>(path));
}

bool ThemeView::HasFile(String* resManPath)
{
    return files->ContainsKey(resManPath);
}

bool ThemeView::TryLoadFile(String* resManPath, System::Type* assetType, OrrinEngine::Object*& obj)
{
    FileEntry* entry = nullptr;
    if (!files->TryGetValue(resManPath, entry))
    {
        obj = nullptr;
        return false;
    }
    String* fullPath = GetFullResourcePath(entry->get_extensionlessPath());
    if (OrrinEngine::Object::op_Implicit(assetBundle))
        obj = assetBundle->Load(fullPath, assetType);
    else
        obj = OrrinEngine::Resources::Load(fullPath, assetType);
    return true;
}

String* ThemeView::GetFullResourcePath(String* resManPath)
{
    if (OrrinEngine::Object::op_Implicit(assetBundle))
        return resManPath;
    String* core = ScriptRuntime::Literal<"Core">();
    if (String::op_Equality(name, core))
        return String::Concat(core, ScriptRuntime::Literal<"/">(), resManPath);
    return String::Concat(ScriptRuntime::Literal<"Themes/">(), name, ScriptRuntime::Literal<"/">(), resManPath);
}

ResMan::ResMan() : loadedThemes(ScriptRuntime::New<LoadedThemes>()), contextStack(ScriptRuntime::New<ContextStack>())
{
}

Context* ResMan::get_currentContext()
{
    return contextStack->Peek();
}

int32_t ResMan::get_contextStackCount()
{
    return contextStack->get_Count();
}

void ResMan::PushThemeContext(Context* context)
{
    contextStack->Push(context);
}

void ResMan::PopThemeContext()
{
    contextStack->Pop();
}

void ResMan::LoadThemeFromData(String* themeName, ThemeData* data, OrrinEngine::AssetBundle* assetBundle)
{
    if (loadedThemes->ContainsKey(themeName))
        ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(
            String::Concat(ScriptRuntime::Literal<"[ResMan] ThemeData already loaded for theme: ">(), themeName)));
    loadedThemes->Add(themeName, ScriptRuntime::New<ThemeView>(themeName, data, assetBundle));
}

bool ResMan::IsThemeLoaded(String* theme)
{
    return theme && loadedThemes->ContainsKey(theme);
}

bool ResMan::TryLoadObjectWithTheme(String* themeName, String* resManPath, System::Type* assetType,
                                    OrrinEngine::Object*& obj)
{
    obj = nullptr;
    ThemeView* theme = nullptr;
    if (String::IsNullOrEmpty(resManPath) || !themeName || !loadedThemes->TryGetValue(themeName, theme))
        return false;
    // An unlisted path answers false from the view's own lookup.
    return theme->TryLoadFile(resManPath, assetType, obj);
}

OrrinEngine::Object* ResMan::LoadObjectWithTheme(String* themeName, String* resManPath, System::Type* assetType)
{
    OrrinEngine::Object* obj = nullptr;
    TryLoadObjectWithTheme(themeName, resManPath, assetType, obj);
    return obj;
}

}

SCRIPT_DEFINE_CLASS(Game::ThemeData, System::Object, "", "ThemeData", Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(files);
}

SCRIPT_DEFINE_CLASS(Game::FileEntry, System::Object, "", "FileEntry", Game::GetScriptImage)
{
    builder.Constructor<System::String*>();
    SCRIPT_FIELD(_resManPath, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_extensionlessPath, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_resManPath);
    SCRIPT_METHOD(get_extensionlessPath);
}

SCRIPT_DEFINE_CLASS(Game::ThemeView, System::Object, "", "ThemeView", Game::GetScriptImage)
{
    builder.Constructor<System::String*, Game::ThemeData*, OrrinEngine::AssetBundle*>();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(assetBundle);
    SCRIPT_FIELD(files);
    SCRIPT_METHOD(HasFile);
    SCRIPT_METHOD(TryLoadFile);
    SCRIPT_METHOD(GetFullResourcePath);
}

SCRIPT_DEFINE_CLASS(Game::ResMan, System::Object, "", "ResMan", Game::GetScriptImage)
{
    using Self = Game::ResMan;
    builder.Constructor<>();
    SCRIPT_FIELD(loadedThemes);
    SCRIPT_FIELD(contextStack);
    SCRIPT_METHOD(get_currentContext);
    SCRIPT_METHOD(get_contextStackCount);
    SCRIPT_METHOD(PushThemeContext);
    SCRIPT_METHOD(PopThemeContext);
    SCRIPT_METHOD(LoadThemeFromData);
    SCRIPT_METHOD(IsThemeLoaded);
    builder.Method<static_cast<bool (Self::*)(System::String*, System::String*, System::Type*, OrrinEngine::Object*&)>(
        &Self::TryLoadObjectWithTheme)>("TryLoadObjectWithTheme");
    builder.Method<static_cast<OrrinEngine::Object* (Self::*)(System::String*, System::String*, System::Type*)>(
        &Self::LoadObjectWithTheme)>("LoadObjectWithTheme");
}
