#include "Game/MetaGame/User.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/CurrencyContainerBase.h"
#include "Game/Screens/GridMagnify.h"
#include "Game/Screens/KQToolkitScrollView.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UITexture.h"
#include "UiToolkit/UIWidget.h"

#include <map>
#include <string>

// The badges that lead to something new (shared steps, conditions, clearing), the currency counter's count-up,
// the game's scroll view resting beyond its content's edge, and the magnifying grid.

namespace BadgeAndCounterTestsLocal
{
using Game::BadgeComponent;
using Game::BadgeManager;
using Game::BadgePath;
using Game::IsBadgeVisible;

bool g_BadgeSecondStepShown = true;

class BadgeTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        // The badge is a copy of its prefab, its count binding included.
        InstallScriptBehaviourFieldSerialization();
        g_BadgeSecondStepShown = true;
        OrrinEngine::Transform* root = AddChild("UI Root", nullptr);
        OrrinEngine::Transform* fade = AddChild("Fade", root);
        fade->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        AddChild("Sprite", fade)->get_gameObject()->AddComponent<UiToolkit::TweenAlpha>();
        for (const char* panel : {"MainMenu", "CharacterRoot", "Outfits"})
        {
            OrrinEngine::Transform* t = AddChild(panel, root);
            t->get_gameObject()->SetActive(false);
            t->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
            m_Panels[panel] = t;
        }
        Button("MainMenu", "Celebrity");
        Button("CharacterRoot", "ManagedButton Character_Outfits");
        Button("CharacterRoot", "Accessory_7");
        Button("CharacterRoot", "Accessory_8");
        Button("CharacterRoot", "ManagedButton CharacterBuy");
        Button("Outfits", "ManagedButton Accessory");
        {
            LogCapture quiet;
            m_Ui = AddChild("Controller", root)->get_gameObject()->AddComponent<Game::UI>().Get();
        }
        OrrinEngine::Transform* prefab = AddChild("Badge", nullptr);
        prefab->get_gameObject()->AddComponent<UiToolkit::UIWidget>()->set_width(20);
        OrrinEngine::Transform* count = AddChild("Count", prefab);
        count->get_gameObject()->AddComponent<UiToolkit::UILabel>();
        count->get_gameObject()->AddComponent<UiToolkit::PropertyBinding>();
        prefab->get_gameObject()->SetActive(false);
        m_Badges = Add<BadgeManager>("Badges");
        m_Badges->basicBadge = prefab->get_gameObject().Get();
        m_Badges->Start();
    }
    void TearDown() override
    {
        Game::ScreenButtonReference::s_ActiveReferences = nullptr;
        GameSceneTest::TearDown();
    }
    void Button(const char* panel, const char* name)
    {
        OrrinEngine::Transform* t = AddChild(name, m_Panels[panel]);
        t->get_gameObject()->AddComponent<UiToolkit::UIWidget>()->set_width(100);
        m_Buttons[name] = t->get_gameObject()->AddComponent<BadgeComponent>().Get();
    }
    void Show(const char* panel) { m_Ui->DisplayPanel(Str(panel), true); }
    // The gift accessory's lead from the main menu to its buy button.
    BadgePath* GiftPath(const char* accessory, IsBadgeVisible* characterShown)
    {
        return BadgeManager::AddPath(Str("MainMenu"), Str("Celebrity"), Game::EBadgeType::BasicBadge)
            ->AddPath(Str("CharacterRoot"), Str("ManagedButton Character_Outfits"), characterShown)
            ->AddPath(Str("Outfits"), Str("ManagedButton Accessory"), nullptr)
            ->AddPath(Str("CharacterRoot"), Str(accessory), nullptr)
            ->AddPath(Str("CharacterRoot"), Str("ManagedButton CharacterBuy"), nullptr);
    }
    int BadgesOn(const char* button)
    {
        OrrinEngine::Transform* t = m_Buttons[button]->get_transform().Get();
        int count = 0;
        for (int32_t i = 0; i < t->get_childCount(); ++i)
            count += t->GetChild(i)->get_name()->ToUtf8() == "Badge(Clone)";
        return count;
    }
    bool BadgeShown(const char* button)
    {
        BadgeComponent* badge = m_Buttons[button];
        return OrrinEngine::Object::op_Implicit(badge->m_badgeInstance) && badge->m_badgeInstance->get_activeSelf();
    }

    std::map<std::string, OrrinEngine::Transform*> m_Panels;
    std::map<std::string, BadgeComponent*> m_Buttons;
    Game::UI* m_Ui = nullptr;
    BadgeManager* m_Badges = nullptr;
};

// Two gifts for different characters share the character button's step, which keeps the first gift's
// condition; the main menu's button, shown after both leads exist, counts 2; showing a panel again makes no
// second badge. The badge sits on the top right corner and binds its label to the count.
TEST_F(BadgeTest, SharedStepsCountTheirLeadsAndKeepTheFirstCondition)
{
    LogCapture log;
    GiftPath("Accessory_7", IsBadgeVisible::FromLambda<IsBadgeVisible>([] { return true; }));
    GiftPath("Accessory_8", IsBadgeVisible::FromLambda<IsBadgeVisible>([] { return false; }));
    Show("MainMenu");
    EXPECT_EQ(m_Buttons["Celebrity"]->m_badgeCount, 2);
    EXPECT_TRUE(BadgeShown("Celebrity"));
    Show("MainMenu");
    EXPECT_EQ(BadgesOn("Celebrity"), 1);
    auto badge = m_Buttons["Celebrity"]->m_badgeInstance->GetComponent<UiToolkit::UIWidget>();
    EXPECT_FLOAT_EQ(badge->leftAnchor->relative, 1.0f);
    EXPECT_FLOAT_EQ(badge->leftAnchor->absolute, -10.0f);
    EXPECT_FLOAT_EQ(badge->topAnchor->absolute, 10.0f);
    auto binding = m_Buttons["Celebrity"]->m_badgeInstance->get_transform()->Find(Str("Count"))->GetComponent<UiToolkit::PropertyBinding>();
    ASSERT_NE(binding->source, nullptr);
    EXPECT_EQ(binding->source->get_name()->ToUtf8(), "m_badgeCount");
    Show("CharacterRoot");
    EXPECT_TRUE(BadgeShown("ManagedButton Character_Outfits"));
    EXPECT_EQ(m_Buttons["ManagedButton Character_Outfits"]->m_badgeCount, 2);
}

// A lead whose second step is hidden: on its panel the later steps come hidden; after a re-evaluation every later
// step is hidden on any panel. A tap on a hidden badge clears nothing; a tap on the shown end of the lead bound
// last clears it and leaves the other lead through the button counting one less.
TEST_F(BadgeTest, HiddenStepsBlockLaterOnesAndTheEndClearsItsLead)
{
    LogCapture log;
    BadgePath* first = GiftPath("Accessory_7", IsBadgeVisible::FromLambda<IsBadgeVisible>([] { return g_BadgeSecondStepShown; }));
    g_BadgeSecondStepShown = false;
    Show("CharacterRoot");
    EXPECT_FALSE(BadgeShown("ManagedButton Character_Outfits"));
    EXPECT_FALSE(BadgeShown("Accessory_7"));
    EXPECT_FALSE(BadgeShown("ManagedButton CharacterBuy"));
    m_Buttons["ManagedButton CharacterBuy"]->OnClick();
    EXPECT_EQ(m_Badges->_paths->get_Count(), 1);

    g_BadgeSecondStepShown = true;
    BadgeManager::RefreshBadgeVisibility();
    EXPECT_TRUE(BadgeShown("Accessory_7"));
    Show("MainMenu");
    Show("Outfits");
    g_BadgeSecondStepShown = false;
    BadgeManager::RefreshBadgeVisibility();
    EXPECT_TRUE(BadgeShown("Celebrity"));
    EXPECT_FALSE(BadgeShown("ManagedButton Accessory"));

    g_BadgeSecondStepShown = true;
    BadgePath* second = GiftPath("Accessory_8", nullptr);
    BadgeManager::RefreshBadgeVisibility();
    Show("CharacterRoot");
    EXPECT_EQ(second->_endOfPath, m_Buttons["ManagedButton CharacterBuy"]);
    m_Buttons["ManagedButton CharacterBuy"]->OnClick();
    ASSERT_EQ(m_Badges->_paths->get_Count(), 1);
    EXPECT_EQ(m_Badges->_paths->get_Item(0), first);
    EXPECT_EQ(m_Buttons["Celebrity"]->m_badgeCount, 1);
    EXPECT_TRUE(BadgeShown("ManagedButton CharacterBuy"));
    EXPECT_EQ(m_Buttons["ManagedButton CharacterBuy"]->OnClear, nullptr);
}

class CounterAndViewTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
    }
    // A view on a region of 300 x 200 centred on its origin, holding content of 600 x 100 whose centre is at x.
    Game::KQToolkitScrollView* View(float x, float allowance, UiToolkit::ScrollDragEffect effect)
    {
        OrrinEngine::Transform* t = AddChild("View", nullptr);
        m_Panel = t->get_gameObject()->AddComponent<UiToolkit::UIPanel>().Get();
        m_Panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 300, 200));
        auto* view = t->get_gameObject()->AddComponent<Game::KQToolkitScrollView>().Get();
        view->m_BoundsOverAllowance = allowance;
        view->dragEffect = effect;
        OrrinEngine::Transform* content = AddChild("Content", t);
        content->set_localPosition(OrrinEngine::Vector3(x, 0, 0));
        auto* widget = content->get_gameObject()->AddComponent<UiToolkit::UIWidget>().Get();
        widget->set_width(600);
        widget->set_height(100);
        return view;
    }
    UiToolkit::UIPanel* m_Panel = nullptr;
};

// 1,000 coins raised by 250 show 1,125 a second later and 1,250 at the end of the two seconds.
TEST_F(CounterAndViewTest, CounterCountsUpOverTwoSeconds)
{
    auto* user = Add<Game::User>("User");
    user->SetSetting(Str("Currency_Coins"), 1000);
    OrrinEngine::Transform* t = AddChild("Coins", nullptr);
    auto* label = AddChild("Amount", t)->get_gameObject()->AddComponent<UiToolkit::UILabel>().Get();
    t->get_gameObject()->SetActive(false);
    auto* counter = t->get_gameObject()->AddComponent<Game::CoinsContainer>().Get();
    counter->m_coins = label;
    t->get_gameObject()->SetActive(true);
    EXPECT_EQ(label->get_text()->ToUtf8(), "1000");
    user->SetSetting(Str("Currency_Coins"), 1250);
    counter->IncrementCoinCount(250);
    Step(4, 0.25);
    EXPECT_EQ(label->get_text()->ToUtf8(), "1125");
    Step(4, 0.25);
    EXPECT_EQ(label->get_text()->ToUtf8(), "1250");
}

// With a margin of 40 the content rests 30 beyond the region's edge; 60 beyond, the spring (strength 8) takes it
// back to 40. Without the spring the content snaps there and loses its momentum along the axis.
TEST_F(CounterAndViewTest, ContentRestsWithinTheMarginBeyondItsEdge)
{
    // The content's right end 30 inside the region's right edge.
    Game::KQToolkitScrollView* near = View(-180, 40, UiToolkit::ScrollDragEffect::MomentumAndSpring);
    EXPECT_FALSE(near->RestrictWithinBounds(false));
    near->get_gameObject()->SetActive(false);

    Game::KQToolkitScrollView* far = View(-210, 40, UiToolkit::ScrollDragEffect::MomentumAndSpring);
    EXPECT_TRUE(far->RestrictWithinBounds(false));
    auto spring = far->get_gameObject()->GetComponent<UiToolkit::SpringPanel>();
    ASSERT_NE(spring.Get(), nullptr);
    EXPECT_EQ(spring->target, OrrinEngine::Vector3(20, 0, 0));
    EXPECT_FLOAT_EQ(spring->strength, 8.0f);
    far->get_gameObject()->SetActive(false);

    Game::KQToolkitScrollView* snap = View(-210, 40, UiToolkit::ScrollDragEffect::Momentum);
    snap->set_currentMomentum(OrrinEngine::Vector3(5, 3, 0));
    EXPECT_TRUE(snap->RestrictWithinBounds(false));
    EXPECT_EQ(snap->get_transform()->get_localPosition(), OrrinEngine::Vector3(20, 0, 0));
    EXPECT_EQ(snap->get_currentMomentum(), OrrinEngine::Vector3(0, 3, 0));
}

// Across a view of 300 the centred tile takes the curve's middle scale; an alpha of 1 draws at depth 10, one of
// 0.35 at depth 3.
TEST_F(CounterAndViewTest, GridMagnifiesTheCentredTile)
{
    OrrinEngine::Transform* t = AddChild("View", nullptr);
    auto* panel = t->get_gameObject()->AddComponent<UiToolkit::UIPanel>().Get();
    panel->set_clipping(UiToolkit::Clipping::SoftClip);
    panel->set_baseClipRegion(OrrinEngine::Vector4(0, 0, 300, 200));
    auto* view = t->get_gameObject()->AddComponent<UiToolkit::UIScrollView>().Get();
    (void)view;
    OrrinEngine::Transform* grid = AddChild("Grid", t);
    OrrinEngine::Transform* centre = AddChild("Centre", grid);
    OrrinEngine::Transform* left = AddChild("Left", grid);
    left->set_localPosition(OrrinEngine::Vector3(-150 + 0.175f * 300, 0, 0));
    for (OrrinEngine::Transform* tile : {centre, left})
        tile->get_gameObject()->AddComponent<UiToolkit::UITexture>();
    grid->get_gameObject()->SetActive(false);
    auto* magnify = grid->get_gameObject()->AddComponent<Game::GridMagnify>().Get();
    auto curve = [](float edge, float middle) {
        auto* c = ScriptRuntime::New<OrrinEngine::AnimationCurve>();
        c->AddKey(OrrinEngine::Keyframe(0, edge, 2 * (middle - edge), 2 * (middle - edge)));
        c->AddKey(OrrinEngine::Keyframe(0.5f, middle, 0, 0));
        c->AddKey(OrrinEngine::Keyframe(1, edge, -2 * (middle - edge), -2 * (middle - edge)));
        return c;
    };
    magnify->m_Curve = curve(0.5f, 1.5f);
    magnify->m_AlphaCurve = ScriptRuntime::New<OrrinEngine::AnimationCurve>();
    magnify->m_AlphaCurve->AddKey(OrrinEngine::Keyframe(0, 0, 2, 2));
    magnify->m_AlphaCurve->AddKey(OrrinEngine::Keyframe(0.5f, 1, 2, -2));
    magnify->m_AlphaCurve->AddKey(OrrinEngine::Keyframe(1, 0, -2, -2));
    grid->get_gameObject()->SetActive(true);
    Step(1);
    magnify->Init();
    Step(1);
    EXPECT_FLOAT_EQ(centre->get_localScale().x, magnify->m_Curve->Evaluate(0.5f));
    auto depthOf = [](OrrinEngine::Transform* tile) { return tile->GetComponent<UiToolkit::UITexture>()->get_depth(); };
    EXPECT_EQ(depthOf(centre), 10);
    EXPECT_NEAR(left->GetComponent<UiToolkit::UITexture>()->get_alpha(), 0.35f, 1e-4f);
    EXPECT_EQ(depthOf(left), 3);
}

}
