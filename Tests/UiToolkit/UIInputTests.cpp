#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "Tests/UiToolkit/UiTextTest.h"
#include "UiToolkit/UIInput.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UITexture.h"

#include <gtest/gtest.h>

#include <string>

// The text field: per-character rules, the length limit, password masks, the caret's blink and what reaches
// the preferences.

namespace UIInputTestsLocal
{
using OrrinEngine::PlayerPrefs;
using UiToolkit::UIInput;
using UiToolkit::UILabel;

class UIInputTest : public UiTextTest
{
protected:
    UIInput* Field(const char* name)
    {
        UILabel* label = AddComponentOn<UILabel>(name);
        label->set_bitmapFont(font);
        label->set_text(S("Type here"));
        UIInput* input = label->get_gameObject()->AddComponent<UIInput>().Get();
        input->label = label;
        return input;
    }
};

// Each rule keeps, changes or drops a character by what comes before it.
TEST_F(UIInputTest, ValidationRules)
{
    const struct
    {
        UIInput::Validation rule;
        const char* typed;
        const char* value;
    } cases[] = {
        {UIInput::Validation::Integer, "-12-3", "-123"},
        {UIInput::Validation::Float, "1.2.3", "1.23"},
        {UIInput::Validation::Float, "-1-.5", "-1.5"},
        {UIInput::Validation::Alphanumeric, "a-b_C9", "abC9"},
        {UIInput::Validation::Username, "Bob_7", "bob7"},
        {UIInput::Validation::Name, "mary  o'neil", "Mary O'neil"},
        {UIInput::Validation::Name, "o'ne'il", "O'neil"},
    };
    for (const auto& c : cases)
    {
        UIInput* input = Field("Field");
        input->validation = c.rule;
        input->set_value(S(c.typed));
        EXPECT_EQ(U(input->get_value()), c.value) << c.typed;
    }
}

// Typing at the end of a field one short of its limit takes one character; a password shows a mask character
// per character, "x" when the font has no "*".
TEST_F(UIInputTest, LimitAndPasswordMask)
{
    UIInput* input = Field("Field");
    input->characterLimit = 5;
    input->set_value(S("1234"));
    input->mSelectionStart = input->mSelectionEnd = 4;
    input->Insert(S("678"));
    EXPECT_EQ(U(input->get_value()), "12346");

    UIInput* password = Field("Password");
    password->inputType = UIInput::InputType::Password;
    password->set_value(S("abc"));
    EXPECT_EQ(U(password->label->get_text()), "***");
    font->mFont->mDict->Remove('*');
    password->UpdateLabel();
    EXPECT_EQ(U(password->label->get_text()), "xxx");
}

// A field kept under a key writes its value when set; a password field never reaches the preferences.
TEST_F(UIInputTest, PasswordsAreNeverStored)
{
    System::String* nameKey = S("Lab Name");
    System::String* passwordKey = S("Lab Password");
    PlayerPrefs::DeleteKey(nameKey);
    PlayerPrefs::SetString(passwordKey, S("stale"));
    UIInput* name = Field("Name");
    name->savedAs = nameKey;
    UIInput* password = Field("Password");
    password->savedAs = passwordKey;
    password->inputType = UIInput::InputType::Password;
    Step();
    EXPECT_EQ(U(password->get_value()), "");
    name->set_value(S("Grum"));
    password->set_value(S("secret"));
    password->Submit();
    EXPECT_EQ(U(PlayerPrefs::GetString(nameKey)), "Grum");
    EXPECT_EQ(U(PlayerPrefs::GetString(passwordKey)), "stale");
    PlayerPrefs::DeleteKey(nameKey);
    PlayerPrefs::DeleteKey(passwordKey);
}

// The caret of a selected field turns on and off every 0.5 s of real time.
TEST_F(UIInputTest, CaretBlinks)
{
    UIInput* input = Field("Field");
    input->set_value(S("Grum"));
    Step();
    input->OnSelect(true);
    Step(1, 0.1);
    // Edited as on a device without an on-screen keyboard, where the caret shows.
    UIInput::mKeyboard = nullptr;
    UIInput::mWaitForKeyboard = false;
    input->UpdateLabel();
    Step(1, 0.1);
    ASSERT_NE(input->get_caret(), nullptr);
    const bool shown = input->get_caret()->get_enabled();
    Step(4, 0.1);
    EXPECT_EQ(input->get_caret()->get_enabled(), shown);
    Step(2, 0.1);
    EXPECT_NE(input->get_caret()->get_enabled(), shown);
    input->OnSelect(false);
    EXPECT_EQ(U(input->label->get_text()), "Grum");
}

}
