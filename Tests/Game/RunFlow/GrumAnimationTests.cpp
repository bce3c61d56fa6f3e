#include "Tests/Game/RunFlow/GrumTrackTest.h"

#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/GrumControllerPrivate.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupHeroHandlers.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "Tests/Support/AudioTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The hero's clips by set and move, with the fall-back to the on-foot clip; what a change of set does to the
// board, the looping movement sound and the trail; the double-jump power-up's spring boots; the receivers that
// count what the hero collects.

namespace GrumAnimationTestsLocal
{
namespace OE = OrrinEngine;
using Game::eAnimationPrefix;
using Game::ePickups;
using System::String;

class GrumAnimationTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        GameSceneTest::SetUp();
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        m_Audio = std::make_unique<TestAudioManager>(AUDIOKIT_OUTPUTTYPE_NOSOUND);
        Add<Game::AudioPoolManager>("Audio");
        m_User = Add<Game::User>("User");
        m_Game = AddGameController("Game");
        m_Hero = Add<Game::GrumController>("Hero");
        m_Pickups = Add<Game::PickupManager>("Pickups");
        m_Pickups->m_Pickups = ScriptRuntime::ArrayOf<Game::Pickup*>::New(1);
        auto* doubleJump = ScriptRuntime::New<Game::Pickup>();
        doubleJump->m_Name = String::New("Pickup_DoubleJump");
        doubleJump->m_Type = ePickups::DoubleJump;
        doubleJump->m_Duration = 10.0f;
        (*m_Pickups->m_Pickups)[0] = doubleJump;
        m_Pickups->m_PickupCollection = AddChild("Collection", nullptr);

        m_Manager = Add<Game::AnimationManager>("Animations");
        m_Manager->m_AnimationList = ScriptRuntime::New<System::Collections::Generic::List<Game::AnimationItem*>>();
        for (const char* name : {"OnFoot_Cycle", "OnFoot_JumpAscending", "SpringBoots_JumpAscending", "Board_Cycle"})
        {
            auto* item = ScriptRuntime::New<Game::AnimationItem>();
            item->m_Name = String::New(name);
            m_Manager->m_AnimationList->Add(item);
        }
        m_Manager->LoadAnimsIntoDictionary();
        m_Hero->m_GrumAnimationManager = m_Manager;

        m_Board = ScriptRuntime::New<OE::GameObject>(String::New("Wheels"));
        m_Made.push_back(m_Board);
        Game::SetSkateboardRoot(*m_Hero, m_Board);
        auto* trail = ScriptRuntime::New<OE::GameObject>(String::New("Trail"));
        m_Made.push_back(trail);
        m_Trail = trail->AddComponent<OE::ParticleSystem>().Get();
        Game::SetTrailEmitter(*m_Hero, m_Trail);
        m_Hero->m_AudioSkateboardMove = Sound("Roll");
        m_Hero->m_AudioSkateboardGrind = Sound("Grind");
        Step(1);
    }
    void TearDown() override
    {
        for (OE::GameObject* made : m_Made)
            OE::Object::DestroyImmediate(made);
        GameSceneTest::TearDown();
        m_Audio.reset();
        for (int id : m_Owned)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediately(object);
    }

    Game::AudioPoolClip* Sound(const char* name)
    {
        static const std::vector<uint8_t> tone = EncodeTestWav(SineFrames(440, 10, 8000), 1, 8000, true);
        AudioClip* clip = NewTestClip(name, tone);
        m_Owned.push_back(clip->GetInstanceID());
        auto* entry = ScriptRuntime::New<Game::AudioPoolClip>();
        entry->m_Clip = reinterpret_cast<OE::AudioClip*>(GetOrCreateScriptingWrapper(clip));
        entry->m_Loop = true;
        return entry;
    }
    // A stopped emitter stops emitting at once and stops playing when its last particle is gone.
    bool TrailStopped()
    {
        auto* native = ScriptingObjectToNative<::ParticleSystem>(reinterpret_cast<ScriptingObjectPtr>(m_Trail));
        return native != nullptr && native->GetRuntime().stopEmitting;
    }
    std::string Name(const char* move) { return Game::ClipsOf(*m_Hero).Name(String::New(move))->ToUtf8(); }
    int Setting(const char* key)
    {
        int32_t value = 0;
        return m_User->GetSetting(String::New(key), value) ? value : -1;
    }

    std::unique_ptr<TestAudioManager> m_Audio;
    Game::User* m_User = nullptr;
    Game::GameFlow* m_Game = nullptr;
    Game::GrumController* m_Hero = nullptr;
    Game::PickupManager* m_Pickups = nullptr;
    Game::AnimationManager* m_Manager = nullptr;
    OE::GameObject* m_Board = nullptr;
    OE::ParticleSystem* m_Trail = nullptr;
    std::vector<OE::GameObject*> m_Made;
    std::vector<int> m_Owned;
};

// RailOnFoot and SpringBoots fall back to the on-foot clip they lack and keep the one they have; other sets never
// fall back, their clip present or not.
TEST_F(GrumAnimationTest, ClipNamesFallBackToOnFootOnlyForTheFootSets)
{
    const struct
    {
        eAnimationPrefix prefix;
        const char* move;
        const char* name;
    } cases[] = {
        {eAnimationPrefix::SpringBoots, "Cycle", "OnFoot_Cycle"},
        {eAnimationPrefix::SpringBoots, "JumpAscending", "SpringBoots_JumpAscending"},
        {eAnimationPrefix::RailOnFoot, "Cycle", "OnFoot_Cycle"},
        {eAnimationPrefix::Sliding, "Cycle", "Sliding_Cycle"},
        {eAnimationPrefix::Board, "Hit", "Board_Hit"},
    };
    for (const auto& entry : cases)
    {
        m_Hero->set_AnimationPrefix(entry.prefix);
        EXPECT_EQ(Name(entry.move), entry.name);
    }
}

// The board shows for Board, Grind and Outfits and hides on foot; its roll loops on the board and turns into the
// grind's sound on a rail, the trail playing only on the board; Magazine changes nothing but the set.
TEST_F(GrumAnimationTest, ChangingTheSetSwapsBoardSoundAndTrail)
{
    m_Hero->set_AnimationPrefix(eAnimationPrefix::Board);
    EXPECT_TRUE(m_Board->get_activeSelf());
    EXPECT_TRUE(m_Trail->get_isPlaying());
    EXPECT_FALSE(TrailStopped());
    EXPECT_EQ(m_Hero->m_MovementAudioPoolClip, m_Hero->m_AudioSkateboardMove);
    OE::AudioSource* roll = m_Hero->m_MovementAudio;
    ASSERT_NE(roll, nullptr);
    EXPECT_TRUE(roll->get_isPlaying());
    EXPECT_EQ(m_Hero->m_MovementCycleName->ToUtf8(), "Board_Cycle");

    // The pool may hand the grind the source the roll let go: what it plays is what counts.
    m_Hero->set_AnimationPrefix(eAnimationPrefix::Grind);
    EXPECT_TRUE(m_Board->get_activeSelf());
    EXPECT_EQ(m_Hero->m_MovementAudioPoolClip, m_Hero->m_AudioSkateboardGrind);
    OE::AudioSource* grind = m_Hero->m_MovementAudio;
    ASSERT_NE(grind, nullptr);
    EXPECT_EQ(grind->get_clip(), m_Hero->m_AudioSkateboardGrind->m_Clip);
    EXPECT_TRUE(grind->get_isPlaying());
    EXPECT_EQ(m_Hero->m_MovementCycleName->ToUtf8(), "Grind_Cycle");
    EXPECT_TRUE(TrailStopped());

    m_Hero->set_AnimationPrefix(eAnimationPrefix::Magazine);
    EXPECT_EQ(m_Hero->m_MovementAudio, grind);
    EXPECT_TRUE(m_Board->get_activeSelf());

    m_Hero->set_AnimationPrefix(eAnimationPrefix::OnFoot);
    EXPECT_FALSE(m_Board->get_activeSelf());
    EXPECT_EQ(m_Hero->m_MovementAudio, nullptr);
    EXPECT_EQ(m_Hero->m_MovementAudioPoolClip, nullptr);
    EXPECT_FALSE(grind->get_isPlaying());
}

// The double jump puts the hero on foot into spring boots, and an OnFoot request while it runs keeps them with
// the board hidden; its end takes them off, but leaves a hero on the board on the board.
TEST_F(GrumAnimationTest, TheDoubleJumpWearsSpringBoots)
{
    m_Hero->set_AnimationPrefix(eAnimationPrefix::OnFoot);
    ASSERT_NE(m_Pickups->AddPickup(ePickups::DoubleJump, nullptr, 10.0f, false, 0.0f), nullptr);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::SpringBoots);
    m_Hero->set_AnimationPrefix(eAnimationPrefix::Board);
    m_Hero->set_AnimationPrefix(eAnimationPrefix::OnFoot);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::SpringBoots);
    EXPECT_FALSE(m_Board->get_activeSelf());
    m_Pickups->EndPickup(ePickups::DoubleJump);
    Step(1);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::OnFoot);

    ASSERT_NE(m_Pickups->AddPickup(ePickups::DoubleJump, nullptr, 10.0f, false, 0.0f), nullptr);
    m_Hero->set_AnimationPrefix(eAnimationPrefix::Board);
    m_Pickups->EndPickup(ePickups::DoubleJump);
    Step(1);
    EXPECT_EQ(m_Hero->m_AnimationPrefix, eAnimationPrefix::Board);
}

// Collected boards and gems go into the player's stock, boxes into the run's count, tokens to the current
// character.
TEST_F(GrumAnimationTest, CollectingCountsIntoThePlayersStock)
{
    const int boards = Setting("Boost_Skateboard");
    Game::PickupCollect_Skateboard(*m_Hero);
    Game::PickupCollect_Skateboard(*m_Hero);
    Game::PickupCollect_Gem(*m_Hero);
    Game::PickupCollect_MysteryBox(*m_Hero);
    Game::AddTokens(*m_Hero, 3, false);
    Game::AddTokens(*m_Hero, 2, false);
    EXPECT_EQ(Setting("Boost_Skateboard"), boards + 2);
    EXPECT_EQ(Setting("Currency_Gems"), 1);
    EXPECT_EQ(m_Hero->MysteryBoxesCollected, 1);
    EXPECT_EQ(Setting("Tokens_Grum"), 5);
}

// A token taken on the track, told to the hero as the pickup manager does, counts for this week's hunt.
TEST_F(GrumAnimationTest, CollectedTokensCountForTheWeeklyHunt)
{
    Game::WeeklyHuntManager* hunt = Add<Game::WeeklyHuntManager>("Hunt");
    for (int32_t i = 0; i < 3; ++i)
        (*hunt->m_huntData)[i] = ScriptRuntime::New<Game::WeeklyHuntData>();
    Step(1);
    Game::TellHeroPickupCollected(Game::ePickups::Token);
    Game::TellHeroPickupCollected(Game::ePickups::Token);
    EXPECT_EQ(hunt->GetCounter(0), 2);
}

// A cutscene's theme is the context's second name; a context of one name, or none, has none.
TEST_F(GrumAnimationTest, CutsceneThemeIsTheSecondName)
{
    auto theme = [this](const char* names) {
        String* found = Game::CutsceneTheme(
            names != nullptr ? ScriptRuntime::New<Game::Context>(String::New(names)) : nullptr);
        return found != nullptr ? found->ToUtf8() : std::string("(none)");
    };
    EXPECT_EQ(theme("Core.Mines"), "Mines");
    EXPECT_EQ(theme("Core.Blocks.VegasDay"), "Blocks");
    EXPECT_EQ(theme("Core"), "(none)");
    EXPECT_EQ(theme(nullptr), "(none)");
}

}
