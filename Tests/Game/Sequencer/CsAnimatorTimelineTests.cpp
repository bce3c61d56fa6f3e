#include "Tests/Game/Sequencer/SequencerAnimator.h"
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsAnimatorEvents.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineAnimation.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

// The sequencer driving a state-machine animator: events that set its values and give back exactly what they
// found, and the animation timeline whose pose follows the sequence time alone.

namespace
{
using RevuRizad::AnimationClipData;
using RevuRizad::AnimationTrack;
using Strings = std::vector<std::string>;

class AnimatorSequenceTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        m_Sequence = Sequence();
        m_Hero = Object("Hero");
        m_Animator = m_Rig.Attach(m_Hero, Object("Body", m_Hero));
        m_Container = Container(m_Sequence, m_Hero);
    }
    template <class T>
    T* Make()
    {
        return reinterpret_cast<T*>(OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<T>()));
    }
    // A timeline playing "Base Layer.Rise" from 0 to 10 s, the state 10 s long, so the body's height is the time.
    RevuRizad::CsTimelineAnimation* RiseTimeline()
    {
        auto* timeline = Timeline<RevuRizad::CsTimelineAnimation>(m_Container, "Animation");
        AnimationTrack* track = Make<AnimationTrack>();
        AnimationClipData* clip = Make<AnimationClipData>();
        clip->stateName = System::String::New("Base Layer.Rise");
        clip->playbackDuration = 10.0f;
        clip->set_StateDuration(10.0f);
        track->AddClip(clip);
        timeline->AddTrack(track);
        return timeline;
    }

    SequencerAnimator m_Rig;
    RevuRizad::CsSequencer* m_Sequence = nullptr;
    OrrinEngine::Transform* m_Hero = nullptr;
    OrrinEngine::Animator* m_Animator = nullptr;
    RevuRizad::CsTimelineContainer* m_Container = nullptr;
};

// Each animator event sets its value on fire and an undo puts back the exact value found; a missing name or
// layer index is a warning that leaves the animator alone, and its undo does nothing.
TEST_F(AnimatorSequenceTest, EventsSetAndUndoExactly)
{
    auto* events = Timeline<RevuRizad::CsTimelineEvent>(m_Container, "Events");
    m_Animator->SetFloat(System::String::New("Speed"), 0.3f);
    auto* speed = Event<RevuRizad::CsSetAnimatorFloat>(events, "Speed", 1.0f);
    speed->valueName = System::String::New("Speed");
    speed->Value = 2.5f;
    auto* go = Event<RevuRizad::CsSetAnimatorBool>(events, "Go", 1.0f);
    go->valueName = System::String::New("Go");
    auto* count = Event<RevuRizad::CsSetAnimatorInteger>(events, "Count", 1.0f);
    count->valueName = System::String::New("Count");
    count->Value = 7;
    auto* weight = Event<RevuRizad::CsSetAnimatorLayerWeight>(events, "Weight", 1.0f);
    weight->layerIndex = 1;
    weight->layerWeight = 0.75f;
    auto* playback = Event<RevuRizad::CsSetAnimatorPlaybackSpeed>(events, "Playback", 1.0f);
    playback->playbackSpeed = 0.5f;
    auto* root = Event<RevuRizad::CsToggleAnimatorApplyRootMotion>(events, "Root", 1.0f);
    root->applyRootMotion = !m_Animator->get_applyRootMotion();
    const bool rootBefore = m_Animator->get_applyRootMotion();

    for (RevuRizad::CsEventBase* event : std::initializer_list<RevuRizad::CsEventBase*>{speed, go, count, weight, playback, root})
        event->FireEvent();
    EXPECT_FLOAT_EQ(m_Animator->GetFloat(System::String::New("Speed")), 2.5f);
    EXPECT_TRUE(m_Animator->GetBool(System::String::New("Go")));
    EXPECT_EQ(m_Animator->GetInteger(System::String::New("Count")), 7);
    EXPECT_FLOAT_EQ(m_Animator->GetLayerWeight(1), 0.75f);
    EXPECT_FLOAT_EQ(m_Animator->get_speed(), 0.5f);
    EXPECT_NE(m_Animator->get_applyRootMotion(), rootBefore);
    for (RevuRizad::CsEventBase* event : std::initializer_list<RevuRizad::CsEventBase*>{speed, go, count, weight, playback, root})
        event->UndoEvent();
    EXPECT_FLOAT_EQ(m_Animator->GetFloat(System::String::New("Speed")), 0.3f);
    EXPECT_FALSE(m_Animator->GetBool(System::String::New("Go")));
    EXPECT_EQ(m_Animator->GetInteger(System::String::New("Count")), 2);
    EXPECT_FLOAT_EQ(m_Animator->GetLayerWeight(1), 0.25f);
    EXPECT_FLOAT_EQ(m_Animator->get_speed(), 1.0f);
    EXPECT_EQ(m_Animator->get_applyRootMotion(), rootBefore);

    LogCapture log;
    auto* unnamed = Event<RevuRizad::CsSetAnimatorFloat>(events, "Unnamed", 1.0f);
    auto* noLayer = Event<RevuRizad::CsSetAnimatorLayerWeight>(events, "NoLayer", 1.0f);
    unnamed->FireEvent();
    noLayer->FireEvent();
    unnamed->UndoEvent();
    noLayer->UndoEvent();
    EXPECT_EQ(log.Warnings(), (Strings{"Invalid name passed to the rOderavori Event Set Float",
                                       "Set Animator Layer weight, incorrect index : -1"}));
    EXPECT_FLOAT_EQ(m_Animator->GetFloat(System::String::New("Speed")), 0.3f);
    EXPECT_FLOAT_EQ(m_Animator->GetLayerWeight(1), 0.25f);
}

// The pose follows the sequence time: forward in small steps, a jump back replays from 0 (4 s back to 2 s gives
// the 2 s pose), the same time twice plays nothing more; a stop puts the layers, the speed and the pose back.
TEST_F(AnimatorSequenceTest, TimelinePoseFollowsTheSequenceTime)
{
    RevuRizad::CsTimelineAnimation* timeline = RiseTimeline();
    m_Hero->set_localPosition({1, 2, 3});
    m_Sequence->Play();
    m_Animator->set_speed(1.0f);
    for (float time : {1.0f, 4.0f})
    {
        m_Sequence->set_RunningTime(time);
        EXPECT_NEAR(m_Rig.BodyHeight(), time, 0.02f) << time;
    }
    m_Sequence->set_RunningTime(2.0f);
    EXPECT_NEAR(m_Rig.BodyHeight(), 2.0f, 0.02f);
    EXPECT_FLOAT_EQ(timeline->get_EditorRunner()->previousTime, 2.0f);
    m_Sequence->set_RunningTime(2.0f);
    EXPECT_NEAR(m_Rig.BodyHeight(), 2.0f, 0.02f);

    m_Hero->set_localPosition({9, 9, 9});
    m_Animator->set_speed(3.0f);
    m_Sequence->Stop();
    EXPECT_FLOAT_EQ(m_Animator->get_speed(), 1.0f);
    EXPECT_EQ(m_Hero->get_localPosition(), OrrinEngine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(timeline->get_EditorRunner()->previousTime, 0.0f);
    EXPECT_NE(m_Animator->GetCurrentAnimatorStateInfo(0).get_nameHash(),
              OrrinEngine::Animator::StringToHash(System::String::New("Base Layer.Rise")));
}

// A clip is played strictly inside its span; with a cross-fade the fade left shrinks with the time into the clip.
TEST_F(AnimatorSequenceTest, ClipsPlayInsideTheirSpan)
{
    RevuRizad::CsTimelineAnimation* timeline = RiseTimeline();
    AnimationClipData* clip = timeline->get_AnimationTracks()->get_Item(0)->get_TrackClips()->get_Item(0);
    clip->startTime = 1.0f;
    clip->playbackDuration = 2.0f;
    RevuRizad::CsTimelineAnimationEditorRunner* runner = timeline->get_EditorRunner();
    runner->Process(0.0f, 1.0f);
    for (auto [time, running] : {std::pair{1.0f, size_t(0)}, {1.5f, size_t(1)}, {3.0f, size_t(0)}})
        EXPECT_EQ(runner->RunningClips(time).size(), running) << time;
}

// Pausing the sequence holds the animator still.
TEST_F(AnimatorSequenceTest, PauseDisablesTheAnimator)
{
    RiseTimeline();
    m_Sequence->Play();
    m_Sequence->Pause();
    EXPECT_FALSE(m_Animator->get_enabled());
}

} // namespace
