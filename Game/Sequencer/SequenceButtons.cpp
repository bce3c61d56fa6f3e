/*
 * Ties canvas controls to a sequence. The play, pause, skip and stop buttons share one start
 * routine, which finds the button on the same game object, hooks its click, sets its first
 * interactable state and, if asked, subscribes to the sequence's notifications. What sets one
 * button apart from another is a constant rule table entry plus the action its click runs. The
 * previewer works in both directions: each update writes the sequence's progress to the slider,
 * and a slider change writes a new running time to the sequence. The script class definitions at
 * the end expose the fields and actions by name.
 */
#include "Game/Sequencer/SequenceButtons.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/CanvasControls/Button.h"
#include "ScriptApi/CanvasControls/Slider.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Events/OrrinAction.h"
#include "ScriptApi/Services/Debug.h"

#include <cctype>

namespace RevuRizad
{

namespace
{
using OrrinEngine::UI::Button;
using ScriptRuntime::Ref;

// What a button's interactable flag becomes on each of its sequence's notifications.
struct SequenceButtonRule
{
    const char* label; // "Play", as the messages name it
    // Asked once while the button starts, even when its state is not managed afterwards.
    bool (*initial)(CsSequencer*);
    // Asked again each time the running time is set, so scrubbing can turn a button on or off
    // without any playback change.
    bool (*onRunningTimeSet)(CsSequencer*);
    // Fixed answers for the four playback events. The rules below are filled by position, so this
    // order must match theirs.
    bool started, paused, finished, stopped;
};

bool SequenceButtonPlaying(CsSequencer* sequence)
{
    return sequence->get_IsPlaying();
}
bool SequenceButtonNotPlaying(CsSequencer* sequence)
{
    return !sequence->get_IsPlaying();
}

void SetSequenceButtonInteractable(Button* button, bool value)
{
    Ref<Button>(button)->set_interactable(value);
}

// Finds the canvas button, hooks its click to the action and, when asked, keeps it interactable by the rule.
template <class Self>
void StartSequenceButton(Self* self, CsSequencer* sequence, bool manage, const SequenceButtonRule& rule,
                         OrrinEngine::Events::OrrinAction<>* onClick)
{
    // The button must sit on the same game object as the script; without one, nothing is hooked up
    // and only the error is logged.
    Button* button = self->get_gameObject()->template GetComponent<Button>().Get();
    if (!Game::ObjectAlive(reinterpret_cast<OrrinEngine::Object*>(button)))
    {
        Game::GameLogError(std::string("The component ") + rule.label +
                           " Sequence button must be added to a Orrin UI Button");
        return;
    }
    if (!Game::ObjectAlive(sequence))
    {
        std::string lower = rule.label;
        // Turns "Play" into "play" for the middle of the message. The cast matters because tolower
        // is undefined for negative char values.
        lower[0] = char(std::tolower(static_cast<unsigned char>(lower[0])));
        Game::GameLogError("The Sequence to " + lower + " field must be hooked up in the Inspector");
        return;
    }
    // Comes before the manage test, so an unmanaged button still reacts to clicks and still gets
    // its initial state.
    button->get_onClick()->AddListener(onClick);
    SetSequenceButtonInteractable(button, rule.initial(sequence));
    if (!manage)
        return;
    // Copied out so that the lambda holds the function pointer itself and not a reference to the
    // rule.
    auto* onRunningTimeSet = rule.onRunningTimeSet;
    sequence->OnRunningTimeSet.add(PlaybackDelegate::FromLambda<PlaybackDelegate>(
        [button, onRunningTimeSet](CsSequencer* s) { SetSequenceButtonInteractable(button, onRunningTimeSet(s)); }));
    // Pairs each event with its fixed answer so that one loop can subscribe to all four. The
    // events are held by address, since the handlers must be added to the sequence's own members.
    const std::pair<ScriptRuntime::Event<PlaybackDelegate>*, bool> fixed[] = {
        {&sequence->PlaybackStarted, rule.started},
        {&sequence->PlaybackPaused, rule.paused},
        {&sequence->PlaybackFinished, rule.finished},
        {&sequence->PlaybackStopped, rule.stopped}};
    for (const auto& [event, value] : fixed)
    {
        // A plain copy of the structured binding, which the lambda can capture by value; each
        // handler then keeps its own answer after the loop ends.
        const bool state = value;
        event->add(PlaybackDelegate::FromLambda<PlaybackDelegate>([button, state](CsSequencer*)
                                                                  { SetSequenceButtonInteractable(button, state); }));
    }
}

// Off while running and after finishing, on again after a pause or a stop. After a finish, setting
// the running time can also bring it back, if CanPlaySequence then agrees.
const SequenceButtonRule kPlayButtonRule = {
    "Play", &SequenceButtonNotPlaying, &CsRuntimeUtility::CanPlaySequence, false, true, false, true};
// The started event is the only one of the four that turns pausing on.
const SequenceButtonRule kPauseButtonRule = {
    "Pause", &SequenceButtonPlaying, &CsRuntimeUtility::CanPauseSequence, true, false, false, false};
// Available before playback begins as well as during it; of the four events only finishing turns
// it off.
const SequenceButtonRule kSkipButtonRule = {
    "Skip", &SequenceButtonNotPlaying, &CsRuntimeUtility::CanSkipSequence, true, true, false, true};
// Stays on through pause and finish, so a finished sequence can still be stopped; only the stop
// itself turns it off.
const SequenceButtonRule kStopButtonRule = {
    "Stop", &SequenceButtonPlaying, &CsRuntimeUtility::CanStopSequence, true, true, true, false};
} // namespace

void PlaySequenceButton::Start()
{
    PlaySequenceButton* self = this;
    // The click goes through PlaySequence, which reads sequenceToPlay at that moment. The
    // notifications stay with the sequence that was set when Start ran, so assigning another one
    // later moves the click but not the interactable state.
    StartSequenceButton(this, sequenceToPlay, manageInteractiveState, kPlayButtonRule,
                        OrrinEngine::Events::OrrinAction<>::FromLambda([self]() { self->PlaySequence(); }));
}
void PlaySequenceButton::PlaySequence()
{
    Ref<CsSequencer>(sequenceToPlay)->Play();
}
// Applies the same test as the play rule's running time handler, but looks the button up on each
// call and pays no heed to manageInteractiveState.
void PlaySequenceButton::RunningTimeUpdated(CsSequencer* sequence)
{
    const bool canPlay = CsRuntimeUtility::CanPlaySequence(sequence);
    SetSequenceButtonInteractable(get_gameObject()->GetComponent<Button>().Get(), canPlay);
    Game::GameLog(canPlay ? "True" : "False");
}

void PauseSequenceButton::Start()
{
    PauseSequenceButton* self = this;
    StartSequenceButton(this, sequenceToPause, manageInteractiveState, kPauseButtonRule,
                        OrrinEngine::Events::OrrinAction<>::FromLambda([self]() { self->PauseSequence(); }));
}
void PauseSequenceButton::PauseSequence()
{
    Ref<CsSequencer>(sequenceToPause)->Pause();
}

void SkipSequenceButton::Start()
{
    SkipSequenceButton* self = this;
    StartSequenceButton(this, sequenceToSkip, manageInteractiveState, kSkipButtonRule,
                        OrrinEngine::Events::OrrinAction<>::FromLambda([self]() { self->SkipSequence(); }));
}
void SkipSequenceButton::SkipSequence()
{
    Ref<CsSequencer> sequence(sequenceToSkip);
    // Skipping means moving the timeline to its full duration, so a 20 second sequence is taken to
    // 20.
    sequence->SkipTimelineTo(sequence->get_Duration());
}

void StopSequenceButton::Start()
{
    StopSequenceButton* self = this;
    StartSequenceButton(this, sequenceToStop, manageInteractiveState, kStopButtonRule,
                        OrrinEngine::Events::OrrinAction<>::FromLambda([self]() { self->StopSequence(); }));
}
void StopSequenceButton::StopSequence()
{
    Ref<CsSequencer>(sequenceToStop)->Stop();
}

void SequencePreviewer::Start()
{
    OrrinEngine::UI::Slider* slider = get_gameObject()->GetComponent<OrrinEngine::UI::Slider>().Get();
    if (!Game::ObjectAlive(reinterpret_cast<OrrinEngine::Object*>(slider)))
    {
        Game::GameLogError("The component SequenceSlider button must be added to a Orrin Slider");
        return;
    }
    if (!Game::ObjectAlive(sequenceToPreview))
    {
        Game::GameLogError("The Sequence to Preview field must be hooked up in the Inspector");
        return;
    }
    SequencePreviewer* self = this;
    // Hooked only after both checks pass, so a slider without a sequence never calls
    // SetRunningTime through this listener.
    slider->get_onValueChanged()->AddListener(
        OrrinEngine::Events::OrrinAction<float>::FromLambda([self](float value) { self->SetRunningTime(value); }));
}

void SequencePreviewer::Update()
{
    Ref<OrrinEngine::UI::Slider> slider(get_gameObject()->GetComponent<OrrinEngine::UI::Slider>());
    Ref<CsSequencer> sequence(sequenceToPreview);
    // At 5 seconds of a 20 second sequence the slider is set to 0.25.
    slider->set_value(sequence->get_RunningTime() / sequence->get_Duration());
}

// The argument is the slider's fraction and not seconds: 0.25 on a 20 second sequence sets the
// running time to 5. It is the inverse of the division in Update.
void SequencePreviewer::SetRunningTime(float runningTime)
{
    Ref<CsSequencer> sequence(sequenceToPreview);
    sequence->set_RunningTime(runningTime * sequence->get_Duration());
}

} // namespace RevuRizad

// Registers the three members that the button classes have in common. It relies on each class
// naming its flag manageInteractiveState; only the sequence field and the action differ.
#define GRUM_SEQUENCE_BUTTON_MEMBERS(Field, Action) \
    SCRIPT_FIELD(Field); \
    SCRIPT_FIELD(manageInteractiveState); \
    SCRIPT_METHOD(Action)

SCRIPT_DEFINE_CLASS(RevuRizad::PlaySequenceButton, OrrinEngine::ScriptBehaviour, "RevuRizad", "PlaySequenceButton",
                    Game::GetScriptImage)
{
    GRUM_SEQUENCE_BUTTON_MEMBERS(sequenceToPlay, PlaySequence);
    SCRIPT_METHOD(RunningTimeUpdated);
}

SCRIPT_DEFINE_CLASS(RevuRizad::PauseSequenceButton, OrrinEngine::ScriptBehaviour, "RevuRizad", "PauseSequenceButton",
                    Game::GetScriptImage)
{
    GRUM_SEQUENCE_BUTTON_MEMBERS(sequenceToPause, PauseSequence);
}

SCRIPT_DEFINE_CLASS(RevuRizad::SkipSequenceButton, OrrinEngine::ScriptBehaviour, "RevuRizad", "SkipSequenceButton",
                    Game::GetScriptImage)
{
    GRUM_SEQUENCE_BUTTON_MEMBERS(sequenceToSkip, SkipSequence);
}

SCRIPT_DEFINE_CLASS(RevuRizad::StopSequenceButton, OrrinEngine::ScriptBehaviour, "RevuRizad", "StopSequenceButton",
                    Game::GetScriptImage)
{
    GRUM_SEQUENCE_BUTTON_MEMBERS(sequenceToStop, StopSequence);
}

SCRIPT_DEFINE_CLASS(RevuRizad::SequencePreviewer, OrrinEngine::ScriptBehaviour, "RevuRizad", "SequencePreviewer",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(sequenceToPreview);
    SCRIPT_METHOD(SetRunningTime);
}
