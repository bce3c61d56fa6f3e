#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "UiToolkit/BetterList.h"

#include <cstdint>

namespace System
{
class String;
}
namespace OrrinEngine
{
class TextAsset;
}

// The toolkit's table of translated texts: a CSV table of keys and languages (the resource "Localization") or
// an older one-language key = value file, the selected language kept under the preference "Language", lookups
// with their fallbacks, and "OnLocalize" broadcast through every UI root when the language changes.

namespace UiToolkit
{

class Localization : public System::Object
{
    SCRIPT_CLASS(Localization)
public:
    class LoadFunction : public ScriptRuntime::DelegateOf<ScriptRuntime::ArrayOf<uint8_t>*(System::String*)>
    {
        SCRIPT_CLASS(LoadFunction)
    };
    class OnLocalizeNotification : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnLocalizeNotification)
    };
    using Texts = ScriptRuntime::ArrayOf<System::String*>;
    using CsvTable = System::Collections::Generic::Dictionary<System::String*, Texts*>;
    using OldTable = System::Collections::Generic::Dictionary<System::String*, System::String*>;

    static CsvTable* get_dictionary();
    static void set_dictionary(CsvTable* value);
    static Texts* get_knownLanguages();
    static System::String* get_language();
    static void set_language(System::String* value);
    static void Load(OrrinEngine::TextAsset* asset);
    static void Set(System::String* languageName, ScriptRuntime::ArrayOf<uint8_t>* bytes);
    static void Set(System::String* languageName, OldTable* dictionary);
    static void Set(System::String* key, System::String* value);
    static bool LoadCSV(OrrinEngine::TextAsset* asset, bool merge);
    static bool LoadCSV(ScriptRuntime::ArrayOf<uint8_t>* bytes, bool merge);
    // Never empty for a key the tables lack: the key itself; null only without any data.
    static System::String* Get(System::String* key);
    static System::String* Localize(System::String* key) { return Get(key); }
    static System::String* Format(System::String* key, ScriptRuntime::ArrayOf<System::Object*>* parameters);
    static bool Exists(System::String* key);
    static bool get_isActive() { return true; }

    static LoadFunction* loadFunction;
    static OnLocalizeNotification* onLocalize;
    static bool localizationHasBeenSet;
    static Texts* mLanguages;
    static OldTable* mOldDictionary;
    static CsvTable* mDictionary;
    static int32_t mLanguageIndex;
    static System::String* mLanguage;
    static bool mMerging;

private:
    static void EnsureTables();
    static ScriptRuntime::ArrayOf<uint8_t>* ReadData(System::String* name);
    static bool LoadDictionary(System::String* value);
    static bool LoadAndSelect(System::String* value);
    static bool SelectLanguage(System::String* language);
    static bool LoadCSV(ScriptRuntime::ArrayOf<uint8_t>* bytes, OrrinEngine::TextAsset* asset, bool merge);
    static bool HasLanguage(System::String* languageName);
    static void AddCSV(BetterList<System::String*>* newValues, Texts* newLanguages,
                       System::Collections::Generic::Dictionary<System::String*, int32_t>* languageIndices);
    static Texts* ExtractStrings(BetterList<System::String*>* added, Texts* newLanguages,
                                 System::Collections::Generic::Dictionary<System::String*, int32_t>* languageIndices);
};

}
