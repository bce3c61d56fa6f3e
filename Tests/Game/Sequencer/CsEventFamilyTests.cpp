/*
 * Checks timeline events of the sequencer by comparing the state they leave behind. A shared
 * fixture builds a sequence whose event timeline is bound to one object, and each event made on
 * that timeline acts on it unless it has a target of its own. The first test calls fire, process,
 * end and undo on each event by hand, so times given to ProcessEvent count from the event's own
 * start. The second moves the sequence's running time and lets the sequence do the firing.
 */
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsAudioEvents.h"
#include "Game/Sequencer/CsObjectEvents.h"
#include "Game/Sequencer/CsScreenEvents.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsSignalEvents.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Game/Sequencer/CsTransformEvents.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>

using OrrinEngine::Vector3;
using SequencerTests::Calls;

namespace
{
// The container ties the timeline to m_Hero, so components and positions the events work on must
// be put on that object.
class EventFamilyTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        m_Sequence = Sequence();
        m_Hero = Object("Hero");
        m_Timeline = Timeline<RevuRizad::CsTimelineEvent>(Container(m_Sequence, m_Hero));
    }
    RevuRizad::CsSequencer* m_Sequence = nullptr;
    OrrinEngine::Transform* m_Hero = nullptr;
    RevuRizad::CsTimelineEvent* m_Timeline = nullptr;
};

// One case of each kind of event, at the times that show its curve or its state, and each undo giving back
// exactly what was there.
TEST_F(EventFamilyTest, EventsActAndUndoExactly)
{
    auto* fade = Event<RevuRizad::CsFadeAudioEvent>(m_Timeline, "Fade", 1.0f);
    OrrinEngine::AudioSource* source = m_Hero->get_gameObject()->AddComponent<OrrinEngine::AudioSource>().Get();
    // Set before FireEvent, because the undo below must give back this volume and not a default.
    source->set_volume(0.8f);
    fade->Update();
    EXPECT_FLOAT_EQ(fade->get_Duration(), 2.0f);
    fade->FireEvent();
    fade->ProcessEvent(0.5f);
    EXPECT_NEAR(source->get_volume(), 0.5f, 1e-5f);
    fade->UndoEvent();
    EXPECT_FLOAT_EQ(source->get_volume(), 0.8f);

    auto* print = Event<RevuRizad::CsPrintTextEvent>(m_Timeline, "Print", 1.0f, 1.0f);
    print->textToPrint = System::String::New("Hello");
    print->printRatePerCharacter = 0.1f;
    print->FireEvent();
    print->ProcessEvent(0.25f);
    // At 0.1 s a character, 0.25 s covers two whole characters; 0.6 s would cover six, so the
    // five-letter text is shown in full.
    EXPECT_EQ(ScriptRuntime::ToUtf8(print->currentText), "He");
    print->ProcessEvent(0.6f);
    EXPECT_EQ(ScriptRuntime::ToUtf8(print->currentText), "Hello");

    auto* look = Event<RevuRizad::CsLookAtObjectEvent>(m_Timeline, "Look", 1.0f, 4.0f);
    // Over the 4 s length the ratio climbs to 1 in the first second, holds until 3 s and is back
    // at 0 at the end.
    for (auto [time, ratio] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {4.0f, 0.0f}})
        EXPECT_NEAR(look->Ratio(time), ratio, 1e-5f) << time;

    OrrinEngine::Transform* target = Object("Target");
    target->set_position({0, 10, 0});
    m_Hero->set_position({10, 0, 0});
    auto* match = Event<RevuRizad::CsMatchObjectEvent>(m_Timeline, "Match", 1.0f, 1.0f);
    match->objectToMatch = target->get_gameObject().Get();
    match->inCurve = RevuRizad::MakeCurve({0.0f, 0.0f, 1.0f, 1.0f});
    match->FireEvent();
    match->ProcessEvent(0.5f);
    const Vector3 arc = m_Hero->get_position();
    // Start and target both lie 10 from the origin, at right angles. Halfway, a straight blend
    // would give (5, 5); the expected 10 * cos 45° = 7.07 shows that the position swings round the
    // origin on an arc.
    EXPECT_NEAR(arc.x, 7.07f, 0.01f);
    EXPECT_NEAR(arc.y, 7.07f, 0.01f);
    match->UndoEvent();
    EXPECT_EQ(m_Hero->get_position(), Vector3(10, 0, 0));

    auto* scale = Event<RevuRizad::CsTimeScaleEvent>(m_Timeline, "Scale", 1.0f, 2.0f);
    scale->FireEvent();
    scale->ProcessEvent(0.1f);
    EXPECT_NEAR(OrrinEngine::Time::get_timeScale(), 0.2f, 1e-5f);
    scale->EndEvent();
    EXPECT_NEAR(OrrinEngine::Time::get_timeScale(), 1.0f, 1e-5f);
    // The second run starts from 0.7 because EndEvent leaves 1: an undo that merely reset the
    // scale to 1 would fail here.
    OrrinEngine::Time::set_timeScale(0.7f);
    scale->FireEvent();
    scale->ProcessEvent(0.1f);
    scale->UndoEvent();
    EXPECT_FLOAT_EQ(OrrinEngine::Time::get_timeScale(), 0.7f);

    auto* settings = CreateObjectFromCode<::RenderSettings>();
    settings->Reset();
    // The script-side ambient light needs a settings manager in this slot, so one is installed for
    // this case alone.
    SetManagerInSlot(kRenderSettingsSlot, settings);
    const OrrinEngine::Color before(0.1f, 0.2f, 0.3f, 0.9f);
    OrrinEngine::RenderSettings::set_ambientLight(before);
    auto* ambient = Event<RevuRizad::CsSetAmbientLightEvent>(m_Timeline, "Ambient", 1.0f);
    ambient->FireEvent();
    EXPECT_EQ(OrrinEngine::RenderSettings::get_ambientLight(), OrrinEngine::Color(1, 0, 0, 1));
    ambient->UndoEvent();
    EXPECT_EQ(OrrinEngine::RenderSettings::get_ambientLight(), before);
    // The slot is emptied before the object is destroyed, so it never points at a dead manager.
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    DestroyObjectNow(settings);

    auto* toggle = Event<RevuRizad::CsEnableObjectEvent>(m_Timeline, "Toggle", 1.0f);
    toggle->FireEvent();
    EXPECT_FALSE(m_Hero->get_gameObject()->get_activeSelf());
    toggle->UndoEvent();
    EXPECT_TRUE(m_Hero->get_gameObject()->get_activeSelf());
}

// A signal reaches the receiver's method by name, "OnSignal" unless the event names another, with its value.
TEST_F(EventFamilyTest, SignalsReachTheirReceivers)
{
    OrrinEngine::Transform* receiver = Object("Receiver");
    receiver->get_gameObject()->AddComponent<SequencerTests::SignalReceiver>();
    // The action is left unset here to exercise the default method name.
    auto* signal = Event<RevuRizad::CsSendMessageEvent>(m_Timeline, "Signal", 1.0f);
    signal->receiver = receiver->get_gameObject().Get();
    auto* value = Event<RevuRizad::CsSendMessageFloatEvent>(m_Timeline, "Value", 1.0f);
    value->receiver = receiver->get_gameObject().Get();
    value->action = System::String::New("OnValue");
    value->valueToSend = 2.5f;
    m_Sequence->Play();
    // Moving from 0 to 1.5 passes both events at 1 s, so each fires once, without stepping any
    // frames.
    m_Sequence->set_RunningTime(1.5f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnSignal", "OnValue 2.5"}));
}

} // namespace
