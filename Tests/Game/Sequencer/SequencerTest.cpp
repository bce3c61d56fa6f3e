/*
 * Defines script classes that write down the calls they receive, and the fixture that builds
 * sequences around them. A call from the sequencer reaches an overridden method, which appends one
 * line of text to the list behind Calls(); a test then compares that list with the order it
 * expects. The class definitions near the end tie the C++ methods to the script methods of the
 * base classes, and the fixture readies the image before the scene and empties the list for each
 * test.
 */
#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineEvent.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptApi/Services/Time.h"

#include <cstdio>

namespace SequencerTests
{

// The list is created on first use and lives as long as the process, so entries outlast a test
// until SetUp clears them.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

namespace
{
void Record(RevuRizad::CsEventBase* event, const char* what)
{
    Calls().push_back(std::string(what) + " " + ScriptRuntime::ToUtf8(event->get_name()));
}

// Four significant digits keep float noise out of the expected text: 0.30000001 is written as
// "0.3".
void Record(RevuRizad::CsEventBase* event, const char* what, float value)
{
    char number[32];
    std::snprintf(number, sizeof(number), "%.4g", value);
    Calls().push_back(std::string(what) + " " + ScriptRuntime::ToUtf8(event->get_name()) + " " + number);
}

// Each class defined against this image is named here; a new one needs its line too.
void PopulateImage()
{
    ScriptRuntime::ClassOf<RecordingEvent>();
    ScriptRuntime::ClassOf<SignalReceiver>();
    ScriptRuntime::ClassOf<RecordingTimeline>();
}
} // namespace

void RecordingEvent::FireEvent()
{
    Record(this, "fire");
}
void RecordingEvent::ProcessEvent(float runningTime)
{
    Record(this, "process", runningTime);
}
void RecordingEvent::EndEvent()
{
    Record(this, "end");
}
void RecordingEvent::UndoEvent()
{
    Record(this, "undo");
}
void RecordingEvent::StopEvent()
{
    Record(this, "stop");
}
void RecordingEvent::PauseEvent()
{
    Record(this, "pause");
}
void RecordingEvent::ResumeEvent()
{
    Record(this, "resume");
}

// Needs a real object, since its name ends the entry.
void RecordingTimeline::LateBindAffectedObjectInScene(OrrinEngine::Transform* newAffectedObject)
{
    Calls().push_back("latebind " + ScriptRuntime::ToUtf8(get_name()) + " " +
                      ScriptRuntime::ToUtf8(reinterpret_cast<OrrinEngine::Object*>(newAffectedObject)->get_name()));
}

void SignalReceiver::OnSignal()
{
    Calls().push_back("OnSignal");
}

// Uses plain %g, so up to six significant digits are kept, against four in Record: 0.12345 stays
// "0.12345".
void SignalReceiver::OnValue(float value)
{
    char number[32];
    std::snprintf(number, sizeof(number), "%g", value);
    Calls().push_back(std::string("OnValue ") + number);
}

SCRIPT_DEFINE_IMAGE(Image, "SequencerTests.dll", PopulateImage)

} // namespace SequencerTests

SCRIPT_DEFINE_CLASS(SequencerTests::RecordingEvent, RevuRizad::CsEventBase, "", "RecordingEvent", SequencerTests::Image)
{
    using Self = SequencerTests::RecordingEvent;
    // The methods carry no C++ override in their declarations; these entries, matched by name, are
    // what make them replace those of the base.
    builder.Override<&Self::FireEvent>("FireEvent");
    builder.Override<&Self::ProcessEvent>("ProcessEvent");
    builder.Override<&Self::EndEvent>("EndEvent");
    builder.Override<&Self::UndoEvent>("UndoEvent");
    builder.Override<&Self::StopEvent>("StopEvent");
    builder.Override<&Self::PauseEvent>("PauseEvent");
    builder.Override<&Self::ResumeEvent>("ResumeEvent");
}

SCRIPT_DEFINE_CLASS(SequencerTests::RecordingTimeline, RevuRizad::CsTimelineBase, "", "RecordingTimeline",
                    SequencerTests::Image)
{
    using Self = SequencerTests::RecordingTimeline;
    builder.Override<&Self::LateBindAffectedObjectInScene>("LateBindAffectedObjectInScene");
}

SCRIPT_DEFINE_CLASS(SequencerTests::SignalReceiver, OrrinEngine::ScriptBehaviour, "", "SignalReceiver",
                    SequencerTests::Image)
{
    // These are new methods, not overrides, so they are registered as methods of the class itself.
    SCRIPT_METHOD(OnSignal);
    SCRIPT_METHOD(OnValue);
}

// The image is fetched before the scene is set up, and the list is cleared last so that nothing
// recorded during setup shows up in a test.
void SequencerTest::SetUp()
{
    m_TestImage = SequencerTests::Image();
    GameSceneTest::SetUp();
    SequencerTests::Calls().clear();
}

// The time scale is global; putting it back to 1 keeps a test that changed it from altering the
// speed of the next.
void SequencerTest::TearDown()
{
    OrrinEngine::Time::set_timeScale(1.0f);
    GameSceneTest::TearDown();
}

RevuRizad::CsSequencer* SequencerTest::Sequence(float duration)
{
    auto* sequence = Add<RevuRizad::CsSequencer>("Sequence");
    sequence->set_Duration(duration);
    return sequence;
}

OrrinEngine::Transform* SequencerTest::Object(const char* name, OrrinEngine::Transform* parent)
{
    return AddChild(name, parent);
}

// The sequencer creates the container itself, rather than the test adding a bare child.
RevuRizad::CsTimelineContainer* SequencerTest::Container(RevuRizad::CsSequencer* sequence,
                                                         OrrinEngine::Transform* affected)
{
    return sequence->CreateNewTimelineContainer(affected);
}

// Hands the step straight to the sequencer instead of running a frame, so the test picks the
// length, and zero is possible too.
void SequencerTest::StepBy(RevuRizad::CsSequencer* sequence, float deltaTime)
{
    sequence->UpdateSequencer(deltaTime);
}
