/*
 * Finds and loads assets by theme name and path, from asset bundles or from the engine's
 * resources. LoadThemeIndex reads a theme's index text, and LoadThemeFromData turns the file list
 * in it into a ThemeView, stored in loadedThemes under the theme's name; until then the theme's
 * files can't be found. A stack of contexts says which themes are in use. The one-argument HasFile
 * and GetThemeOrder read the top context, so one must be pushed before they are called.
 */
#include "Game/Track/Pools/ResMan.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Queue.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/AssetBundle.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Coroutines/Resources.h"

#include <string>

namespace Game
{

using System::String;
using ThemeFiles = System::Collections::Generic::Dictionary<String*, FileEntry*>;
using LoadedThemes = System::Collections::Generic::Dictionary<String*, ThemeView*>;
using ContextStack = System::Collections::Generic::Stack<Context*>;

namespace
{
String* ResManCore()
{
    return ScriptRuntime::Literal<"Core">();
}

// Raises a script exception and does not come back, so callers need no return after it.
[[noreturn]] void ResManRaise(const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(String::New(message)));
}
}

FileEntry::FileEntry(String* resManPath) : _resManPath(resManPath), _extensionlessPath(resManPath)
{
    ScriptRuntime::Ref<String> path(resManPath);
    const int32_t dot = path->LastIndexOf(u'.');
    // The dot must lie behind the last slash to count as the start of an extension.
    // "Props/Rock.prefab" has its slash at 5 and its dot at 10 and becomes "Props/Rock";
    // "v1.2/Rock" has its dot at 2 and its slash at 4 and stays whole. Without a slash the second
    // search gives -1, so the dot alone decides.
    if (dot >= 0 && dot > path->LastIndexOf(u'/'))
        _extensionlessPath = path->Substring(0, dot);
}

ThemeView::ThemeView(String* pName, ThemeData* data, OrrinEngine::AssetBundle* bundle)
    : name(pName), assetBundle(bundle), files(ScriptRuntime::New<ThemeFiles>())
{
    // The key is the listed path with its extension, so lookups must use that form. A path listed
    // twice raises the map's duplicate-key error.
    for (String* path : *ScriptRuntime::Ref<ThemeData>(data)->files)
        files->Add(path, ScriptRuntime::New<FileEntry>(path));
}

bool ThemeView::HasFile(String* resManPath)
{
    // The null test comes first because the map raises an error for a null key.
    return resManPath != nullptr && files->ContainsKey(resManPath);
}

// The answer says whether the path is listed, not whether the load worked: true with a null obj
// means that the theme lists the file but the loader gave nothing for it.
bool ThemeView::TryLoadFile(String* resManPath, System::Type* assetType, OrrinEngine::Object*& obj)
{
    FileEntry* entry = nullptr;
    if (resManPath == nullptr || !files->TryGetValue(resManPath, entry))
    {
        obj = nullptr;
        return false;
    }
    // The lookup used the path with its extension, while both loaders are asked for the one
    // without it.
    String* fullPath = GetFullResourcePath(entry->get_extensionlessPath());
    if (OrrinEngine::Object::op_Implicit(assetBundle))
        obj = assetBundle->Load(fullPath, assetType);
    else
        obj = OrrinEngine::Resources::Load(fullPath, assetType);
    return true;
}

// Where the path points depends on the source. "Props/Rock" stays as it is for a bundle, becomes
// "Core/Props/Rock" for the Core theme and "Themes/Mines/Props/Rock" for a theme named "Mines".
// LoadThemeIndex builds its index paths by the same layout, so the two must be changed together.
String* ThemeView::GetFullResourcePath(String* resManPath)
{
    if (OrrinEngine::Object::op_Implicit(assetBundle))
        return resManPath;
    if (String::op_Equality(name, ResManCore()))
        return String::Concat(ResManCore(), ScriptRuntime::Literal<"/">(), resManPath);
    return String::Concat(ScriptRuntime::Literal<"Themes/">(), name, ScriptRuntime::Literal<"/">(), resManPath);
}

ResMan::ResMan() : loadedThemes(ScriptRuntime::New<LoadedThemes>()), contextStack(ScriptRuntime::New<ContextStack>())
{
}

Context* ResMan::get_currentContext()
{
    // Peek raises an error on an empty stack; get_contextStackCount lets a caller check first.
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

// Takes off the context pushed last, so pushes and pops must be paired in reverse order. Popping
// an empty stack raises an error.
void ResMan::PopThemeContext()
{
    contextStack->Pop();
}

void ResMan::LoadThemeIndex(String* themeName, OrrinEngine::AssetBundle* assetBundle)
{
    OrrinEngine::TextAsset* index = nullptr;
    if (OrrinEngine::Object::op_Implicit(assetBundle))
    {
        // As turns an asset of another class into null, so a missing index and one of the wrong
        // class end in the same error below.
        index = ScriptRuntime::As<OrrinEngine::TextAsset>(reinterpret_cast<System::Object*>(assetBundle->Load(
            ScriptRuntime::Literal<"index">(), ScriptRuntime::TypeObjectOf<OrrinEngine::TextAsset>())));
        if (!OrrinEngine::Object::op_Implicit(index))
        {
            const std::string message = "[ResMan] Theme index " + TrackText(themeName) +
                                        " not found in assetbundle: " + TrackText(assetBundle->get_name());
            // Logged before it is raised, so the message is in the log even if a caller catches
            // the exception.
            GameLogError(message);
            ResManRaise(message);
        }
    }
    else
    {
        // Core has a folder of its own beside "Themes/", so its index path can't be built like the
        // others.
        String* path = String::op_Equality(themeName, ResManCore())
                           ? ScriptRuntime::Literal<"Core/index">()
                           : String::Concat(ScriptRuntime::Literal<"Themes/">(), themeName,
                                            ScriptRuntime::Literal<"/index">());
        index = ScriptRuntime::As<OrrinEngine::TextAsset>(reinterpret_cast<System::Object*>(
            OrrinEngine::Resources::Load(path, ScriptRuntime::TypeObjectOf<OrrinEngine::TextAsset>())));
        if (!OrrinEngine::Object::op_Implicit(index))
        {
            const std::string message = "[ResMan] Theme not found:" + TrackText(themeName) + " at:" + TrackText(path);
            GameLogError(message);
            ResManRaise(message);
        }
    }
    auto* data = ScriptRuntime::New<ThemeData>();
    data->LoadFromString(index->get_text());
    // A theme that is already loaded is refused only in this call, after its index has been read.
    LoadThemeFromData(themeName, data, assetBundle);
}

void ResMan::LoadThemeFromData(String* themeName, ThemeData* data, OrrinEngine::AssetBundle* assetBundle)
{
    // A second load raises an error instead of replacing the view, so the ThemeView made first
    // stays in use.
    if (loadedThemes->ContainsKey(themeName))
        ResManRaise("[ResMan] ThemeData already loaded for theme: " + TrackText(themeName));
    loadedThemes->Add(themeName, ScriptRuntime::New<ThemeView>(themeName, data, assetBundle));
}

bool ResMan::IsThemeLoaded(String* theme)
{
    // A null name counts as not loaded; the map itself would raise an error for it.
    return theme && loadedThemes->ContainsKey(theme);
}

// Stops at the first name that isn't loaded. A context without names gives true, since nothing in
// it is missing.
bool ResMan::AreContextsThemesLoaded(Context* pContext)
{
    ScriptRuntime::Ref<Context> context(pContext);
    for (int32_t i = 0; i < context->get_count(); ++i)
        if (!IsThemeLoaded(context->get_Item(i)))
            return false;
    return true;
}

ResMan::ThemeNameArray* ResMan::GetListOfLoadedThemes()
{
    ThemeNameArray* names = ThemeNameArray::New(loadedThemes->get_Count());
    int32_t i = 0;
    // The names come in the map's own order, which callers should not take for load order or theme
    // priority.
    loadedThemes->ForEach([&](String* name, ThemeView*) { (*names)[i++] = name; });
    return names;
}

// On false the list is null. On true it is a new array of the listed paths with their extensions,
// empty for a theme without files, and changing it leaves the theme as it was.
bool ResMan::TryGetLoadedThemeFiles(String* pThemeName, ThemeNameArray*& pFileList)
{
    ThemeView* theme = nullptr;
    if (pThemeName == nullptr || !loadedThemes->TryGetValue(pThemeName, theme))
    {
        pFileList = nullptr;
        return false;
    }
    pFileList = ThemeNameArray::New(theme->files->get_Count());
    int32_t i = 0;
    theme->files->ForEach([&](String* path, FileEntry*) { (*pFileList)[i++] = path; });
    return true;
}

String* ResMan::GetThemeOrder()
{
    ScriptRuntime::Ref<Context> context(get_currentContext());
    auto* reversed = ThemeNameArray::New(context->get_count());
    // Contexts run from general to specific, and this text is the reverse, in the order of lookup:
    // a context of "Core" and "Mines" gives "Mines,Core".
    for (int32_t i = 0; i < context->get_count(); ++i)
        (*reversed)[i] = context->get_Item(context->get_count() - 1 - i);
    return String::Join(ScriptRuntime::Literal<",">(), reversed, 0, reversed->get_Length());
}

bool ResMan::HasFile(String* resManPath)
{
    ScriptRuntime::Ref<Context> context(get_currentContext());
    // Starts at the last, most specific name; names whose theme isn't loaded are passed over.
    for (int32_t i = context->get_count() - 1; i >= 0; --i)
    {
        ThemeView* theme = nullptr;
        if (String* name = context->get_Item(i); name != nullptr && loadedThemes->TryGetValue(name, theme))
            return theme->HasFile(resManPath);
    }
    return false;
}

bool ResMan::HasFile(String* themeName, String* resManPath)
{
    // get_Item raises an error for a theme that isn't loaded, whereas TryLoadObjectWithTheme just
    // answers false.
    return loadedThemes->get_Item(themeName)->HasFile(resManPath);
}

bool ResMan::HasFileInAnyTheme(String* themeName, String* resManPath)
{
    return HasFile(themeName, resManPath);
}

bool ResMan::TryLoadObjectWithTheme(String* themeName, String* resManPath, System::Type* assetType,
                                    OrrinEngine::Object*& obj)
{
    // Cleared before the checks, so an early false never leaves an old object in the caller's
    // variable.
    obj = nullptr;
    ThemeView* theme = nullptr;
    // The name is tested for null before the map sees it, and theme is set only when the last test
    // finds an entry.
    if (String::IsNullOrEmpty(resManPath) || !themeName || !loadedThemes->TryGetValue(themeName, theme))
        return false;
    // An unlisted path answers false from the view's own lookup.
    return theme->TryLoadFile(resManPath, assetType, obj);
}

// Drops the true or false of the lookup: null can mean an unknown theme, an unlisted path or a
// load that gave nothing.
OrrinEngine::Object* ResMan::LoadObjectWithTheme(String* themeName, String* resManPath, System::Type* assetType)
{
    OrrinEngine::Object* obj = nullptr;
    TryLoadObjectWithTheme(themeName, resManPath, assetType, obj);
    return obj;
}

bool ResMan::IsFolder(String* pResManPath)
{
    // Judged by the text alone, without asking a theme or the disk: a path with no dot in it
    // counts as a folder.
    return ScriptRuntime::Ref<String>(pResManPath)->IndexOf(u'.') < 0;
}

// Cuts off the folders and the extension. For "Props/Rock.prefab" start is 6 and dot is 10, so
// Substring(6, 4) gives "Rock". Without a slash start is 0. A dot that is absent or sits in a
// folder name lies before start, and the name then runs to the end of the text. Null and empty
// paths come back unchanged.
String* ResMan::PrettyAssetName(String* assetPath)
{
    if (String::IsNullOrEmpty(assetPath))
        return assetPath;
    const int32_t start = assetPath->LastIndexOf(u'/') + 1;
    const int32_t dot = assetPath->LastIndexOf(u'.');
    const int32_t end = dot >= start ? dot : assetPath->get_Length();
    return assetPath->Substring(start, end - start);
}

// The arrays are kept as passed, not copied, so they stay shared with the caller.
ResManAsset::ResManAsset(String* pPrefix, String* pSuffix, ScriptRuntime::ArrayOf<String*>* pIncludeThemes,
                         ScriptRuntime::ArrayOf<String*>* pExcludeThemes)
    : prefix(pPrefix), suffix(pSuffix), includeThemes(pIncludeThemes), excludeThemes(pExcludeThemes)
{
}

}

SCRIPT_DEFINE_CLASS(Game::FileEntry, System::Object, "", "FileEntry", Game::GetScriptImage)
{
    builder.Constructor<System::String*>();
    SCRIPT_FIELD(_resManPath, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_extensionlessPath, ScriptRuntime::kFieldPrivate);
    // The fields are registered as private, so script code reads the two paths through these
    // getters.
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
    using System::String;
    // Script code knows the static field as "_instance", not by its C++ name.
    builder.StaticField<&Self::s_Instance>("_instance", ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(loadedThemes);
    SCRIPT_FIELD(contextStack);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(set_Instance);
    SCRIPT_METHOD(get_hasInstance);
    SCRIPT_METHOD(DestroyInstance);
    SCRIPT_METHOD(get_currentContext);
    SCRIPT_METHOD(get_contextStackCount);
    SCRIPT_METHOD(PushThemeContext);
    SCRIPT_METHOD(PopThemeContext);
    SCRIPT_METHOD(LoadThemeIndex);
    SCRIPT_METHOD(LoadThemeFromData);
    SCRIPT_METHOD(IsThemeLoaded);
    SCRIPT_METHOD(AreContextsThemesLoaded);
    SCRIPT_METHOD(GetListOfLoadedThemes);
    SCRIPT_METHOD(TryGetLoadedThemeFiles);
    SCRIPT_METHOD(GetThemeOrder);
    // HasFile has two overloads, and the casts pick which one each registration binds; a plain
    // member pointer would be ambiguous.
    builder.Method<static_cast<bool (Self::*)(String*)>(&Self::HasFile)>("HasFile");
    builder.Method<static_cast<bool (Self::*)(String*, String*)>(&Self::HasFile)>("HasFile");
    SCRIPT_METHOD(HasFileInAnyTheme);
    builder.Method<static_cast<bool (Self::*)(String*, String*, System::Type*, OrrinEngine::Object*&)>(
        &Self::TryLoadObjectWithTheme)>("TryLoadObjectWithTheme");
    builder.Method<static_cast<OrrinEngine::Object* (Self::*)(String*, String*, System::Type*)>(
        &Self::LoadObjectWithTheme)>("LoadObjectWithTheme");
    SCRIPT_METHOD(IsFolder);
    SCRIPT_METHOD(PrettyAssetName);
}

// An attribute that only carries data: the constructor arguments end up in the four fields
// registered here.
SCRIPT_DEFINE_CLASS(Game::ResManAsset, OrrinEngine::PropertyAttribute, "", "ResManAsset", Game::GetScriptImage)
{
    builder.Constructor<System::String*, System::String*, ScriptRuntime::ArrayOf<System::String*>*,
                        ScriptRuntime::ArrayOf<System::String*>*>();
    SCRIPT_FIELD(prefix);
    SCRIPT_FIELD(suffix);
    SCRIPT_FIELD(includeThemes);
    SCRIPT_FIELD(excludeThemes);
}

SCRIPT_DEFINE_CLASS(Game::ResManThemePopup, OrrinEngine::PropertyAttribute, "", "ResManThemePopup",
                    Game::GetScriptImage)
{
    builder.Constructor<bool>();
    SCRIPT_FIELD(excludeCore);
}
