#include "ScriptApi/Services/Time.h"
#include "Tests/UiToolkit/UiTextTest.h"
#include "UiToolkit/TypewriterEffect.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Effects that run on real time: the typewriter revealing a label, and a sprite flipping through its atlas.

namespace TypewriterEffectTestsLocal
{
using UiToolkit::TypewriterEffect;

class TypewriterEffectTest : public UiTextTest
{
protected:
    TypewriterEffect* Typewriter(const std::string& text)
    {
        UiToolkit::UILabel* label = AddComponentOn<UiToolkit::UILabel>("Label");
        label->set_bitmapFont(font);
        label->set_overflowMethod(UiToolkit::UILabel::Overflow::ResizeFreely);
        label->set_text(S(text.c_str()));
        return label->get_gameObject()->AddComponent<TypewriterEffect>().Get();
    }
    std::string Shown() { return U(GameObjectLabel()->get_text()); }
    UiToolkit::UILabel* GameObjectLabel() { return ScriptRuntime::Ref<TypewriterEffect>(m_Effect)->mLabel; }
    void TearDown() override
    {
        OrrinEngine::Time::set_timeScale(1.0f);
        UiTextTest::TearDown();
    }
    TypewriterEffect* m_Effect = nullptr;
};

// 20 characters a second reveal 40 in 2 s of real time though the game's time stands still.
TEST_F(TypewriterEffectTest, RevealsOnRealTime)
{
    OrrinEngine::Time::set_timeScale(0.0f);
    m_Effect = Typewriter(std::string(40, 'a'));
    Step(1, 0.05);
    const size_t first = Shown().size();
    EXPECT_LE(first, 2u);
    Step(10, 0.1);
    EXPECT_NEAR(double(Shown().size()), 20.0 + double(first), 1.0);
    Step(10, 0.1);
    EXPECT_EQ(Shown(), std::string(40, 'a'));
    EXPECT_FALSE(m_Effect->get_isActive());
}

// The period delay follows a sentence's end only: the point inside "3.5" waits no longer than a letter.
TEST_F(TypewriterEffectTest, NoPeriodDelayInsideANumber)
{
    const struct
    {
        const char* text;
        size_t afterOneSecond;
    } cases[] = {{"3.5 ab", 6}, {"3. ab", 2}};
    for (const auto& c : cases)
    {
        m_Effect = Typewriter(c.text);
        m_Effect->charsPerSecond = 10;
        m_Effect->delayOnPeriod = 5.0f;
        Step(12, 0.1);
        EXPECT_EQ(Shown().size(), c.afterOneSecond) << c.text;
        m_Effect->get_gameObject()->SetActive(false);
    }
}

// The frames are the atlas's sprites of the prefix in name order (so "spin10" comes before "spin2"), the next
// one each tenth of a second at 10 a second from the first, which the sprite shows already, and round again.
TEST_F(TypewriterEffectTest, SpriteAnimationFramesInNameOrder)
{
    UiToolkit::UIAtlas* atlas = AddComponentOn<UiToolkit::UIAtlas>("Atlas");
    for (const char* name : {"spin2", "other", "spin10", "spin1"})
    {
        UiToolkit::UISpriteData* sd = ScriptRuntime::New<UiToolkit::UISpriteData>();
        sd->name = S(name);
        sd->SetRect(0, 0, 8, 8);
        atlas->mSprites->Add(sd);
    }
    UiToolkit::UISprite* sprite = AddComponentOn<UiToolkit::UISprite>("Spinner");
    sprite->set_atlas(atlas);
    sprite->set_spriteName(S("spin1"));
    UiToolkit::UISpriteAnimation* animation =
        sprite->get_gameObject()->AddComponent<UiToolkit::UISpriteAnimation>().Get();
    animation->set_framesPerSecond(10);
    animation->set_namePrefix(S("spin"));
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i)
    {
        Step(1, 0.101);
        shown.push_back(U(sprite->get_spriteName()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"spin10", "spin2", "spin1", "spin10", "spin2"}));
}

}
