#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
using Game::AnimationItem;
using Game::AnimationManager;
using System::String;

// The game's animation manager driving the engine's clip player on its own game object.
class AnimationManagerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        ::Animation::InitializeClass();
        m_Native = AddInactive("Grum", ScriptRuntime::ClassOf<AnimationManager>());
        player = static_cast<::Animation*>(
            AddComponentToGameObject(m_Native->GetGameObjectPtr(), ::Animation::kClassID));
        manager = InstanceOf<AnimationManager>(m_Native);
        manager->m_Animation = reinterpret_cast<OrrinEngine::Animation*>(GetOrCreateScriptingWrapper(player));
        manager->m_AnimationList = ScriptRuntime::New<System::Collections::Generic::List<AnimationItem*>>();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        // The clips the test made and the copies the player made of them under other names.
        std::vector<Object*> clips;
        Object::CollectObjectsOfClass(::AnimationClip::kClassID, &clips, false);
        for (Object* clip : clips)
            DestroyObjectImmediately(clip);
        ::Animation::CleanupClass();
    }
    // A one-second clip of the item's name.
    AnimationItem* Item(const char* name, OrrinEngine::WrapMode loop = OrrinEngine::WrapMode::Loop, float weight = 1)
    {
        auto* clip = CreateObjectFromCode<::AnimationClip>();
        clip->SetName(name);
        auto* item = ScriptRuntime::New<AnimationItem>();
        item->m_Name = Str(name);
        item->m_Clip = reinterpret_cast<OrrinEngine::AnimationClip*>(GetOrCreateScriptingWrapper(clip));
        item->m_Loop = loop;
        item->m_variantWeighting = weight;
        manager->m_AnimationList->Add(item);
        return item;
    }
    // Wakes the manager and runs a frame, so Start loads the list; then preloads every clip.
    void Wake()
    {
        m_Native->GetGameObjectPtr()->Activate();
        Step();
        manager->PreLoadAnimation();
        player->Stop();
    }
    // Frames of 0.1 s with the legacy animation update of each.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Step();
            GetLegacyAnimationManager()->Update();
        }
    }
    AnimationState& S(const char* name)
    {
        AnimationState* state = player->GetState(name);
        EXPECT_NE(state, nullptr) << name;
        return *state;
    }
    // The states that play (enabled), queued clones by their clip's state name with a "+" before it.
    std::vector<std::string> Enabled()
    {
        std::vector<std::string> names;
        for (const AnimationState* state : player->GetStates())
            if (state->IsEnabled())
                names.push_back(state->HasFlag(AnimationState::kQueuedClone) ? "+" + state->GetParentName()
                                                                             : state->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }
    // What waits in the queue, in order.
    std::vector<std::string> Queued()
    {
        std::vector<std::string> names;
        for (const ::Animation::QueuedAnimation& entry : player->GetQueue())
            names.push_back(entry.state->GetParentName());
        return names;
    }

    ScriptBehaviour* m_Native = nullptr;
    ::Animation* player = nullptr;
    AnimationManager* manager = nullptr;
};

// Names split at their last underscore into sets, a role suffix recognised by its beginning in any case;
// variants take the main clip's timings whichever comes first; a name without an underscore is refused.
TEST_F(AnimationManagerTest, NamesFormSets)
{
    AnimationItem* variant = Item("Grum_Run_Variant1");
    AnimationItem* main = Item("Grum_Run");
    main->m_Speed = 1.5f;
    main->m_BlendTime = 0.3f;
    Item("Grum_Run_In");
    Item("Grum_Run_OUT");
    Item("Grum_Intro");
    Wake();
    Game::AnimationGrouping* run = manager->FindAnimation(Str("Grum_Run"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->anim, main);
    EXPECT_NE(run->animIn, nullptr);
    EXPECT_NE(run->animOut, nullptr);
    EXPECT_EQ(run->variations->get_Count(), 1);
    EXPECT_EQ(variant->m_Speed, 1.5f);
    EXPECT_EQ(variant->m_BlendTime, 0.3f);
    ASSERT_NE(manager->FindAnimation(Str("Grum")), nullptr);
    EXPECT_EQ(manager->FindAnimation(Str("Grum"))->animIn->m_Name->ToUtf8(), "Grum_Intro");
    EXPECT_EQ(manager->m_AnimationList, nullptr);
    auto* parts = AnimationManager::GetAnimationNameAndSuffix(Str("Grum_Jump"));
    EXPECT_EQ((*parts)[0]->ToUtf8(), "Grum_Jump");
    EXPECT_EQ((*parts)[1], nullptr);
    EXPECT_THROW(AnimationManager::GetAnimationNameAndSuffix(Str("Bad")), ScriptRuntime::ScriptException);
    // Preloading registered the states under their role names.
    for (const char* state : {"Grum_Run", "Grum_Run_In", "Grum_Run_Out", "Grum_Run_Variant1", "Grum_In"})
        EXPECT_NE(player->GetState(state), nullptr) << state;
}

// Equal weights for the main clip and two variants give main 4 picks in 10 and each variant 3; a variant
// below a tenth of the total is never picked; a forced variant is used once and the linked set follows.
TEST_F(AnimationManagerTest, WeightedPicks)
{
    Item("Grum_Run");
    Item("Grum_Run_Variant1");
    Item("Grum_Run_Variant2");
    AnimationItem* lean = Item("Grum_Idle");
    lean->linkedAnimName = Str("Grum_Run");
    Item("Grum_Idle_Variant1", OrrinEngine::WrapMode::Loop, 0.05f);
    Wake();
    Game::AnimationGrouping* run = manager->FindAnimation(Str("Grum_Run"));
    Game::AnimationGrouping* idle = manager->FindAnimation(Str("Grum_Idle"));
    std::map<std::string, int> picks;
    for (int i = 0; i < 10; ++i)
        ++picks[run->GetRandomAnim()->m_Name->ToUtf8()];
    EXPECT_EQ(picks["Grum_Run"], 4);
    EXPECT_EQ(picks["Grum_Run_Variant1"], 3);
    EXPECT_EQ(picks["Grum_Run_Variant2"], 3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(idle->GetRandomAnim(), idle->anim);
    EXPECT_EQ(idle->linkedAnim, run);
    idle->nextAnimVariation = 1;
    EXPECT_EQ(idle->GetRandomAnim()->m_Name->ToUtf8(), "Grum_Idle_Variant1");
    EXPECT_EQ(run->nextAnimVariation, 1);
    EXPECT_EQ(run->GetRandomAnim()->m_Name->ToUtf8(), "Grum_Run_Variant1");
    EXPECT_EQ(run->nextAnimVariation, -1);
}

// Named requests through the clip player: with nothing playing a cross-fade starts at once; a set's lead-in
// plays first and its pick is queued; what plays leaves through its lead-out; a one-shot main clip is followed
// by its lead-out; asking again for what plays stops it first.
TEST_F(AnimationManagerTest, RequestsPlayLeadInsAndLeadOuts)
{
    Item("Grum_Run");
    Item("Grum_Run_In", OrrinEngine::WrapMode::Once);
    Item("Grum_Run_Out", OrrinEngine::WrapMode::Once);
    Item("Grum_Jump", OrrinEngine::WrapMode::Once);
    Item("Grum_Jump_Out", OrrinEngine::WrapMode::Once);
    Wake();

    using Names = std::vector<std::string>;
    manager->PlayAnimation(Str("Grum_Run"), false);
    EXPECT_EQ(Enabled(), Names{"Grum_Run_In"});
    EXPECT_EQ(Queued(), Names{"Grum_Run"});
    // The lead-in ends; its pick takes over.
    Play(11);
    EXPECT_EQ(Enabled(), Names{"+Grum_Run"});
    EXPECT_TRUE(player->IsPlaying("Grum_Run"));

    manager->PlayAnimation(Str("Grum_Jump"), false);
    // What played fades into its lead-out; the jump and its own lead-out wait behind it.
    EXPECT_TRUE(S("Grum_Run_Out").IsEnabled());
    EXPECT_FLOAT_EQ(S("Grum_Run_Out").GetTargetWeight(), 1.0f);
    EXPECT_FLOAT_EQ(S("Grum_Run_Out").GetFadeSpeed(), 10.0f);
    EXPECT_EQ(Queued(), (Names{"Grum_Jump", "Grum_Jump_Out"}));
    EXPECT_EQ(manager->get_CurrentAnimation()->ToUtf8(), "Grum_Jump");
    Play(12);
    EXPECT_EQ(Enabled(), Names{"+Grum_Jump"});
    EXPECT_EQ(Queued(), Names{"Grum_Jump_Out"});

    // Asked again, what plays starts over at once.
    manager->PlayAnimation(Str("Grum_Jump"), true);
    EXPECT_EQ(Enabled(), Names{"Grum_Jump"});
    EXPECT_FLOAT_EQ(S("Grum_Jump").GetWeight(), 1.0f);
    EXPECT_EQ(S("Grum_Jump").GetWrapMode(), int32_t(OrrinEngine::WrapMode::Once));
    EXPECT_EQ(Queued(), Names{"Grum_Jump_Out"});
    // The one-shot clip ends into its lead-out.
    Play(11);
    EXPECT_EQ(Enabled(), Names{"+Grum_Jump_Out"});

    {
        LogCapture log;
        manager->PlayAnimation(Game::ePLayType::Queue, Str("Grum_Missing"));
        EXPECT_EQ(Queued(), std::vector<std::string>{});
        auto* stray = ScriptRuntime::New<AnimationItem>();
        stray->m_Name = Str("Nowhere");
        manager->PlayAnimation(Game::ePLayType::Play, stray);
        EXPECT_TRUE(log.ContainsPart("reference not found"));
    }
    manager->Stop();
    EXPECT_TRUE(Enabled().empty());
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(S("Grum_Jump").GetWrapMode(), 0);
    EXPECT_EQ(manager->get_CurrentAnimation()->ToUtf8(), "");
    EXPECT_FALSE(manager->IsPlayingTypeOf(Str("Grum_Run")));
}


// A scrolling material: its own copy's offset moves by speed over game time on the main and bump textures, and
// each axis wraps back by one once past 1 or -1.
TEST_F(GameSceneTest, AnimateUVsScrollsItsMaterialAndWraps)
{
    Orrin::GameObject* native = NewObject("Sign");
    AddComponentToGameObject(native, MeshRenderer::kClassID);
    auto* go = Wrapper<OrrinEngine::GameObject>(native);
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(
        go->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>()));
    auto* shared = ScriptRuntime::New<OrrinEngine::Material>(
        Str("Shader \"Scroll\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _BumpMap (\"Bump\", 2D) = "
            "\"bump\" {} } SubShader { Pass { Color (1,1,1,1) } } }"));
    renderer->set_sharedMaterial(reinterpret_cast<OrrinEngine::Object*>(shared));
    auto* scroll = reinterpret_cast<Game::AnimateUVs*>(go->AddComponent(ScriptRuntime::TypeObjectOf<Game::AnimateUVs>()));
    scroll->speed = OrrinEngine::Vector2(0.5f, -0.75f);
    ASSERT_NE(scroll->targetMaterial, nullptr);
    EXPECT_NE(scroll->targetMaterial, shared) << "the renderer's own copy scrolls";
    const auto offset = [&](const char* name) { return scroll->targetMaterial->GetTextureOffset(Str(name)); };
    const struct
    {
        float x;
        float y;
    } expected[] = {{0.5f, -0.75f}, {1.0f, -0.5f}, {0.5f, -0.25f}};
    // A second of game time in frames the clock lets through whole.
    const auto second = [&] { Step(4, 0.25); };
    for (const auto& e : expected)
    {
        second();
        EXPECT_NEAR(offset("_MainTex").x, e.x, 1e-5f);
        EXPECT_NEAR(offset("_MainTex").y, e.y, 1e-5f);
        EXPECT_NEAR(offset("_BumpMap").x, e.x, 1e-5f);
    }
    scroll->hasBumpMap = false;
    second();
    EXPECT_NEAR(offset("_MainTex").x, 1.0f, 1e-5f);
    EXPECT_NEAR(offset("_BumpMap").x, 0.5f, 1e-5f) << "the bump map stays where it was";
}

}
