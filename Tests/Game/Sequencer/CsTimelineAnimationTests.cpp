#include "Game/Sequencer/CsTimelineAnimation.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Tests/Game/Sequencer/SequencerTest.h"

#include <cmath>

namespace
{
using RevuRizad::AnimationClipData;
using RevuRizad::CsTimelineAnimationEditorRunner;

class AnimationTimelineTest : public SequencerTest
{
protected:
    template <class T>
    static T* Make()
    {
        return reinterpret_cast<T*>(OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<T>()));
    }
};

// A sixtieth of a second at time scale 1 is two steps, 0.01 and the remaining 0.0067; a time scale of 0
// still ends; a jump of ten minutes is held to the step limit; no time or time going back plans nothing.
TEST_F(AnimationTimelineTest, StepsAreBoundedAndEnd)
{
    const auto sixtieth = CsTimelineAnimationEditorRunner::PlanSteps(1.0f, 1.0f + 1.0f / 60.0f, 0.01f);
    ASSERT_EQ(sixtieth.size(), 2u);
    EXPECT_NEAR(sixtieth[0].first, 1.01f, 1e-5f);
    EXPECT_NEAR(sixtieth[0].second, 0.01f, 1e-6f);
    EXPECT_NEAR(sixtieth[1].first, 1.0f + 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(sixtieth[1].second, 0.00667f, 1e-5f);

    const auto frozen = CsTimelineAnimationEditorRunner::PlanSteps(0.0f, 0.5f, 0.0f);
    EXPECT_NEAR(double(frozen.size()), 500.0, 1.0);
    const auto jump = CsTimelineAnimationEditorRunner::PlanSteps(0.0f, 600.0f, 0.01f);
    EXPECT_LE(jump.size(), size_t(CsTimelineAnimationEditorRunner::kMaximumSteps) + 1);
    EXPECT_NEAR(jump.back().first, 600.0f, 0.01f);
    EXPECT_TRUE(CsTimelineAnimationEditorRunner::PlanSteps(4.0f, 4.0f, 0.01f).empty());
    EXPECT_TRUE(CsTimelineAnimationEditorRunner::PlanSteps(4.0f, 2.0f, 0.01f).empty());
    EXPECT_NEAR(double(CsTimelineAnimationEditorRunner::PlanSteps(0.0f, 2.0f, 0.01f).size()), 200.0, 1.0);
}

// A clip runs strictly between its start and end; its state length must be positive; the friendly name drops
// the layer; a track holds a clip once.
TEST_F(AnimationTimelineTest, ClipsAndTracks)
{
    ScriptRuntime::Ref<AnimationClipData> clip(Make<AnimationClipData>());
    clip->startTime = 1.0f;
    clip->playbackDuration = 2.0f;
    for (auto [time, running] : {std::pair{1.0f, false}, {1.5f, true}, {3.0f, false}})
        EXPECT_EQ(AnimationClipData::IsClipRunning(time, clip.Get()), running) << time;
    EXPECT_TRUE(AnimationClipData::IsClipFinished(3.0f, clip.Get()));
    clip->set_StateDuration(0.8f);
    clip->set_StateDuration(0.0f);
    EXPECT_FLOAT_EQ(clip->get_StateDuration(), 0.8f);
    clip->stateName = System::String::New("Base Layer.Run");
    EXPECT_EQ(ScriptRuntime::ToUtf8(clip->get_FriendlyName()), "Run");

    ScriptRuntime::Ref<RevuRizad::AnimationTrack> track(Make<RevuRizad::AnimationTrack>());
    track->AddClip(clip.Get());
    EXPECT_THROW(track->AddClip(clip.Get()), ScriptRuntime::ScriptException);
    track->RemoveClip(clip.Get());
    EXPECT_THROW(track->RemoveClip(clip.Get()), ScriptRuntime::ScriptException);
}

} // namespace
