/*
 * Loads one table of texts for the device's language and answers look-ups by id, with a fixed
 * placeholder when a text cannot be found. The manager does its loading in Awake: it turns the
 * system language into a code, reads the asset of that name as JSON, falls back to English if
 * there is no such asset, and then applies a font override. The label component asks the manager
 * for its text when enabled and watches the label for characters its font lacks. Look-ups before
 * the table is loaded give the placeholder. The definitions at the end register these types with
 * the script runtime.
 */
#include "Game/Shared/Localisation.h"

#include "Game/GameImage.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Text/Font.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UILabel.h"

namespace Game
{

namespace
{
using LocalisationTable = System::Collections::Generic::Dictionary<System::String*, System::String*>;

// The member's name, which is the language code it applies to.
const char* LanguageCode(LanguageEnum language)
{
// Expands the enum's own member list into one case per member, so a language added to that list
// gets its code without a change here.
#define GRUM_LANGUAGE_CODE(name, value) \
    case LanguageEnum::name: return #name;
    switch (language)
    {
        GRUM_ENUM_LanguageEnum(GRUM_LANGUAGE_CODE)
    }
#undef GRUM_LANGUAGE_CODE
    // Reached only by a value that matches no member of the enum.
    return "";
}

System::String* MissingLocalisedText()
{
    return ScriptRuntime::Str("MISSING TEXT");
}
}

// The result serves twice: as the name of the asset to load and as the code compared with the font
// overrides. A new code therefore needs a text asset of that name, or English is loaded. Languages
// not listed count as English.
const char* LocalisationManager::CodeOfLanguage(OrrinEngine::SystemLanguage language)
{
    using L = OrrinEngine::SystemLanguage;
    switch (language)
    {
    case L::Chinese: return "zh";
    case L::Czech: return "cs";
    case L::Danish: return "da";
    case L::Finnish: return "fi";
    case L::French: return "fr";
    case L::German: return "de";
    case L::Italian: return "it";
    case L::Japanese: return "ja";
    case L::Korean: return "ko";
    case L::Norwegian: return "no";
    case L::Portuguese: return "pt";
    case L::Russian: return "ru";
    case L::Spanish: return "es";
    case L::Swedish: return "sv";
    case L::Turkish: return "tr";
    default: return "en";
    }
}

System::String* LocalisationManager::GetLocalisationAs2CharCode()
{
    return ScriptRuntime::Str(CodeOfLanguage(OrrinEngine::Application::get_systemLanguage()));
}

System::String* LocalisationManager::GetLocalisation(System::String* lId)
{
    System::String* text = nullptr;
    // The order matters: the table and the id are tested before the look-up uses them, and the
    // text only after it has been filled in. A key stored with a null text counts as missing.
    if (m_TextList == nullptr || lId == nullptr || !m_TextList->TryGetValue(lId, text) || text == nullptr)
        return MissingLocalisedText();
    // Debug mode puts brackets around found texts only, so "Play" shows as "[Play]" while the
    // placeholder stays bare.
    if (m_Debug)
        return System::String::Format(ScriptRuntime::Str("[{0}]"), text);
    return text;
}

// Looks at the key alone, whereas GetLocalisation also turns away a null text.
bool LocalisationManager::HasLocalisation(System::String* lId)
{
    return m_TextList != nullptr && lId != nullptr && m_TextList->ContainsKey(lId);
}

// Knows two forms, whatever the language: exactly 1 uses the id itself, and other values, 0 and
// negatives included, use the id with "s" added. The id "coin" with 3 looks up "coins".
System::String* LocalisationManager::GetLocalisationPlural(System::String* lId, int32_t val)
{
    if (val == 1)
        return GetLocalisation(lId);
    return GetLocalisation(System::String::Concat(lId, ScriptRuntime::Str("s")));
}

void LocalisationManager::LoadLocalisation(System::String* lLanguage)
{
    // The first successful load is final; a later call for another language changes nothing.
    if (m_Loaded)
        return;
    auto* asset = OrrinEngine::Resources::Load<OrrinEngine::TextAsset>(lLanguage);
    // Leaves m_Loaded false, which is how LoadForLanguage learns that it should try English.
    if (asset == nullptr)
        return;
    // A table that is not one JSON object loads as an empty one rather than failing every later look-up.
    auto* table = ScriptRuntime::New<LocalisationTable>();
    if (auto* members = ScriptRuntime::As<JsonObject>(Json::Deserialize(asset->get_text())))
        members->ForEach([table](System::String* key, System::Object* value) {
            // Values that are not texts are converted, so a number in the file can still be shown.
            table->set_Item(key, System::Convert::ToString(value));
        });
    m_TextList = table;
    // The table's strings were created by the JSON reader and do not point into the asset, so it
    // can be released now.
    OrrinEngine::Resources::UnloadAsset(asset);
    m_Loaded = true;
}

void LocalisationManager::LoadForLanguage(System::String* code)
{
    LoadLocalisation(code);
    // English is tried only when the first asset was not found. If that is missing too, m_TextList
    // stays null and look-ups give the placeholder.
    if (!m_Loaded)
        LoadLocalisation(ScriptRuntime::Str("en"));
}

// Can be called when no manager exists; the caller then gets the placeholder.
System::String* LocalisationManager::Localised(System::String* lId)
{
    LocalisationManager* manager = get_Instance();
    return manager != nullptr ? manager->GetLocalisation(lId) : MissingLocalisedText();
}

void LocalisationManager::Awake()
{
    SingletonScriptBehaviour<LocalisationManager>::Awake();
    System::String* code = GetLocalisationAs2CharCode();
    LoadForLanguage(code);
    // The device's language decides the font even when its table fell back to English.
    ApplyFontOverride(code);
}

void LocalisationManager::ApplyFontOverride(System::String* code)
{
    if (LanguageOverrides == nullptr || code == nullptr ||
        !OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(referenceFont)))
        return;
    for (int32_t i = 0, n = LanguageOverrides->get_Length(); i < n; ++i)
    {
        FontLanguageOverride* entry = (*LanguageOverrides)[i];
        if (entry == nullptr)
            continue;
        // Compares the code with the enum member's name, so an override works only if that name is
        // spelled as CodeOfLanguage returns it.
        if (ScriptRuntime::ToUtf8(code) == LanguageCode(entry->m_Language))
        {
            // Sets the replacement on the shared reference font, so the labels using it need no
            // change of their own. The first matching entry wins.
            referenceFont->set_replacement(entry->m_Font);
            return;
        }
    }
}

UILocalisation::UILocalisation() : m_Id(System::String::GetEmpty()) {}

// The id is stored before the label is tested, so a call made ahead of Awake is not lost: OnEnable
// applies it later. m_notLocalised is not consulted here, so a direct call sets the text
// regardless.
void UILocalisation::SetID(System::String* id)
{
    m_Id = id;
    if (_label == nullptr)
        return;
    _label->set_text(LocalisationManager::Localised(id));
}

void UILocalisation::Awake()
{
    _label = GetComponent<UiToolkit::UILabel>().Get();
    LocalisationManager* manager = LocalisationManager::get_Instance();
    // Without a manager the label keeps the font it has.
    if (_label != nullptr && manager != nullptr)
        _label->set_bitmapFont(manager->referenceFont);
}

// Does its work only when the text differs from the one last checked. It then looks for the first
// character the current font lacks and, on finding one, moves the whole label to the fallback
// font. Nothing here moves it back for a later text.
void UILocalisation::Update()
{
    if (_label == nullptr || System::String::op_Equality(_label->get_text(), _cacheValue))
        return;
    _cacheValue = _label->get_text();
    UiToolkit::UIFont* font = _label->get_bitmapFont();
    OrrinEngine::Font* dynamicFont = font != nullptr ? font->get_dynamicFont() : nullptr;
    const int32_t length = _cacheValue != nullptr ? _cacheValue->get_Length() : 0;
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t ch = _cacheValue->GetChars()[i];
        // Line feed and carriage return are skipped, as they need no glyph.
        if (ch == 10 || ch == 13)
            continue;
        // The font is tested first so that HasCharacter is not called without one. With no dynamic
        // font, the first character other than a line break leads to the fallback.
        if (OrrinEngine::Object::op_Implicit(dynamicFont) && dynamicFont->HasCharacter(ch))
            continue;
        LocalisationManager* manager = LocalisationManager::get_Instance();
        if (manager != nullptr)
            _label->set_bitmapFont(manager->fallbackFont);
        return;
    }
}

void UILocalisation::OnEnable()
{
    // Enabling looks the text up again and replaces what the label showed; m_notLocalised keeps a
    // label's own text.
    if (!m_notLocalised)
        SetID(m_Id);
}

}

// Uses the same member list as LanguageCode, which keeps the registered names and the codes in
// step.
SCRIPT_DEFINE_ENUM_TABLE(Game, LanguageEnum, "", "LanguageEnum", Game::GetScriptImage, GRUM_ENUM_LanguageEnum)

SCRIPT_DEFINE_CLASS_FLAGS(Game::FontLanguageOverride, System::Object, "", "FontLanguageOverride",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Language);
    SCRIPT_FIELD(m_Font);
}

SCRIPT_DEFINE_CLASS(Game::LocalisationManager, Game::SingletonBehaviourBase, "", "LocalisationManager",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_Debug);
    SCRIPT_FIELD(m_EditorLanguage);
    SCRIPT_FIELD(m_Gibberish);
    SCRIPT_FIELD(fallbackFont);
    SCRIPT_FIELD(referenceFont);
    SCRIPT_FIELD(LanguageOverrides);
    // The table and its flag are run-time state and are kept out of serialization, so Awake fills
    // them anew.
    SCRIPT_FIELD(m_TextList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Loaded, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GetLocalisation);
    SCRIPT_METHOD(HasLocalisation);
    SCRIPT_METHOD(GetLocalisationPlural);
    SCRIPT_METHOD(GetLocalisationAs2CharCode);
    SCRIPT_METHOD(LoadLocalisation);
    builder.Method<&Game::LocalisationManager::Awake>("Awake");
}

SCRIPT_DEFINE_CLASS(Game::UILocalisation, OrrinEngine::ScriptBehaviour, "", "UILocalisation", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Id);
    SCRIPT_FIELD(m_notLocalised);
    SCRIPT_FIELD(_label, kFieldPrivate);
    // Not serialized, unlike the label reference above it, because it only remembers the text
    // Update last checked.
    SCRIPT_FIELD(_cacheValue, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(SetID);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::UILocalisationAttribute, OrrinEngine::PropertyAttribute, "", "UILocalisationAttribute",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(filterStartsWith);
    // Both forms are registered, so the attribute can be given with or without a text.
    builder.Constructor<>();
    builder.Constructor<System::String*>();
}
