#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Application.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace UiToolkit
{
class UIFont;
class UILabel;
}

// Every text the game shows comes from one key -> text table for the device's language, read once when the
// manager wakes; screens and game components look texts up from their own start-up on.

namespace Game
{

// The languages a font can be given for; a member applies to a language code when its name is that code.
#define GRUM_ENUM_LanguageEnum(ENTRY) \
    ENTRY(da, 0) \
    ENTRY(de, 1) \
    ENTRY(en, 2) \
    ENTRY(es, 3) \
    ENTRY(fi, 4) \
    ENTRY(fr, 5) \
    ENTRY(it, 6) \
    ENTRY(ja, 7) \
    ENTRY(ko, 8) \
    ENTRY(nl, 9) \
    ENTRY(no, 10) \
    ENTRY(pt, 11) \
    ENTRY(pt_br, 12) \
    ENTRY(ru, 13) \
    ENTRY(sv, 14) \
    ENTRY(tr, 15) \
    ENTRY(us, 16) \
    ENTRY(zh_cn, 17) \
    ENTRY(zh_tw, 18)
enum class LanguageEnum : int32_t
{
    GRUM_ENUM_LanguageEnum(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LanguageEnum);

// The font that labels drawn with the reference font use for one language.
class FontLanguageOverride : public System::Object
{
    SCRIPT_CLASS(FontLanguageOverride)
public:
    FontLanguageOverride() {}
    LanguageEnum m_Language = LanguageEnum::da;
    UiToolkit::UIFont* m_Font = nullptr;
};

class LocalisationManager : public SingletonScriptBehaviour<LocalisationManager>
{
    SCRIPT_CLASS(LocalisationManager)
public:
    LocalisationManager() {}

    // Never null: "MISSING TEXT" without a table or for a key the table lacks.
    System::String* GetLocalisation(System::String* lId);
    // The scene's manager's text; "MISSING TEXT" also when the scene has no manager.
    static System::String* Localised(System::String* lId);
    bool HasLocalisation(System::String* lId);
    // The key itself for one, the key with "s" for any other count.
    System::String* GetLocalisationPlural(System::String* lId, int32_t val);
    static System::String* GetLocalisationAs2CharCode();
    // The two-letter code of a device language; "en" for the languages without a table of their own.
    static const char* CodeOfLanguage(OrrinEngine::SystemLanguage language);
    // Only the first table that loads is kept; a missing one leaves the manager without a table.
    void LoadLocalisation(System::String* lLanguage);
    void Awake();
    // Awake's loading for a device language code: that code's table, else the English one.
    void LoadForLanguage(System::String* code);
    // Points the reference font at the language's own font, when one is given for the code.
    void ApplyFontOverride(System::String* code);

    bool m_Debug = false;
    LanguageEnum m_EditorLanguage = LanguageEnum::da;
    bool m_Gibberish = false;
    UiToolkit::UIFont* fallbackFont = nullptr;
    UiToolkit::UIFont* referenceFont = nullptr;
    ScriptRuntime::ArrayOf<FontLanguageOverride*>* LanguageOverrides = nullptr;
    System::Collections::Generic::Dictionary<System::String*, System::String*>* m_TextList = nullptr;
    bool m_Loaded = false;
};

// Fills the label on its game object with the text of a key each time the object is shown, and switches the label
// to the fallback font once its text holds a character the label's font cannot draw.
class UILocalisation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UILocalisation)
public:
    UILocalisation();

    // Without a label on the object only the key is kept.
    void SetID(System::String* id);
    void Awake();
    void OnEnable();
    void Update();

    System::String* m_Id = nullptr;
    // The label's text is set by code, so showing the object leaves it alone.
    bool m_notLocalised = false;
    UiToolkit::UILabel* _label = nullptr;
    System::String* _cacheValue = nullptr;
};

// Marks an editor field that holds a text key; the prefix narrows the keys offered, null offers all.
class UILocalisationAttribute : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(UILocalisationAttribute)
public:
    UILocalisationAttribute() {}
    explicit UILocalisationAttribute(System::String* filter) : filterStartsWith(filter) {}
    System::String* filterStartsWith = nullptr;
};

}
