#pragma once

#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/ScriptAttributes.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class Stack;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class AssetBundle;
class Object;
}

// Track content by theme: a theme is a folder of engine resources with an index of its files; "Core" is the
// common base and the other themes add or replace files of the same path. The track code loads by a
// theme-independent path through the one resource manager, in the themes of a context from the most specific
// back to "Core".

namespace Game
{

// One listed file: the path as listed, and without its extension (cut at a "." after the last "/" only, so
// "Folder.old/File" keeps its whole text).
class FileEntry : public System::Object
{
    SCRIPT_CLASS(FileEntry)
public:
    explicit FileEntry(System::String* resManPath);

    System::String* get_resManPath() { return _resManPath; }
    System::String* get_extensionlessPath() { return _extensionlessPath; }

    System::String* _resManPath = nullptr;
    System::String* _extensionlessPath = nullptr;
};

// One loaded theme: its files come from the asset bundle when it has a live one, else from the application's
// resources under the theme's folder.
class ThemeView : public System::Object
{
    SCRIPT_CLASS(ThemeView)
public:
    // A path listed twice raises the duplicate-key error.
    ThemeView(System::String* name, ThemeData* data, OrrinEngine::AssetBundle* bundle);

    bool HasFile(System::String* resManPath);
    // False with null when the path is not listed; otherwise true, even when the load yields nothing.
    bool TryLoadFile(System::String* resManPath, System::Type* assetType, OrrinEngine::Object*& obj);
    System::String* GetFullResourcePath(System::String* resManPath);

    System::String* name = nullptr;
    OrrinEngine::AssetBundle* assetBundle = nullptr;
    System::Collections::Generic::Dictionary<System::String*, FileEntry*>* files = nullptr;
};

class ResMan : public System::Object
{
    SCRIPT_CLASS(ResMan)
public:
    using ThemeNameArray = ScriptRuntime::ArrayOf<System::String*>;

    ResMan();

    // The one process-wide manager, set by the run flow at start-up.
    static ResMan* get_Instance() { return s_Instance; }
    static void set_Instance(ResMan* value) { s_Instance = value; }
    static bool get_hasInstance() { return s_Instance != nullptr; }
    static void DestroyInstance() { s_Instance = nullptr; }

    // Reading or popping an empty stack raises the empty-stack error.
    Context* get_currentContext();
    int32_t get_contextStackCount();
    void PushThemeContext(Context* context);
    void PopThemeContext();

    // Reads "Core/index" or "Themes/<theme>/index" (the bundle's "index" when one is given); a missing index is
    // logged and raised, and the theme stays unloaded.
    void LoadThemeIndex(System::String* themeName, OrrinEngine::AssetBundle* assetBundle);
    // A theme already loaded raises; themes are never unloaded.
    void LoadThemeFromData(System::String* themeName, ThemeData* data, OrrinEngine::AssetBundle* assetBundle);
    bool IsThemeLoaded(System::String* theme);
    // True for an empty context.
    bool AreContextsThemesLoaded(Context* pContext);
    ThemeNameArray* GetListOfLoadedThemes();
    bool TryGetLoadedThemeFiles(System::String* pThemeName, ThemeNameArray*& pFileList);
    // The current context's themes from the last to the first, joined by ",".
    System::String* GetThemeOrder();

    // Answers from the last loaded theme of the current context only.
    bool HasFile(System::String* resManPath);
    // The theme must be loaded: another raises the missing-key error.
    bool HasFile(System::String* themeName, System::String* resManPath);
    bool HasFileInAnyTheme(System::String* themeName, System::String* resManPath);

    // False with null for an empty path, a theme not loaded or a path the theme does not list; otherwise the
    // theme's load decides.
    bool TryLoadObjectWithTheme(System::String* themeName, System::String* resManPath, System::Type* assetType,
                                OrrinEngine::Object*& obj);
    OrrinEngine::Object* LoadObjectWithTheme(System::String* themeName, System::String* resManPath,
                                             System::Type* assetType);

    // The typed forms: the loaded object converted strictly to T (null stays null, another class raises
    // System.InvalidCastException).
    template <class T>
    bool TryLoadObjectWithTheme(System::String* themeName, System::String* resManPath, T*& result)
    {
        OrrinEngine::Object* loaded = nullptr;
        const bool found = TryLoadObjectWithTheme(themeName, resManPath, ScriptRuntime::TypeObjectOf<T>(), loaded);
        result = ScriptRuntime::Cast<T>(reinterpret_cast<System::Object*>(loaded));
        return found;
    }
    template <class T>
    T* LoadObjectWithTheme(System::String* themeName, System::String* resManPath)
    {
        return ScriptRuntime::Cast<T>(reinterpret_cast<System::Object*>(
            LoadObjectWithTheme(themeName, resManPath, ScriptRuntime::TypeObjectOf<T>())));
    }
    // The first theme from the last to the first that lists the path decides, even when its load yields
    // nothing: a more general theme is no fallback for a file a specific one lists.
    template <class T>
    bool TryLoadObjectWithContext(Context* themeContext, System::String* resManPath, T*& asset)
    {
        ScriptRuntime::Ref<Context> context(themeContext);
        for (int32_t i = context->get_count() - 1; i >= 0; --i)
            if (TryLoadObjectWithTheme<T>(context->get_Item(i), resManPath, asset))
                return true;
        asset = nullptr;
        return false;
    }
    // The same search in the current context.
    template <class T>
    T* LoadObject(System::String* resManPath)
    {
        T* asset = nullptr;
        TryLoadObjectWithContext<T>(get_currentContext(), resManPath, asset);
        return asset;
    }

    // A path without a ".".
    static bool IsFolder(System::String* pResManPath);
    // The file name without folders and extension; null and "" come back as they are.
    static System::String* PrettyAssetName(System::String* assetPath);

    System::Collections::Generic::Dictionary<System::String*, ThemeView*>* loadedThemes = nullptr;
    System::Collections::Generic::Stack<Context*>* contextStack = nullptr;

    static inline ResMan* s_Instance = nullptr;
};

// On serialized string fields that hold resource paths: which paths suit the field. Only the authoring tools
// read it.
class ResManAsset : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(ResManAsset)
public:
    ResManAsset(System::String* pPrefix, System::String* pSuffix, ScriptRuntime::ArrayOf<System::String*>* pIncludeThemes,
                ScriptRuntime::ArrayOf<System::String*>* pExcludeThemes);

    System::String* prefix = nullptr;
    System::String* suffix = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* includeThemes = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* excludeThemes = nullptr;
};

// On serialized string fields that hold a theme name; whether "Core" is left out of the choices.
class ResManThemePopup : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(ResManThemePopup)
public:
    explicit ResManThemePopup(bool pExcludeCore) : excludeCore(pExcludeCore) {}

    bool excludeCore = false;
};

}
