/*
 * Implements the UI class's video buttons: shows or hides them by the recorder's support, opens
 * the service's page from the front end, and stops the recording to share it from a run. Hiding
 * the board detaches it and keeps its parent in _pauseReattach, from which a later call can put it
 * back.
 */
#include "Game/Screens/UI.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/Screens/GrumVideoRecorder.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"

// The front end's video-sharing buttons and the in-run share: the menus show them only where gameplay is recorded.

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

// Reads the support afresh on each call, so it can be repeated. A missing recorder counts as
// unsupported, and buttons that are not found are skipped.
void UI::SetEveryplayUiAvailability()
{
    GrumVideoRecorder* recorder = GrumVideoRecorder::get_Instance();
    const bool supported = recorder && recorder->get_IsEveryplaySupported();
    Vorrel::Log(Literal<"[Everyplay]Define flag set for EVERYPLAY_IPHONE">());
    Vorrel::Log(System::String::Concat(Literal<"[Everyplay]Setting everyplay UI enabled: ">(),
                                       supported ? Literal<"True">() : Literal<"False">()));
    if (Ref<UiToolkit::UIButton> left = GetButton(Literal<"ManagedButton EveryPlayBoardLeft">());
        ObjectAlive(left.Get()))
        left->get_gameObject()->SetActive(supported);
    if (Ref<UiToolkit::UIButton> right = GetButton(Literal<"ManagedButton EveryPlayBoardRight">());
        ObjectAlive(right.Get()))
    {
        // It is the right button's parent that gets detached and put back, not the button alone.
        Ref<OrrinEngine::Transform> board = right->get_transform()->get_parent();
        if (supported)
        {
            right->get_gameObject()->SetActive(true);
            // Only a board without a parent is attached, so repeating the call leaves an attached
            // one where it is.
            if (ObjectAlive(_pauseReattach) && ObjectAlive(board.Get()) && !ObjectAlive(board->get_parent()))
                Generic::ObjectAttach(board.Get(), _pauseReattach);
        }
        else
        {
            // A board already detached keeps the parent it was taken from.
            if (ObjectAlive(board.Get()) && ObjectAlive(board->get_parent()))
            {
                // Read before set_parent clears it, as the attach above depends on it.
                _pauseReattach = board->get_parent();
                board->set_parent(nullptr);
            }
            right->get_gameObject()->SetActive(false);
        }
    }
    if (Ref<UiToolkit::UIButton> menu = GetButton(Literal<"ManagedButton EveryplayMainMenu">());
        ObjectAlive(menu.Get()))
        menu->get_gameObject()->SetActive(supported);
}

void UI::WatchReplaysFrontend()
{
    MetricsManager::LogEvent(Literal<"Watch_Everyplay_Frontend">(), false);
    GrumVideoRecorder::WithRecorder([](GrumVideoRecorder& r) { r.ShowServicePage(Literal<"/feed/game">()); });
}

void UI::EveryplayStopAndShare()
{
    MetricsManager::LogEvent(Literal<"Watch_Everyplay_InGame">(), false);
    // Time that already stands still means the game is paused, so the pause callback is not run a
    // second time.
    if (OrrinEngine::Time::get_timeScale() > 0.0f)
        PauseMenuCallback();
    Ref<UI> self = this;
    GrumVideoRecorder::WithRecorder([self](GrumVideoRecorder& r) {
        r.StopRecording(System::Action<>::FromLambda([self] { self->EveryplayShareDialogClosedCallback(); }));
    });
}

void UI::EveryplayShareDialogClosedCallback()
{
    MetricsManager::LogEvent(Literal<"EveryPlay_ShareDialog_Closed">(), false);
}

}
