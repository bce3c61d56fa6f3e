/*
 * Tests that the observer timeline leaves on only the camera, with its listener, whose cut was
 * last reached. The fixture attaches an observer to a ten-second sequence, makes three objects
 * with a camera and a listener each, and adds one keyframe per camera. The tests then move the
 * time through the sequence or by calling Process on the observer, and read the enabled flags
 * back.
 */
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsObserverKeyframe.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineObserver.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Rendering/Camera.h"

using OrrinEngine::AudioListener;
using OrrinEngine::Camera;
using RevuRizad::CsObserverKeyframe;
using RevuRizad::CsTimelineObserver;
using Flags = std::vector<bool>;

namespace
{
class ObserverTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        m_Sequence = Sequence(10.0f);
        m_Observer = RevuRizad::CsRuntimeUtility::CreateAndAttachObserver(m_Sequence);
        for (int i = 0; i < 3; ++i)
        {
            OrrinEngine::Transform* object = Object(("Camera " + std::to_string(i)).c_str());
            m_Cameras[i] = object->get_gameObject()->AddComponent<Camera>().Get();
            m_Listeners[i] = object->get_gameObject()->AddComponent<AudioListener>().Get();
        }
        // Each pair is a camera index and its cut time, so camera 1 is the expected view from 2 s
        // until the cut at 5 s.
        for (auto [camera, time] : {std::pair{0, 0.0f}, {1, 2.0f}, {2, 5.0f}})
        {
            auto* keyframe = reinterpret_cast<CsObserverKeyframe*>(
                OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<CsObserverKeyframe>()));
            keyframe->camera = m_Cameras[camera];
            keyframe->fireTime = time;
            m_Observer->AddKeyframe(keyframe);
        }
    }
    // The flags stand in camera order, so one comparison shows both which camera is on and that
    // the others are off.
    Flags CamerasOn() const
    {
        return {m_Cameras[0]->get_enabled(), m_Cameras[1]->get_enabled(), m_Cameras[2]->get_enabled()};
    }
    Flags ListenersOn() const
    {
        return {m_Listeners[0]->get_enabled(), m_Listeners[1]->get_enabled(), m_Listeners[2]->get_enabled()};
    }
    RevuRizad::CsSequencer* m_Sequence = nullptr;
    CsTimelineObserver* m_Observer = nullptr;
    Camera* m_Cameras[3] = {};
    AudioListener* m_Listeners[3] = {};
};

// Cuts at 0, 2 and 5 s: at 3 s the second camera is the view; a jump from 1 to 6 passes the second on the way
// to the third; back to 3 s the second is the view again.
TEST_F(ObserverTest, CutsFollowTheTimeForwardJumpsAndBack)
{
    m_Sequence->set_RunningTime(3.0f);
    EXPECT_EQ(CamerasOn(), (Flags{false, true, false}));
    m_Observer->Process(3.1f, 1.0f);
    EXPECT_EQ(ListenersOn(), (Flags{false, true, false}));

    // The time falls from 3.1 to 1 while the rate stays positive; the first camera is still
    // expected.
    m_Observer->Process(1.0f, 1.0f);
    EXPECT_EQ(CamerasOn(), (Flags{true, false, false}));
    m_Observer->Process(6.0f, 1.0f);
    EXPECT_EQ(CamerasOn(), (Flags{false, false, true}));
    m_Observer->Process(3.0f, -1.0f);
    EXPECT_EQ(CamerasOn(), (Flags{false, true, false}));
    EXPECT_FALSE(m_Listeners[2]->get_enabled());
}

// Cameras on ignored layers are never touched; stop gives every camera back its state, and a new start cuts
// to the first camera again.
TEST_F(ObserverTest, IgnoredLayersStayAndRestartEnablesTheFirstCamera)
{
    OrrinEngine::Transform* ui = Object("UI Camera");
    ui->get_gameObject()->set_layer(5);
    Camera* uiCamera = ui->get_gameObject()->AddComponent<Camera>().Get();
    // The mask holds one bit per layer, so layer 5 is 1 << 5. It is set before the sequence gets
    // its first time.
    m_Observer->layersToIgnore.m_Mask = 1 << 5;
    m_Sequence->set_RunningTime(3.0f);
    EXPECT_TRUE(uiCamera->get_enabled());
    m_Sequence->Stop();
    // Nothing switched the cameras off before the first start, so the state to return to is all
    // three on.
    EXPECT_EQ(CamerasOn(), (Flags{true, true, true}));
    m_Sequence->set_RunningTime(0.0f);
    EXPECT_EQ(CamerasOn(), (Flags{true, false, false}));
    m_Sequence->Stop();
    m_Sequence->set_RunningTime(0.0f);
    EXPECT_EQ(CamerasOn(), (Flags{true, false, false}));
    EXPECT_TRUE(uiCamera->get_enabled());
}

} // namespace
