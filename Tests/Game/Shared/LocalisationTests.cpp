/*
 * Checks how localised texts are loaded, looked up and shown on labels, using small JSON tables
 * that a test registers under a language code. Tables are shipped first and then loaded, either by
 * calling the manager directly or by activating its object; once a manager holds a table, a later
 * load changes nothing. The fixtures build on each other: the base one supplies a sleeping manager
 * and a resource table, the next wakes that manager over an English table and makes labels, and
 * the last adds fonts. The resource table sits in a shared manager slot, so tear-down has to empty
 * it.
 */
#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/Localisation.h"
#include "Game/Shared/LocalisationEnum.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/TextAsset.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "UiToolkit/UILabel.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Text/Font.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "UiToolkit/UIFont.h"

#include <string>
#include <vector>

namespace LocalisationTestsLocal
{
using Game::LocalisationManager;
using Game::UILocalisation;
using OrrinEngine::SystemLanguage;

// Turns a script string into a std::string so that a failed comparison prints readable text. A
// null string becomes "(null)", which keeps a null result apart from an empty one.
std::string Utf8(System::String* text)
{
    return text ? text->ToUtf8() : "(null)";
}

// Text tables among the application's resources, listed by the resource manager under their language code; a
// manager that has not woken, so each test chooses the language it loads.
class LocalisationTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        RegisterTestClasses<ResourceManager>();
        m_Table = CreateObjectFromCode<ResourceManager>();
        // The table has to be in its slot before a test loads a language, because text assets are
        // found by their code through the resource manager.
        SetManagerInSlot(kResourceManagerSlot, m_Table);
        manager = Unwoken("Texts");
    }
    void TearDown() override
    {
        // The slot is emptied before the table is destroyed, so it is at no time left pointing at
        // a dead object.
        SetManagerInSlot(kResourceManagerSlot, nullptr);
        DestroyObjectNow(m_Table);
        GameSceneTest::TearDown();
        // Assets are kept by instance ID rather than by pointer: an ID whose object has already
        // gone resolves to null and is skipped instead of being destroyed twice.
        for (int id : m_Assets)
            if (Object* asset = Object::IDToPointer(id))
                DestroyObjectImmediately(asset);
    }
    // Adds the component to an inactive object, so its wake-up code waits until a test activates
    // that object. Tests that need a second, still empty manager call this again.
    LocalisationManager* Unwoken(const char* name)
    {
        return InstanceOf<LocalisationManager>(AddInactive(name, ScriptRuntime::ClassOf<LocalisationManager>()));
    }
    // The code doubles as the resource name, so loading "cs" finds what was shipped as "cs". The
    // same instance ID goes to the resource table and to m_Assets, which tear-down uses to destroy
    // the asset.
    void Ship(const char* code, const char* json)
    {
        auto* asset = CreateObjectFromCode<::TextAsset>();
        asset->SetScriptTextRaw(json);
        m_Assets.push_back(asset->GetInstanceID());
        m_Table->AddResource(code, asset->GetInstanceID());
    }
    std::string Text(const char* key) { return Utf8(manager->GetLocalisation(ScriptRuntime::Str(key))); }
    bool Has(const char* key) { return manager->HasLocalisation(ScriptRuntime::Str(key)); }

    LocalisationManager* manager = nullptr;
    ResourceManager* m_Table = nullptr;
    std::vector<int> m_Assets;
};

TEST_F(LocalisationTest, DeviceLanguagesMapToTheirTwoLetterCodes)
{
    // Dutch, Thai and Unknown come out as "en", so the fallback is covered both for real languages
    // and for one that was not recognised.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Czech, "cs"},   {SystemLanguage::Chinese, "zh"},   {SystemLanguage::Portuguese, "pt"},
        {SystemLanguage::Norwegian, "no"}, {SystemLanguage::Turkish, "tr"}, {SystemLanguage::English, "en"},
        {SystemLanguage::Dutch, "en"},   {SystemLanguage::Thai, "en"},      {SystemLanguage::Unknown, "en"},
    };
    for (auto [language, code] : cases)
        EXPECT_STREQ(LocalisationManager::CodeOfLanguage(language), code) << int(language);
    // The language of the machine running the test is not fixed, so the expected code is computed
    // from it with the mapping checked above.
    EXPECT_EQ(Utf8(LocalisationManager::GetLocalisationAs2CharCode()),
              LocalisationManager::CodeOfLanguage(OrrinEngine::Application::get_systemLanguage()));
}

TEST_F(LocalisationTest, ShippedLanguageLoadsAndOtherwiseEnglish)
{
    Ship("en", R"({"Yes":"Yes"})");
    Ship("cs", R"({"Yes":"Ano"})");
    manager->LoadForLanguage(ScriptRuntime::Str("cs"));
    EXPECT_EQ(Text("Yes"), "Ano");
    EXPECT_TRUE(manager->m_Loaded);

    // A second manager is needed because the first already holds Czech and would ignore another
    // load. No "ko" table was shipped, so this one falls back to the English text.
    LocalisationManager* other = Unwoken("Other");
    other->LoadForLanguage(ScriptRuntime::Str("ko"));
    EXPECT_EQ(Utf8(other->GetLocalisation(ScriptRuntime::Str("Yes"))), "Yes");
}

TEST_F(LocalisationTest, WakingRegistersTheManagerAndLoadsATable)
{
    // Whatever the machine's language, only English ships here.
    Ship("en", R"({"Yes":"Yes"})");
    EXPECT_EQ(LocalisationManager::get_Instance(), nullptr);
    // Activating the object runs the wake-up that was held back, which both sets the instance and
    // loads a table.
    manager->get_gameObject()->SetActive(true);
    EXPECT_EQ(LocalisationManager::get_Instance(), manager);
    EXPECT_EQ(Text("Yes"), "Yes");
}

TEST_F(LocalisationTest, WithoutAnyTableEveryTextIsMissing)
{
    EXPECT_EQ(Text("Yes"), "MISSING TEXT");
    EXPECT_FALSE(Has("Yes"));
    // Neither "fr" nor the English fallback exists, so m_Loaded stays false and look-ups answer
    // just as they did before the load.
    manager->LoadForLanguage(ScriptRuntime::Str("fr"));
    EXPECT_FALSE(manager->m_Loaded);
    EXPECT_EQ(Text("Yes"), "MISSING TEXT");
    EXPECT_EQ(Utf8(manager->GetLocalisation(nullptr)), "MISSING TEXT");
    EXPECT_EQ(Utf8(manager->GetLocalisationPlural(ScriptRuntime::Str("Gem"), 2)), "MISSING TEXT");
}

TEST_F(LocalisationTest, LooksUpKeysAsTextWithDebugBracketsOnFoundTextsOnly)
{
    Ship("en", R"({"Yes":"Yes {0}","Count":3,"On":true})");
    manager->LoadLocalisation(ScriptRuntime::Str("en"));
    EXPECT_EQ(Text("Yes"), "Yes {0}");
    // Values that are not JSON strings are turned into text: the number 3 gives "3", and true
    // gives "True" with a capital, as the script runtime spells a boolean.
    EXPECT_EQ(Text("Count"), "3");
    EXPECT_EQ(Text("On"), "True");
    EXPECT_TRUE(Has("Yes"));
    EXPECT_FALSE(Has("No"));
    EXPECT_EQ(Text("No"), "MISSING TEXT");
    // Keys are case-sensitive, so "yes" does not find the entry "Yes".
    EXPECT_EQ(Text("yes"), "MISSING TEXT");

    // The flag is switched on after the table was loaded, so the brackets have to be added at
    // look-up and cannot be part of the stored text.
    manager->m_Debug = true;
    EXPECT_EQ(Text("Yes"), "[Yes {0}]");
    EXPECT_EQ(Text("No"), "MISSING TEXT");
}

TEST_F(LocalisationTest, PluralAppendsAnSExceptForOne)
{
    Ship("en", R"({"Gem":"gem","Gems":"gems"})");
    manager->LoadLocalisation(ScriptRuntime::Str("en"));
    // For the key "Gem", a count of 2 gives the text held under "Gems". The singular is for
    // exactly 1, so 0 and -1 take the plural as well.
    const std::pair<int, const char*> cases[] = {{1, "gem"}, {0, "gems"}, {2, "gems"}, {-1, "gems"}};
    for (auto [count, text] : cases)
        EXPECT_EQ(Utf8(manager->GetLocalisationPlural(ScriptRuntime::Str("Gem"), count)), text) << count;
}

TEST_F(LocalisationTest, OnlyTheFirstTableLoadedStays)
{
    Ship("en", R"({"Yes":"Yes"})");
    Ship("de", R"({"Yes":"Ja"})");
    manager->LoadLocalisation(ScriptRuntime::Str("de"));
    manager->LoadLocalisation(ScriptRuntime::Str("en"));
    EXPECT_EQ(Text("Yes"), "Ja");
}

// A damaged table is an empty one: look-ups still answer instead of failing.
TEST_F(LocalisationTest, TableThatIsNotAnObjectLoadsEmpty)
{
    // An array, a text cut off after the colon, and an empty file. Each case has its own code and
    // a fresh manager, since a manager that has loaded once would ignore the next table.
    const char* const cases[][2] = {{"xa", "[1,2]"}, {"xb", "{\"Yes\":"}, {"xc", ""}};
    for (auto [code, json] : cases)
    {
        LocalisationManager* fresh = Unwoken("Fresh");
        Ship(code, json);
        fresh->LoadLocalisation(ScriptRuntime::Str(code));
        // A table that was found but holds no usable object still counts as loaded, unlike a table
        // that is not there at all.
        EXPECT_TRUE(fresh->m_Loaded) << json;
        EXPECT_EQ(Utf8(fresh->GetLocalisation(ScriptRuntime::Str("Yes"))), "MISSING TEXT") << json;
    }
}

TEST_F(LocalisationTest, KeysAreTheNamesOfTheEnumMembers)
{
    // The name comes from the script runtime's data for the enum, looked up by value. Renaming a
    // member therefore changes the key that its text must have in the tables.
    auto name = [](Game::LocalisationEnum value) {
        return Utf8(System::Enum::GetName(ScriptRuntime::ClassOf<Game::LocalisationEnum>(), int64_t(value)));
    };
    EXPECT_EQ(name(Game::LocalisationEnum::_Platform), "_Platform");
    EXPECT_EQ(name(Game::LocalisationEnum::Missions_Complete), "Missions_Complete");
    EXPECT_EQ(name(Game::LocalisationEnum::YouHave_X), "YouHave_X");
    const int64_t brazilian = int64_t(Game::LanguageEnum::pt_br);
    EXPECT_EQ(Utf8(System::Enum::GetName(ScriptRuntime::ClassOf<Game::LanguageEnum>(), brazilian)), "pt_br");
}

class LocalisedLabelTest : public LocalisationTest
{
protected:
    void SetUp() override
    {
        LocalisationTest::SetUp();
        // Shipping has to come before activation, because waking loads a table at once. With
        // English alone shipped, the machine's language does not matter.
        Ship("en", R"({"Yes":"Yes","Play":"Play"})");
        manager->get_gameObject()->SetActive(true);
    }
    // A label object that wakes once the test has set the component's fields.
    UILocalisation* Label(bool withLabel, UiToolkit::UILabel*& label)
    {
        OrrinEngine::GameObject* owner = AddChild("Label", nullptr)->get_gameObject().Get();
        owner->SetActive(false);
        // The out parameter is written in both cases, with null when no label is wanted, so the
        // caller is not left with an old pointer.
        label = withLabel ? owner->AddComponent<UiToolkit::UILabel>().Get() : nullptr;
        return owner->AddComponent<UILocalisation>().Get();
    }
};

TEST_F(LocalisedLabelTest, ShowingTheLabelFillsItFromItsKeyEachTime)
{
    UiToolkit::UILabel* label = nullptr;
    UILocalisation* text = Label(true, label);
    text->m_Id = ScriptRuntime::Str("Yes");
    text->get_gameObject()->SetActive(true);
    EXPECT_EQ(Utf8(label->get_text()), "Yes");

    // Overwriting the text and then hiding and showing the object proves that the label is
    // refilled on a later activation too, not just on the first.
    label->set_text(ScriptRuntime::Str("changed"));
    text->get_gameObject()->SetActive(false);
    text->get_gameObject()->SetActive(true);
    EXPECT_EQ(Utf8(label->get_text()), "Yes");

    // On an active object SetID rewrites the label at once, and it keeps the new key even when the
    // table has no text for it.
    text->SetID(ScriptRuntime::Str("Gone"));
    EXPECT_EQ(Utf8(label->get_text()), "MISSING TEXT");
    EXPECT_EQ(Utf8(text->m_Id), "Gone");
}

TEST_F(LocalisedLabelTest, CodeSetLabelsAndObjectsWithoutALabelKeepTheirText)
{
    UiToolkit::UILabel* label = nullptr;
    UILocalisation* byCode = Label(true, label);
    byCode->m_Id = ScriptRuntime::Str("Yes");
    // The flag must be set before activation, which is when the label would be filled. "Yes" is in
    // the table, so without the flag "42" would be replaced.
    byCode->m_notLocalised = true;
    label->set_text(ScriptRuntime::Str("42"));
    byCode->get_gameObject()->SetActive(true);
    EXPECT_EQ(Utf8(label->get_text()), "42");

    UiToolkit::UILabel* none = nullptr;
    // With no label to write to, showing the object and changing its key must both still work, and
    // SetID still records "Play".
    UILocalisation* bare = Label(false, none);
    EXPECT_EQ(Utf8(bare->m_Id), "");
    bare->get_gameObject()->SetActive(true);
    bare->SetID(ScriptRuntime::Str("Play"));
    EXPECT_EQ(Utf8(bare->m_Id), "Play");
}

}


namespace LocalisationTestsLocal
{

// A dynamic reference font over the machine's DejaVu Sans (no Japanese) and an empty fallback font, both set on the
// manager; the device's language picks its override for the reference font.
class LocalisedFontTest : public LocalisedLabelTest
{
protected:
    void SetUp() override
    {
        // The base set-up wakes the manager before either font exists, so waking cannot have
        // applied an override to them. A test applies one by calling ApplyFontOverride itself.
        LocalisedLabelTest::SetUp();
        if (!FontBackend::IsInitialized())
            FontBackend::Initialize();
        GetGraphicsCaps().maxTextureSize = 2048;
        m_Texture = CreateObjectFromCode<Texture2D>();
        m_Font = MakeDejaVuDynamicFont(m_Texture, 16, 19, 15);
        reference = AddChild("Reference", nullptr)->get_gameObject()->AddComponent<UiToolkit::UIFont>().Get();
        // The field takes the script-side wrapper and not the native font, so the wrapper is
        // fetched or created first and then cast.
        reference->mDynamicFont = reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(m_Font));
        fallback = AddChild("Fallback", nullptr)->get_gameObject()->AddComponent<UiToolkit::UIFont>().Get();
        manager->referenceFont = reference;
        manager->fallbackFont = fallback;
    }
    void TearDown() override
    {
        // The scene goes first, since its reference font still holds the wrapper of m_Font. The
        // font then goes before the texture it was made with.
        LocalisedLabelTest::TearDown();
        DestroyObjectNow(m_Font);
        DestroyObjectNow(m_Texture);
    }
    UiToolkit::UIFont* reference = nullptr;
    UiToolkit::UIFont* fallback = nullptr;
    Texture2D* m_Texture = nullptr;
    Font* m_Font = nullptr;
};

// A dynamic font claims every printable character, so a Japanese text keeps the reference font; a font with no
// dynamic font can draw none, so the first character other than a line break switches the label to the fallback
// font, once: the same text is not checked again.
TEST_F(LocalisedFontTest, LabelSwitchesOnceToTheFallbackFont)
{
    UiToolkit::UILabel* label = nullptr;
    UILocalisation* text = Label(true, label);
    // Keeps the component from writing the label, so the texts below are the test's own. The
    // reference font is assigned on activation all the same.
    text->m_notLocalised = true;
    text->get_gameObject()->SetActive(true);
    EXPECT_EQ(label->get_bitmapFont(), reference);
    label->set_text(ScriptRuntime::Str("\xE6\x97\xA5\xE6\x9C\xAC"));
    text->Update();
    EXPECT_EQ(label->get_bitmapFont(), reference);

    // This font has no dynamic font behind it. Line breaks need no glyph, so "\n\r\n" leaves it in
    // place, while in "\nA" the break is passed over and the A forces the switch.
    UiToolkit::UIFont* bitmap = AddChild("Bitmap", nullptr)->get_gameObject()->AddComponent<UiToolkit::UIFont>().Get();
    label->set_bitmapFont(bitmap);
    label->set_text(ScriptRuntime::Str("\n\r\n"));
    text->Update();
    EXPECT_EQ(label->get_bitmapFont(), bitmap);
    label->set_text(ScriptRuntime::Str("\nA"));
    text->Update();
    EXPECT_EQ(label->get_bitmapFont(), fallback);
    // Putting the bitmap font back without touching the text shows that the check follows a change
    // of text: Update meets the same "\nA" and leaves the font alone.
    label->set_bitmapFont(bitmap);
    text->Update();
    EXPECT_EQ(label->get_bitmapFont(), bitmap);
}

// The reference font takes the override of the device's language code; a code no member names leaves it alone.
TEST_F(LocalisedFontTest, ReferenceFontFollowsTheLanguage)
{
    auto* overrides = ScriptRuntime::ArrayOf<Game::FontLanguageOverride*>::New(1);
    (*overrides)[0] = ScriptRuntime::New<Game::FontLanguageOverride>();
    (*overrides)[0]->m_Language = Game::LanguageEnum::ja;
    (*overrides)[0]->m_Font = fallback;
    manager->LanguageOverrides = overrides;
    // The array has one entry, for ja, so "zh" finds no match and the replacement stays null. "ja"
    // then matches, and the fallback is set as the replacement on the reference font itself.
    manager->ApplyFontOverride(ScriptRuntime::Str("zh"));
    EXPECT_EQ(reference->get_replacement(), nullptr);
    manager->ApplyFontOverride(ScriptRuntime::Str("ja"));
    EXPECT_EQ(reference->get_replacement(), fallback);
}

}
