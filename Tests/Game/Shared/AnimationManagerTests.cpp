#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"

#include <map>
#include <string>
#include <vector>

// The legacy animation module is not part of the engine yet: the clip player is faked at the script API's edge,
// as an engine class of the module's name whose internal calls keep named states and record the calls.
namespace FakeAnimation
{
class AnimationClip : public NamedObject
{
    DECLARE_OBJECT_CLASS(AnimationClip, NamedObject, 74)
    AnimationClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

struct State
{
    int clip = 0;
    int32_t wrapMode = 0;
    float speed = 1;
    bool playing = false;
};

class Animation : public Behaviour
{
    DECLARE_OBJECT_CLASS(Animation, Behaviour, 111)
    Animation(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    std::map<std::string, State> states;
    std::vector<std::string> calls;
    int32_t wrapMode = -1;
    void Start(const std::string& name)
    {
        for (auto& [key, state] : states)
            state.playing = key == name;
    }
    bool AnyPlaying() const
    {
        for (const auto& [key, state] : states)
            if (state.playing)
                return true;
        return false;
    }
};

IMPLEMENT_OBJECT_CLASS(AnimationClip)
IMPLEMENT_OBJECT_CLASS(Animation)

Animation& Native(ScriptingObjectPtr self)
{
    return *static_cast<Animation*>(ScriptingObjectToNative(self, Animation::kClassID));
}
std::string Text(ScriptingStringPtr text)
{
    return reinterpret_cast<System::String*>(text)->ToUtf8();
}
State& StateOf(ScriptingObjectPtr state)
{
    return *static_cast<State*>(reinterpret_cast<OrrinEngine::AnimationState*>(state)->m_Ptr);
}

ScriptingObjectPtr GetItem(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    auto& states = Native(self).states;
    auto found = states.find(Text(name));
    if (found == states.end())
        return nullptr;
    auto* wrapper = ScriptRuntime::New<OrrinEngine::AnimationState>();
    wrapper->m_Ptr = &found->second;
    return reinterpret_cast<ScriptingObjectPtr>(wrapper);
}
void AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip, ScriptingStringPtr name)
{
    Native(self).states[Text(name)].clip = ScriptingObjectToNative(clip, AnimationClip::kClassID)->GetInstanceID();
    Native(self).calls.push_back("AddClip:" + Text(name));
}
bool Play(ScriptingObjectPtr self, ScriptingStringPtr name, int32_t mode)
{
    Native(self).calls.push_back(std::string(mode == 4 ? "PlayAll:" : "Play:") + Text(name));
    Native(self).Start(Text(name));
    return true;
}
void CrossFade(ScriptingObjectPtr self, ScriptingStringPtr name, float fade, int32_t)
{
    Native(self).calls.push_back("CrossFade:" + Text(name) + "@" + std::to_string(int(fade * 100)));
    Native(self).Start(Text(name));
}
ScriptingObjectPtr PlayQueued(ScriptingObjectPtr self, ScriptingStringPtr name, int32_t, int32_t)
{
    Native(self).calls.push_back("PlayQueued:" + Text(name));
    return nullptr;
}
ScriptingObjectPtr CrossFadeQueued(ScriptingObjectPtr self, ScriptingStringPtr name, float, int32_t, int32_t)
{
    Native(self).calls.push_back("CrossFadeQueued:" + Text(name));
    return nullptr;
}
bool IsPlayingName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    auto& states = Native(self).states;
    auto found = states.find(Text(name));
    return found != states.end() && found->second.playing;
}
bool IsPlaying(ScriptingObjectPtr self) { return Native(self).AnyPlaying(); }
void StopAll(ScriptingObjectPtr self)
{
    Native(self).calls.push_back("StopAll");
    Native(self).Start("");
}
void StopName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Native(self).calls.push_back("Stop:" + Text(name));
    Native(self).states[Text(name)].playing = false;
}
void SetWrapMode(ScriptingObjectPtr self, int32_t mode) { Native(self).wrapMode = mode; }
int32_t GetStateWrapMode(ScriptingObjectPtr state) { return StateOf(state).wrapMode; }
void SetStateWrapMode(ScriptingObjectPtr state, int32_t mode) { StateOf(state).wrapMode = mode; }
void SetStateSpeed(ScriptingObjectPtr state, float speed) { StateOf(state).speed = speed; }

void Install()
{
    auto add = [](const char* name, auto function) {
        ScriptRuntime::AddInternalCall(name, reinterpret_cast<const void*>(function));
    };
    add("OrrinEngine.Animation::get_Item", &GetItem);
    add("OrrinEngine.Animation::AddClip", &AddClip);
    add("OrrinEngine.Animation::Play", &Play);
    add("OrrinEngine.Animation::CrossFade", &CrossFade);
    add("OrrinEngine.Animation::PlayQueued", &PlayQueued);
    add("OrrinEngine.Animation::CrossFadeQueued", &CrossFadeQueued);
    add("OrrinEngine.Animation::IsPlaying", &IsPlayingName);
    add("OrrinEngine.Animation::get_isPlaying", &IsPlaying);
    add("OrrinEngine.Animation::Stop()", &StopAll);
    add("OrrinEngine.Animation::Stop(System.String)", &StopName);
    add("OrrinEngine.Animation::set_wrapMode", &SetWrapMode);
    add("OrrinEngine.AnimationState::get_wrapMode", &GetStateWrapMode);
    add("OrrinEngine.AnimationState::set_wrapMode", &SetStateWrapMode);
    add("OrrinEngine.AnimationState::set_speed", &SetStateSpeed);
}
}

namespace
{
using Game::AnimationItem;
using Game::AnimationManager;
using System::String;

class AnimationManagerTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<FakeAnimation::AnimationClip, FakeAnimation::Animation>();
        GameSceneTest::SetUp();
        FakeAnimation::Install();
        m_Native = AddInactive("Grum", ScriptRuntime::ClassOf<AnimationManager>());
        player = static_cast<FakeAnimation::Animation*>(
            AddComponentToGameObject(m_Native->GetGameObjectPtr(), FakeAnimation::Animation::kClassID));
        manager = InstanceOf<AnimationManager>(m_Native);
        manager->m_Animation = reinterpret_cast<OrrinEngine::Animation*>(GetOrCreateScriptingWrapper(player));
        manager->m_AnimationList = ScriptRuntime::New<System::Collections::Generic::List<AnimationItem*>>();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        for (int id : m_Clips)
            if (Object* clip = Object::IDToPointer(id))
                DestroyObjectImmediately(clip);
    }
    AnimationItem* Item(const char* name, OrrinEngine::WrapMode loop = OrrinEngine::WrapMode::Loop, float weight = 1)
    {
        auto* clip = CreateObjectFromCode<FakeAnimation::AnimationClip>();
        m_Clips.push_back(clip->GetInstanceID());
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
        player->calls.clear();
        player->Start("");
    }
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        calls.swap(player->calls);
        return calls;
    }

    ScriptBehaviour* m_Native = nullptr;
    FakeAnimation::Animation* player = nullptr;
    AnimationManager* manager = nullptr;
    std::vector<int> m_Clips;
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
        EXPECT_EQ(player->states.count(state), 1u) << state;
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
    Item("Grum_Run_In");
    Item("Grum_Run_Out");
    Item("Grum_Jump", OrrinEngine::WrapMode::Once);
    Item("Grum_Jump_Out");
    Wake();

    manager->PlayAnimation(Str("Grum_Run"), false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Play:Grum_Run_In", "CrossFadeQueued:Grum_Run"}));
    player->Start("Grum_Run");

    manager->PlayAnimation(Str("Grum_Jump"), false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CrossFade:Grum_Run_Out@10", "CrossFadeQueued:Grum_Jump",
                                                 "PlayQueued:Grum_Jump_Out"}));
    EXPECT_EQ(manager->get_CurrentAnimation()->ToUtf8(), "Grum_Jump");
    player->Start("Grum_Jump");

    manager->PlayAnimation(Str("Grum_Jump"), true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Stop:Grum_Jump", "Play:Grum_Jump", "PlayQueued:Grum_Jump_Out"}));
    EXPECT_EQ(player->states["Grum_Jump"].wrapMode, int32_t(OrrinEngine::WrapMode::Once));

    {
        LogCapture log;
        manager->PlayAnimation(Game::ePLayType::Queue, Str("Grum_Missing"));
        EXPECT_TRUE(Calls().empty());
        auto* stray = ScriptRuntime::New<AnimationItem>();
        stray->m_Name = Str("Nowhere");
        manager->PlayAnimation(Game::ePLayType::Play, stray);
        EXPECT_TRUE(log.ContainsPart("reference not found"));
    }
    manager->Stop();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"StopAll"}));
    EXPECT_EQ(player->wrapMode, 0);
    EXPECT_EQ(manager->get_CurrentAnimation()->ToUtf8(), "");
    EXPECT_FALSE(manager->IsPlayingTypeOf(Str("Grum_Run")));
}

}
