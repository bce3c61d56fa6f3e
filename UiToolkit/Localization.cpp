/*
 * Looks up translated texts by key for the current language, loading them on first demand.
 * mDictionary holds an array per key, with one text per language in the order of mLanguages, while
 * mOldDictionary holds single texts for one language. Loading tries the shared table first and
 * then data named after the language. mLanguageIndex selects the column and has to agree with
 * mLanguages; -1 means undetermined, and Get then works it out. The state is static and shared by
 * all callers, and a successful selection is saved in PlayerPrefs and announced.
 */
#include "UiToolkit/Localization.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "UiToolkit/ByteReader.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
using IndexMap = System::Collections::Generic::Dictionary<System::String*, int32_t>;

System::String* LanguageKey()
{
    return ScriptRuntime::Literal<"Language">();
}

System::String* PreferredLanguage(System::String* fallback)
{
    return OrrinEngine::PlayerPrefs::GetString(LanguageKey(), fallback);
}

// The key "Play" becomes "Play Mobile", which Get tries before the plain key.
System::String* MobileKey(System::String* key)
{
    return System::String::Concat(key, ScriptRuntime::Literal<" Mobile">());
}

// The subscribed callback runs before the broadcast, so its work is done when the interface
// objects refresh.
void NotifyLocalized()
{
    if (Localization::OnLocalizeNotification* notify = Localization::onLocalize)
        notify->Invoke();
    UIRoot::Broadcast(ScriptRuntime::Literal<"OnLocalize">());
}
}

Localization::LoadFunction* Localization::loadFunction = nullptr;
Localization::OnLocalizeNotification* Localization::onLocalize = nullptr;
// Says that loading has been attempted, not that it succeeded: LoadDictionary sets it even when no
// data came back, so the shared table is not read again on each lookup.
bool Localization::localizationHasBeenSet = false;
Localization::Texts* Localization::mLanguages = nullptr;
Localization::OldTable* Localization::mOldDictionary = nullptr;
Localization::CsvTable* Localization::mDictionary = nullptr;
// Column in the arrays of mDictionary, or -1 while undetermined.
int32_t Localization::mLanguageIndex = -1;
System::String* Localization::mLanguage = nullptr;
// True while LoadCSV runs the onLocalize callback; a table loaded from there is merged and does
// not replace the one just read.
bool Localization::mMerging = false;

// Called at the entry points, because the lookups use both tables without testing for null.
void Localization::EnsureTables()
{
    if (mOldDictionary == nullptr)
        mOldDictionary = ScriptRuntime::New<OldTable>();
    if (mDictionary == nullptr)
        mDictionary = ScriptRuntime::New<CsvTable>();
}

Localization::CsvTable* Localization::get_dictionary()
{
    EnsureTables();
    if (!localizationHasBeenSet)
        LoadDictionary(PreferredLanguage(ScriptRuntime::Literal<"English">()));
    return mDictionary;
}

// Null also clears the flag, so the next getter loads again. mLanguages is not touched, so the
// arrays in a given table must follow its order.
void Localization::set_dictionary(CsvTable* value)
{
    // A null table is kept as an empty one, so lookups need no test of their own.
    localizationHasBeenSet = value != nullptr;
    mDictionary = value != nullptr ? value : ScriptRuntime::New<CsvTable>();
}

// The result is null when no data could be loaded, and callers must allow for that.
Localization::Texts* Localization::get_knownLanguages()
{
    EnsureTables();
    if (!localizationHasBeenSet)
        LoadDictionary(PreferredLanguage(ScriptRuntime::Literal<"English">()));
    return mLanguages;
}

System::String* Localization::get_language()
{
    EnsureTables();
    if (IsEmpty(mLanguage))
    {
        mLanguage = PreferredLanguage(ScriptRuntime::Literal<"English">());
        LoadAndSelect(mLanguage);
    }
    return mLanguage;
}

// The language is assigned before loading because LoadCSV looks for the column of mLanguage. An
// unknown name stays in place until the next Get: with English and French loaded, "German" leaves
// the index at -1, and Get then falls back to English.
void Localization::set_language(System::String* value)
{
    EnsureTables();
    if (System::String::op_Equality(mLanguage, value))
        return;
    mLanguage = value;
    LoadAndSelect(value);
}

// An installed loadFunction replaces the resource lookup altogether; if it returns null, the
// resources are not tried.
ScriptRuntime::ArrayOf<uint8_t>* Localization::ReadData(System::String* name)
{
    if (LoadFunction* load = loadFunction)
        return load->Invoke(name);
    OrrinEngine::TextAsset* asset = OrrinEngine::Resources::Load<OrrinEngine::TextAsset>(name);
    return UiToolkit::Exists(asset) ? asset->get_bytes() : nullptr;
}

// Tries the shared multi-language table while nothing has been set, then the data for one
// language. Once the flag is set, bytes stays null, LoadCSV returns false at once and the work
// goes straight to the second source.
bool Localization::LoadDictionary(System::String* value)
{
    ScriptRuntime::ArrayOf<uint8_t>* bytes = nullptr;
    if (!localizationHasBeenSet)
    {
        bytes = ReadData(ScriptRuntime::Literal<"Localization">());
        // Set before parsing, so missing or unusable data is not requested again by the next
        // lookup.
        localizationHasBeenSet = true;
    }
    if (LoadCSV(bytes, nullptr, false))
        return true;
    // Without a name given, the current language is the last one to try.
    if (IsEmpty(value))
        value = mLanguage;
    if (IsEmpty(value))
        return false;
    bytes = ReadData(value);
    if (bytes == nullptr)
        return false;
    Set(value, bytes);
    return true;
}

// True means that the language was selected or that single-language texts are present.
// SelectLanguage fails after a single-language load, as mDictionary is then empty, and the test of
// mOldDictionary turns that case into success.
bool Localization::LoadAndSelect(System::String* value)
{
    EnsureTables();
    if (!IsEmpty(value))
    {
        if (mDictionary->get_Count() == 0 && !LoadDictionary(value))
            return false;
        if (SelectLanguage(value))
            return true;
    }
    if (mOldDictionary->get_Count() > 0)
        return true;
    // A language the table lacks keeps the table: lookups fall back to its first column.
    if (!IsEmpty(value) && mDictionary->get_Count() > 0)
        return false;
    // Reached with an empty language name, or with both tables empty. An empty name also removes
    // the saved preference.
    mOldDictionary->Clear();
    mDictionary->Clear();
    if (IsEmpty(value))
        OrrinEngine::PlayerPrefs::DeleteKey(LanguageKey());
    return false;
}

// Finds the column and makes it current. With English and French loaded, "French" gives index 1.
bool Localization::SelectLanguage(System::String* language)
{
    // Reset before the search, so an unsuccessful one leaves the index undetermined and not
    // pointing at the former language.
    mLanguageIndex = -1;
    if (mDictionary->get_Count() == 0 || mLanguages == nullptr)
        return false;
    for (int32_t i = 0, n = mLanguages->get_Length(); i < n; ++i)
    {
        if (!System::String::op_Equality((*mLanguages)[i], language))
            continue;
        // Texts from a single-language file would otherwise keep answering, in the former
        // language, for keys that the table lacks.
        mOldDictionary->Clear();
        mLanguageIndex = i;
        mLanguage = language;
        OrrinEngine::PlayerPrefs::SetString(LanguageKey(), mLanguage);
        // Comes after the state is complete, since listeners will call Get and must see the new
        // language.
        NotifyLocalized();
        return true;
    }
    return false;
}

void Localization::Load(OrrinEngine::TextAsset* asset)
{
    ByteReader* reader = ScriptRuntime::New<ByteReader>(asset);
    Set(asset->get_name(), reader->ReadDictionary());
}

void Localization::Set(System::String* languageName, ScriptRuntime::ArrayOf<uint8_t>* bytes)
{
    ByteReader* reader = ScriptRuntime::New<ByteReader>(bytes);
    Set(languageName, reader->ReadDictionary());
}

// Makes the given table the texts of one language. mLanguages then holds just that name, so the
// index left at -1 becomes 0 on the next Get. The name is also saved as the preference.
void Localization::Set(System::String* languageName, OldTable* dictionary)
{
    EnsureTables();
    mLanguage = languageName;
    OrrinEngine::PlayerPrefs::SetString(LanguageKey(), mLanguage);
    mOldDictionary = dictionary != nullptr ? dictionary : ScriptRuntime::New<OldTable>();
    localizationHasBeenSet = true;
    mLanguageIndex = -1;
    mLanguages = Texts::New(1);
    (*mLanguages)[0] = languageName;
    NotifyLocalized();
}

// Adds a single text without notifying anyone. Get finds it when mDictionary lacks the key, and it
// is lost when SelectLanguage clears this table.
void Localization::Set(System::String* key, System::String* value)
{
    EnsureTables();
    mOldDictionary->set_Item(key, value);
}

bool Localization::LoadCSV(OrrinEngine::TextAsset* asset, bool merge)
{
    return LoadCSV(ScriptRuntime::NullCheck(asset)->get_bytes(), asset, merge);
}

bool Localization::LoadCSV(ScriptRuntime::ArrayOf<uint8_t>* bytes, bool merge)
{
    return LoadCSV(bytes, nullptr, merge);
}

bool Localization::HasLanguage(System::String* languageName)
{
    for (int32_t i = 0, n = mLanguages != nullptr ? mLanguages->get_Length() : 0; i < n; ++i)
        if (System::String::op_Equality((*mLanguages)[i], languageName))
            return true;
    return false;
}

// Reads the header, settles the list of languages, then stores one record per key. A header
// "KEY,English,French" gives the languages English and French. Missing data, a header with fewer
// than two cells or a repeated language ends the load before the current texts are changed.
bool Localization::LoadCSV(ScriptRuntime::ArrayOf<uint8_t>* bytes, OrrinEngine::TextAsset*, bool merge)
{
    if (bytes == nullptr)
        return false;
    EnsureTables();
    ByteReader* reader = ScriptRuntime::New<ByteReader>(bytes);
    BetterList<System::String*>* header = reader->ReadCSV();
    if (header == nullptr || header->size < 2)
        return false;
    Texts* fileLanguages = Texts::New(header->size - 1);
    for (int32_t i = 1; i < header->size; ++i)
    {
        System::String* name = (*header)[i];
        // Two columns of one name cannot both be selected; such a table is refused whole.
        for (int32_t j = 0; j < i - 1; ++j)
        {
            if (System::String::op_Equality((*fileLanguages)[j], name))
            {
                OrrinEngine::Debug::LogError(System::String::Concat(
                    ScriptRuntime::Literal<"Localization: the language '">(), name,
                    ScriptRuntime::Literal<"' appears twice in the table's header">()));
                return false;
            }
        }
        (*fileLanguages)[i - 1] = name;
    }

    // Stays null when the file replaces the table. AddCSV and ExtractStrings take a non-null value
    // as the sign of a merge.
    Texts* languagesToAdd = nullptr;
    // Without a current language the file is treated as a first load, which picks the preferred
    // language below.
    if (IsEmpty(mLanguage))
        localizationHasBeenSet = false;

    if (!localizationHasBeenSet || (!merge && !mMerging) || mLanguages == nullptr || mLanguages->get_Length() == 0)
    {
        mDictionary->Clear();
        mLanguages = fileLanguages;
        if (!localizationHasBeenSet)
        {
            // The saved preference wins; without one, the first column of the file is used.
            mLanguage = PreferredLanguage((*mLanguages)[0]);
            localizationHasBeenSet = true;
        }
        for (int32_t i = 0, n = mLanguages->get_Length(); i < n; ++i)
            if (System::String::op_Equality((*mLanguages)[i], mLanguage))
                mLanguageIndex = i;
    }
    else
    {
        // Keeps the names in the order of the file's columns, which may differ from the order in
        // mLanguages.
        languagesToAdd = Texts::New(fileLanguages->get_Length());
        for (int32_t i = 0, n = fileLanguages->get_Length(); i < n; ++i)
            (*languagesToAdd)[i] = (*fileLanguages)[i];
        for (int32_t i = 0, n = fileLanguages->get_Length(); i < n; ++i)
        {
            System::String* name = (*fileLanguages)[i];
            if (HasLanguage(name))
                continue;
            // Widens the table by one column per new language. Existing keys get their first text
            // there for the time being: adding German to a row "Yes", "Oui" gives "Yes", "Oui",
            // "Yes", until the file's own record overwrites it.
            const int32_t newSize = mLanguages->get_Length() + 1;
            Texts* grown = Texts::New(newSize);
            for (int32_t j = 0; j < newSize - 1; ++j)
                (*grown)[j] = (*mLanguages)[j];
            (*grown)[newSize - 1] = name;
            mLanguages = grown;
            // A new table is built because the present one is being iterated and its arrays cannot
            // grow in place.
            CsvTable* table = ScriptRuntime::New<CsvTable>();
            for (auto pair : *mDictionary)
            {
                Texts* old = pair.value;
                Texts* texts = Texts::New(newSize);
                for (int32_t j = 0; j < old->get_Length() && j < newSize - 1; ++j)
                    (*texts)[j] = (*old)[j];
                (*texts)[newSize - 1] = old->get_Length() > 0 ? (*old)[0] : nullptr;
                table->Add(pair.key, texts);
            }
            mDictionary = table;
        }
    }

    // Maps a language to its column. It is built after the merge step, which may have added
    // columns.
    IndexMap* indices = ScriptRuntime::New<IndexMap>();
    for (int32_t i = 0, n = mLanguages->get_Length(); i < n; ++i)
        indices->set_Item((*mLanguages)[i], i);

    for (;;)
    {
        BetterList<System::String*>* record = reader->ReadCSV();
        // A null or empty record ends the file, while a record with an empty key is merely
        // skipped.
        if (record == nullptr || record->size == 0)
            break;
        if (IsEmpty((*record)[0]))
            continue;
        AddCSV(record, languagesToAdd, indices);
    }

    // Lets subscribers load tables of their own on top of this one. onLocalize is emptied for the
    // duration, so their LoadCSV calls do not notify again and recurse, and mMerging makes those
    // calls merge.
    if (!mMerging && onLocalize != nullptr)
    {
        mMerging = true;
        OnLocalizeNotification* notify = onLocalize;
        onLocalize = nullptr;
        notify->Invoke();
        onLocalize = notify;
        mMerging = false;
    }
    return true;
}

// Stores one record; without a key and at least one text it is ignored. A key already present
// takes the new values, which is expected in a merge and earns a warning otherwise.
void Localization::AddCSV(BetterList<System::String*>* newValues, Texts* newLanguages, IndexMap* languageIndices)
{
    if (newValues->size < 2)
        return;
    System::String* key = (*newValues)[0];
    if (IsEmpty(key))
        return;
    Texts* values = ExtractStrings(newValues, newLanguages, languageIndices);
    if (mDictionary->ContainsKey(key))
    {
        mDictionary->set_Item(key, values);
        if (newLanguages == nullptr)
            OrrinEngine::Debug::LogWarning(System::String::Concat(ScriptRuntime::Literal<"Localization key '">(), key,
                                                                  ScriptRuntime::Literal<"' is already present">()));
    }
    else
    {
        // One bad record must not stop the rest of the file from loading.
        try
        {
            mDictionary->Add(key, values);
        }
        catch (const ScriptRuntime::ScriptException& error)
        {
            OrrinEngine::Debug::LogError(System::String::Concat(
                ScriptRuntime::Literal<"Unable to add '">(), key,
                ScriptRuntime::Literal<"' to the Localization dictionary.\n">(), error.GetException()->get_Message()));
        }
    }
}

Localization::Texts* Localization::ExtractStrings(BetterList<System::String*>* added, Texts* newLanguages,
                                                  IndexMap* languageIndices)
{
    if (newLanguages == nullptr)
    {
        // Cell 0 is the key, so cell i goes to column i - 1. With three languages and the record
        // "OK", "Yes", "Oui", the limit is min(3, 4) = 3 and the last column stays null; surplus
        // cells are dropped.
        Texts* values = Texts::New(mLanguages->get_Length());
        for (int32_t i = 1, max = std::min(added->size, values->get_Length() + 1); i < max; ++i)
            (*values)[i - 1] = (*added)[i];
        return values;
    }
    Texts* values = nullptr;
    System::String* key = (*added)[0];
    // In a merge an existing array is updated in place, so languages absent from the file keep
    // their texts.
    if (!mDictionary->TryGetValue(key, values) || values == nullptr)
        values = Texts::New(mLanguages->get_Length());
    // A merged record with fewer cells than the header leaves the missing columns as they were.
    for (int32_t i = 0, n = newLanguages->get_Length(); i < n && i + 1 < added->size; ++i)
    {
        // Columns are matched by name. With English and French loaded and a file ordered French,
        // English, the record "OK", "Oui", "Yes" puts "Oui" at index 1 and "Yes" at index 0. The
        // length test covers arrays shorter than mLanguages.
        int32_t index = 0;
        if (languageIndices->TryGetValue((*newLanguages)[i], index) && index < values->get_Length())
            (*values)[index] = (*added)[i + 1];
    }
    return values;
}

// Settles the column first, then searches: the mobile key in both tables, the plain key in both
// tables, and finally the key itself as the answer.
System::String* Localization::Get(System::String* key)
{
    EnsureTables();
    if (!localizationHasBeenSet)
        LoadDictionary(PreferredLanguage(ScriptRuntime::Literal<"English">()));
    if (mLanguages == nullptr)
    {
        OrrinEngine::Debug::LogError(ScriptRuntime::Literal<"No localization data present">());
        return nullptr;
    }
    System::String* lang = get_language();
    if (mLanguageIndex == -1)
    {
        for (int32_t i = 0, n = mLanguages->get_Length(); i < n; ++i)
        {
            if (System::String::op_Equality((*mLanguages)[i], lang))
            {
                mLanguageIndex = i;
                break;
            }
        }
    }
    if (mLanguageIndex == -1)
    {
        // Falls back to the first column and renames the current language to match, so the warning
        // does not repeat on the next call. The saved preference is not altered.
        mLanguageIndex = 0;
        mLanguage = mLanguages->get_Length() > 0 ? (*mLanguages)[0] : nullptr;
        OrrinEngine::Debug::LogWarning(System::String::Concat(ScriptRuntime::Literal<"Language not found: ">(), lang));
    }

    System::String* mobile = MobileKey(key);
    Texts* vals = nullptr;
    System::String* val = nullptr;
    // A mobile text is returned as it is, even when empty; the fallback to the first column
    // applies to the plain key.
    if (mDictionary->TryGetValue(mobile, vals) && vals != nullptr && mLanguageIndex < vals->get_Length())
        return (*vals)[mLanguageIndex];
    if (mOldDictionary->TryGetValue(mobile, val))
        return val;
    if (mDictionary->TryGetValue(key, vals) && vals != nullptr)
    {
        if (mLanguageIndex < vals->get_Length())
        {
            System::String* s = (*vals)[mLanguageIndex];
            // An untranslated cell shows the first language: "Yes" and an empty text, read at
            // index 1, give "Yes".
            if (IsEmpty(s) && vals->get_Length() > 0)
                s = (*vals)[0];
            return s;
        }
        // The array may have fewer columns than there are languages; its first text is used then,
        // or null if it is empty.
        return vals->get_Length() > 0 ? (*vals)[0] : nullptr;
    }
    if (mOldDictionary->TryGetValue(key, val))
        return val;
    return key;
}

System::String* Localization::Format(System::String* key, ScriptRuntime::ArrayOf<System::Object*>* parameters)
{
    // The translated text carries the placeholders: "Score: {0}" with 5 gives "Score: 5".
    System::String* text = Get(key);
    // Without any data there is no text to format; the key stands in.
    return System::String::Format(text != nullptr ? text : key, parameters);
}

// Looks under the same two keys in the same two tables as Get, so a key that has just a mobile
// text exists too.
bool Localization::Exists(System::String* key)
{
    EnsureTables();
    if (!localizationHasBeenSet)
        set_language(PreferredLanguage(ScriptRuntime::Literal<"English">()));
    System::String* mobile = MobileKey(key);
    return mDictionary->ContainsKey(mobile) || mOldDictionary->ContainsKey(mobile) || mDictionary->ContainsKey(key) ||
           mOldDictionary->ContainsKey(key);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::Localization::LoadFunction, System::MulticastDelegate, "", "LoadFunction",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::Localization::OnLocalizeNotification, System::MulticastDelegate, "",
                          "OnLocalizeNotification", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
}

SCRIPT_DEFINE_CLASS(UiToolkit::Localization, System::Object, "", "Localization", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::Localization;
    builder.StaticField<&Self::loadFunction>("loadFunction");
    builder.StaticField<&Self::onLocalize>("onLocalize");
    builder.StaticField<&Self::localizationHasBeenSet>("localizationHasBeenSet");
    // The loaded state is registered as private, unlike the two callbacks and the flag above.
    builder.StaticField<&Self::mLanguages>("mLanguages", kFieldPrivate);
    builder.StaticField<&Self::mOldDictionary>("mOldDictionary", kFieldPrivate);
    builder.StaticField<&Self::mDictionary>("mDictionary", kFieldPrivate);
    builder.StaticField<&Self::mLanguageIndex>("mLanguageIndex", kFieldPrivate);
    builder.StaticField<&Self::mLanguage>("mLanguage", kFieldPrivate);
    builder.StaticField<&Self::mMerging>("mMerging", kFieldPrivate);
    SCRIPT_METHOD(get_dictionary);
    SCRIPT_METHOD(get_knownLanguages);
    SCRIPT_METHOD(get_language);
    SCRIPT_METHOD(set_language);
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(Localize);
    SCRIPT_METHOD(Exists);
    SCRIPT_METHOD(get_isActive);
}
