/*
 * Builds a small scene in which the hero's model carries both a clip list and an animation player,
 * then fires a cutscene event by hand and reads back the state of the event and the player. The
 * fixture registers one clip under one name with the manager and the player, and points the event
 * at that name. Each test changes fields of the event or manager before FireEvent, as firing is
 * what acts on them.
 */
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/RunFlow/CsCharacterPlayAnimEvent.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Game/Shared/AnimationManager.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <vector>

// The cutscene event that plays the hero's animation by its name in his animation manager.

namespace
{
namespace OE = OrrinEngine;

class CsCharacterPlayAnimEventTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        // Animation's class is initialised before the component is added below, and TearDown
        // cleans it up last.
        SequencerTest::SetUp();
        ::Animation::InitializeClass();
        hero = Add<Game::GrumController>("Hero");
        OE::Transform* model = AddChild("Model", hero->get_transform().Get());
        manager = model->get_gameObject()->AddComponent<Game::AnimationManager>().Get();
        player = model->get_gameObject()->AddComponent<OE::Animation>().Get();
        manager->m_Animation = player;
        auto* clip = CreateObjectFromCode<::AnimationClip>();
        clip->SetName("Grum_GameStart");
        auto* item = ScriptRuntime::New<Game::AnimationItem>();
        item->m_Name = Str("Grum_GameStart");
        item->m_Clip = reinterpret_cast<OE::AnimationClip*>(GetOrCreateScriptingWrapper(clip));
        manager->m_AnimationList = ScriptRuntime::New<System::Collections::Generic::List<Game::AnimationItem*>>();
        manager->m_AnimationList->Add(item);
        manager->LoadAnimsIntoDictionary();
        // The player needs the clip under the same name as the manager's item, because the tests
        // query IsPlaying and get_Item by it.
        player->AddClip(item->m_Clip, item->m_Name);
        hero->m_GrumAnimationManager = manager;

        RevuRizad::CsSequencer* sequence = Sequence(4.0f);
        auto* timeline = Timeline<RevuRizad::CsTimelineEvent>(Container(sequence, model));
        event = Event<Game::CsCharacterPlayAnimEvent>(timeline, "Start Move", 0.0f, 3.0f);
        event->animationName = Str("Grum_GameStart");
        event->playbackSpeed = 2.0f;
    }
    void TearDown() override
    {
        // The scene goes first, so the components using the clips are gone before the clips are
        // destroyed.
        SequencerTest::TearDown();
        std::vector<::Object*> clips;
        ::Object::CollectObjectsOfClass(::AnimationClip::kClassID, &clips, false);
        for (::Object* clip : clips)
            DestroyObjectImmediately(clip);
        ::Animation::CleanupClass();
    }

    Game::GrumController* hero = nullptr;
    Game::AnimationManager* manager = nullptr;
    OE::Animation* player = nullptr;
    Game::CsCharacterPlayAnimEvent* event = nullptr;
};

// Firing finds the clip by name and plays it at the event's speed; unless the event loops its duration becomes
// the clip's length over the speed; a looping event keeps the authored duration.
TEST_F(CsCharacterPlayAnimEventTest, PlaysTheHerosClipAndTakesItsLength)
{
    for (OE::WrapMode mode : {OE::WrapMode::Once, OE::WrapMode::Loop})
    {
        SCOPED_TRACE(int(mode));
        event->wrapMode = mode;
        // The Once pass overwrites the duration, so it is put back to 3 here; otherwise the Loop
        // pass would start from the shortened value and miss its expected 3.
        event->set_Duration(3.0f);
        event->FireEvent();
        ASSERT_NE(event->animationClip, nullptr);
        EXPECT_TRUE(player->IsPlaying(Str("Grum_GameStart")));
        EXPECT_FLOAT_EQ(player->get_Item(Str("Grum_GameStart"))->get_speed(), 2.0f);
        event->Update();
        // For a clip of length 1, Once expects 1 / 2 = 0.5 while Loop expects the 3 set above.
        const float expected = mode == OE::WrapMode::Loop ? 3.0f : event->animationClip->get_length() / 2.0f;
        EXPECT_FLOAT_EQ(event->get_Duration(), expected);
        // Stopping here also ensures that the next pass sees playback started by its own
        // FireEvent.
        event->StopEvent();
        EXPECT_FALSE(player->IsPlaying(Str("Grum_GameStart")));
    }
}

// A name the manager does not know plays nothing and says nothing; without an animation component firing says
// so and plays nothing.
TEST_F(CsCharacterPlayAnimEventTest, MissingClipOrComponentPlaysNothing)
{
    LogCapture log;
    event->animationName = Str("Grum_Unknown");
    event->FireEvent();
    EXPECT_EQ(event->animationClip, nullptr);
    // Checked before the second firing, which does log.
    EXPECT_TRUE(log.Messages().empty());

    event->animationName = Str("Grum_GameStart");
    // Only the manager's reference is cleared; the component stays on the model, so player can
    // still be asked below whether anything played.
    manager->m_Animation = nullptr;
    event->FireEvent();
    EXPECT_TRUE(log.Contains("Attempting to play an animation on a GameObject without an Animation Component from "
                             "CsPlayAnimEvent.FireEvent"));
    EXPECT_FALSE(player->IsPlaying(Str("Grum_GameStart")));
}

}
