#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/SequenceButtons.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/CanvasControls/Button.h"
#include "ScriptApi/CanvasControls/Slider.h"
#include "ScriptApi/Core/GameObject.h"
#include "Tests/Support/LogCapture.h"

// The canvas buttons that drive a sequence and the slider that previews it.

namespace
{
namespace OE = OrrinEngine;
using RevuRizad::CsSequencer;

class SequenceButtonTest : public SequencerTest
{
protected:
    // A canvas button with the sequence button on it; the button starts on the next frame.
    template <class B>
    B* ButtonFor(const char* name, bool withButton = true)
    {
        OE::GameObject* object = Object(name)->get_gameObject().Get();
        if (withButton)
            object->AddComponent<OE::UI::Button>();
        return object->AddComponent<B>().Get();
    }
    template <class B>
    static bool Interactable(B* button)
    {
        return button->get_gameObject()->template GetComponent<OE::UI::Button>()->get_interactable();
    }
    template <class B>
    static void Click(B* button)
    {
        button->get_gameObject()->template GetComponent<OE::UI::Button>()->get_onClick()->Invoke();
    }
};

// Each button follows the sequence's notifications by its own rule: after playing starts, a pause, the end and a
// stop, the play, pause, skip and stop buttons are interactable as the rows say.
TEST_F(SequenceButtonTest, ButtonsFollowPlaybackByTheirRules)
{
    CsSequencer* sequence = Sequence(1.0f);
    auto* play = ButtonFor<RevuRizad::PlaySequenceButton>("Play");
    play->sequenceToPlay = sequence;
    auto* pause = ButtonFor<RevuRizad::PauseSequenceButton>("Pause");
    pause->sequenceToPause = sequence;
    auto* skip = ButtonFor<RevuRizad::SkipSequenceButton>("Skip");
    skip->sequenceToSkip = sequence;
    auto* stop = ButtonFor<RevuRizad::StopSequenceButton>("Stop");
    stop->sequenceToStop = sequence;
    Step(1);
    auto states = [&]() {
        return std::vector<bool>{Interactable(play), Interactable(pause), Interactable(skip), Interactable(stop)};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, false}));

    Click(play);
    EXPECT_TRUE(sequence->get_IsPlaying());
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true, true}));
    StepBy(sequence, 0.25f);
    Click(pause);
    EXPECT_FALSE(sequence->get_IsPlaying());
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, true}));
    // Setting the time asks each button whether its action makes sense now.
    sequence->set_RunningTime(0.5f);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, true}));
    Click(play);
    StepBy(sequence, 1.0f);
    EXPECT_FALSE(sequence->get_IsPlaying());
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
    Click(stop);
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), 0.0f);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, true, false}));

    Click(skip);
    StepBy(sequence, 0.0f);
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), 1.0f);
}

// Unmanaged buttons keep their first state; a button without its canvas button or its sequence says so and does
// nothing more.
TEST_F(SequenceButtonTest, ButtonsNeedTheirButtonAndSequence)
{
    CsSequencer* sequence = Sequence(1.0f);
    auto* unmanaged = ButtonFor<RevuRizad::PauseSequenceButton>("Pause");
    unmanaged->sequenceToPause = sequence;
    unmanaged->manageInteractiveState = false;
    LogCapture log;
    auto* bare = ButtonFor<RevuRizad::StopSequenceButton>("Bare", false);
    bare->sequenceToStop = sequence;
    ButtonFor<RevuRizad::SkipSequenceButton>("Unhooked");
    Step(1);
    EXPECT_EQ(log.Count("The component Stop Sequence button must be added to a Orrin UI Button"), 1);
    EXPECT_EQ(log.Count("The Sequence to skip field must be hooked up in the Inspector"), 1);
    sequence->Play();
    EXPECT_FALSE(Interactable(unmanaged));
}

// The slider shows the running time as a fraction of the sequence and sets it when moved.
TEST_F(SequenceButtonTest, PreviewerSliderFollowsAndMovesTheTime)
{
    CsSequencer* sequence = Sequence(4.0f);
    OE::GameObject* object = Object("Preview")->get_gameObject().Get();
    OE::UI::Slider* slider = object->AddComponent<OE::UI::Slider>().Get();
    auto* previewer = object->AddComponent<RevuRizad::SequencePreviewer>().Get();
    previewer->sequenceToPreview = sequence;
    Step(1);
    slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(sequence->get_RunningTime(), 1.0f);
    sequence->set_RunningTime(3.0f);
    Step(1);
    EXPECT_FLOAT_EQ(slider->get_value(), 0.75f);

    LogCapture log;
    auto* lone = Object("Lone")->get_gameObject()->AddComponent<RevuRizad::SequencePreviewer>().Get();
    lone->sequenceToPreview = sequence;
    Step(1);
    EXPECT_EQ(log.Count("The component SequenceSlider button must be added to a Orrin Slider"), 1);
}

} // namespace
