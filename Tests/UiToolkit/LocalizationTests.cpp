/*
 * Checks how localisation text is read, looked up and applied to widgets. Test text becomes a byte
 * array that either goes straight through ByteReader, with the records or dictionary compared, or
 * is loaded into Localization by loadFunction or LoadCSV and queried with Get. Localization keeps
 * its table, language and callbacks in static members and the chosen language in PlayerPrefs, so
 * the fixture resets both around each test. The first lookup pulls the table in, which is why
 * loadFunction must be set before it. The widget test needs no table: it hands values directly to
 * UILocalize.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/ByteReader.h"
#include "UiToolkit/Localization.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIInput.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UILocalize.h"
#include "UiToolkit/UISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The text asset reader (lines, key = value pairs, CSV records) and the toolkit's localisation table over it.

namespace LocalizationTestsLocal
{
using UiToolkit::ByteReader;
using UiToolkit::Localization;

// Copies the text byte for byte with no terminator added, so a byte-order mark or control
// character reaches the reader unchanged and empty text gives an array of length zero.
ScriptRuntime::ArrayOf<uint8_t>* LocalizationBytes(const std::string& text)
{
    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(text.size()));
    std::copy(text.begin(), text.end(), bytes->Data());
    return bytes;
}

// Null becomes "(null)", which keeps a missing string distinguishable from an empty one in the
// comparisons.
std::string LocalizationText(System::String* s)
{
    return s == nullptr ? "(null)" : s->ToUtf8();
}

// Collects records until ReadCSV returns null, which happens at the end of the input and also at a
// quote that is never closed. Each cell is converted to UTF-8 before the next read, so the result
// does not depend on the returned list.
std::vector<std::vector<std::string>> Records(const std::string& text)
{
    ByteReader* reader = ScriptRuntime::New<ByteReader>(LocalizationBytes(text));
    std::vector<std::vector<std::string>> records;
    while (UiToolkit::BetterList<System::String*>* cells = reader->ReadCSV())
    {
        std::vector<std::string> row;
        for (int32_t i = 0; i < cells->size; ++i)
            row.push_back(LocalizationText((*cells)[i]));
        records.push_back(row);
    }
    return records;
}

// Gives each test a Localization with no table, callbacks or stored language. The reset runs after
// the base SetUp and before the base TearDown, so callbacks set by a test are gone before the
// scene is taken down.
class LocalizationTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        UiToolkitSceneTest::TearDown();
    }
    static void Reset()
    {
        Localization::loadFunction = nullptr;
        Localization::onLocalize = nullptr;
        Localization::localizationHasBeenSet = false;
        Localization::mLanguages = nullptr;
        Localization::mOldDictionary = nullptr;
        Localization::mDictionary = nullptr;
        Localization::mLanguageIndex = -1;
        Localization::mLanguage = nullptr;
        Localization::mMerging = false;
        // The preference is stored apart from the static members; left in place, a language saved
        // by one test could steer the first load of the next.
        OrrinEngine::PlayerPrefs::DeleteKey(ScriptRuntime::Str("Language"));
    }
    static std::string Get(const char* key) { return LocalizationText(Localization::Get(ScriptRuntime::Str(key))); }
    static std::string Stored()
    {
        // The default "(unset)" shows that no language was ever saved, as opposed to one saved as
        // empty text.
        return LocalizationText(OrrinEngine::PlayerPrefs::GetString(ScriptRuntime::Str("Language"), ScriptRuntime::Str("(unset)")));
    }
};

// One table of reader inputs: comments, "=" in values, quoted commas and doubled quotes, multi-line fields with
// LF and CR LF, "\n" in cells, and a byte-order mark kept as a character.
TEST_F(LocalizationTest, ReaderInputs)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> records;
    };
    // In the first case the blank line and the line holding just a control character give no
    // record; "d,,e," keeps its empty middle cell, but the trailing comma adds none. In the CR LF
    // case the carriage return and the line break each become "\n", hence two between "one" and
    // "two".
    const std::vector<Case> cases = {
        {"plain cells", "a,b,c\n\n\x01\nd,,e,", {{"a", "b", "c"}, {"d", "", "e"}}},
        {"quoted commas and quotes", "k,\"x, \"\"y\"\"\",z", {{"k", "x, \"y\"", "z"}}},
        {"multi-line LF", "k,\"one\ntwo\"\nnext", {{"k", "one\ntwo"}, {"next"}}},
        {"multi-line CR LF", "k,\"one\r\ntwo\"", {{"k", "one\n\ntwo"}}},
        {"escaped break", "k,a\\nb", {{"k", "a\nb"}}},
        {"spaces are a cell", "   ", {{"   "}}},
        {"unfinished quote", "k,\"open\n", {}},
        {"byte-order mark", "\xEF\xBB\xBFKEY,English", {{"\xEF\xBB\xBFKEY", "English"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Records(c.text), c.records) << c.name;

    ByteReader* reader = ScriptRuntime::New<ByteReader>(LocalizationBytes(
        "// comment\n\t// tab comment\n  // not a comment = kept\nkey = a = b\n=novalue\nnokey=\nline = x\\ny\n"
        "spaces =   \n"));
    auto* dict = reader->ReadDictionary();
    // The four entries are "// not a comment", "key", "line" and "spaces". Both comment lines are
    // skipped, as are "=novalue" and "nokey=", which lack a key or a value; "spaces" stays because
    // blanks follow its "=", and they are then trimmed to empty text.
    EXPECT_EQ(dict->get_Count(), 4);
    EXPECT_EQ(LocalizationText(dict->get_Item(ScriptRuntime::Str("key"))), "a = b");
    EXPECT_EQ(LocalizationText(dict->get_Item(ScriptRuntime::Str("// not a comment"))), "kept");
    EXPECT_EQ(LocalizationText(dict->get_Item(ScriptRuntime::Str("line"))), "x\ny");
    EXPECT_EQ(LocalizationText(dict->get_Item(ScriptRuntime::Str("spaces"))), "");

    ByteReader* empty = ScriptRuntime::New<ByteReader>(LocalizationBytes(""));
    EXPECT_FALSE(empty->get_canRead());
    EXPECT_EQ(empty->ReadLine(), nullptr);
    EXPECT_EQ(empty->ReadCSV(), nullptr);
}

// First use through a lookup: the header's first language; a selected language the table lacks keeps the
// table and falls back to its first column instead of emptying both tables.
TEST_F(LocalizationTest, FirstColumnFallback)
{
    static const char* kTable = "KEY,French,German\nYes,Oui,Ja\nNo,Non,\n";
    Localization::loadFunction = Localization::LoadFunction::FromLambda<Localization::LoadFunction>(
        [](System::String*) { return LocalizationBytes(kTable); });
    EXPECT_EQ(Get("Yes"), "Oui");
    // Falling back to the first column does not save it as the user's choice;
    // set_language("German") below does save.
    EXPECT_EQ(Stored(), "(unset)");

    Localization::set_language(ScriptRuntime::Str("German"));
    EXPECT_EQ(Get("Yes"), "Ja");
    // The "No" row has no German text, so the lookup gives the first column's "Non" instead of an
    // empty string.
    EXPECT_EQ(Get("No"), "Non");
    EXPECT_EQ(Stored(), "German");
    {
        LogCapture log;
        Localization::set_language(ScriptRuntime::Str("English"));
        EXPECT_EQ(Get("Yes"), "Oui");
        EXPECT_TRUE(log.ContainsPart("Language not found: English"));
    }
    EXPECT_EQ(Get("Missing"), "Missing");
}

// First use through the language with no "English" column keeps the table too.
TEST_F(LocalizationTest, FirstUseByLanguageWithoutEnglish)
{
    Localization::loadFunction = Localization::LoadFunction::FromLambda<Localization::LoadFunction>(
        [](System::String*) { return LocalizationBytes("KEY,French\nYes,Oui\n"); });
    LogCapture log;
    // The reported language stays "English" although the table has just French; the text still
    // comes from the French column.
    EXPECT_EQ(LocalizationText(Localization::get_language()), "English");
    EXPECT_EQ(Get("Yes"), "Oui");
}

// " Mobile" rows win even when empty; merging appends a language with the first language's texts; a header that
// names a language twice is refused; the notification runs after a load.
TEST_F(LocalizationTest, MobileRowsMergingAndHeaders)
{
    int notified = 0;
    static int* s_Notified = nullptr;
    // The callback writes to a local through this pointer; Reset in TearDown drops the callback
    // before the base class takes the scene down.
    s_Notified = &notified;
    Localization::onLocalize = Localization::OnLocalizeNotification::FromLambda<Localization::OnLocalizeNotification>([] { ++*s_Notified; });
    // The mobile cell is written as "" in quotes because a bare trailing comma would produce no
    // cell at all.
    ASSERT_TRUE(Localization::LoadCSV(LocalizationBytes("KEY,English\nPlay,Play\nPlay Mobile,\"\"\nGo,Go\n"), false));
    EXPECT_EQ(notified, 1);
    Localization::set_language(ScriptRuntime::Str("English"));
    EXPECT_EQ(Get("Play"), "");
    EXPECT_EQ(Get("Go"), "Go");

    ASSERT_TRUE(Localization::LoadCSV(LocalizationBytes("KEY,French\nGo,Allez\n"), true));
    ASSERT_EQ(Localization::get_knownLanguages()->get_Length(), 2);
    Localization::set_language(ScriptRuntime::Str("French"));
    EXPECT_EQ(Get("Go"), "Allez");
    // The French table has no "Play" row, so its French text is copied from English; the mobile
    // row's copy is empty too and still wins.
    EXPECT_EQ(Get("Play"), "");
    EXPECT_TRUE(Localization::Exists(ScriptRuntime::Str("Play")));

    LogCapture log;
    EXPECT_FALSE(Localization::LoadCSV(LocalizationBytes("KEY,English,English\nA,B,C\n"), false));
    EXPECT_TRUE(log.ContainsPart("appears twice"));
    // A refused load leaves the earlier table and the selected language in place.
    EXPECT_EQ(Get("Go"), "Allez");
    // A header with a key column but no language is refused as well.
    EXPECT_FALSE(Localization::LoadCSV(LocalizationBytes("KEY\n"), false));
}

// A localised label of an input field becomes its placeholder; a localised sprite that a button tints also becomes
// the button's normal sprite.
TEST_F(LocalizationTest, LocalisedInputLabelsAndButtonSprites)
{
    using namespace UiToolkit;
    UIInput* input = AddComponentOn<UIInput>("Field");
    UILabel* label = AddComponentOn<UILabel>("Label", input->get_transform().Get());
    // The link must exist before UILocalize receives its value, since the result is read straight
    // afterwards with no frame stepped.
    input->label = label;
    label->set_text(ScriptRuntime::Str("typed"));
    label->get_gameObject()->AddComponent<UILocalize>()->set_value(ScriptRuntime::Str("Your name"));
    EXPECT_EQ(LocalizationText(input->get_defaultText()), "Your name");

    // Contrast case: a label that belongs to no input field gets the value as its own text.
    UILabel* loose = AddComponentOn<UILabel>("Loose");
    loose->get_gameObject()->AddComponent<UILocalize>()->set_value(ScriptRuntime::Str("Hello"));
    EXPECT_EQ(LocalizationText(loose->get_text()), "Hello");

    UIButton* button = AddComponentOn<UIButton>("Button");
    UISprite* face = AddComponentOn<UISprite>("Face", button->get_transform().Get());
    // Being the tween target is what ties the sprite to the button, so it is set before the value
    // is applied.
    button->tweenTarget = face->get_gameObject().Get();
    face->get_gameObject()->AddComponent<UILocalize>()->set_value(ScriptRuntime::Str("flag_fr"));
    EXPECT_EQ(LocalizationText(button->get_normalSprite()), "flag_fr");
    EXPECT_EQ(LocalizationText(face->get_spriteName()), "flag_fr");
}
}
