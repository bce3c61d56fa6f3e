/*
 * Moves the game controller from one state to the next by looking at its current state every frame
 * and answering with a tap or a timer. Its only memory is an early tap and the time of the tap
 * that began the intro.
 */
#include "Game/RunFlow/DevRunStarter.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GameController.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Time.h"

namespace Game
{

namespace
{
bool DevRunStarterTapped()
{
    auto* touches = OrrinEngine::Input::get_touches();
    if (!touches)
        return false;
    // A tap counts when a finger lifts, and several lifting in one frame count as one.
    for (int32_t i = 0; i < touches->get_Length(); ++i)
        if ((*touches)[i].m_Phase == OrrinEngine::TouchPhase::Ended)
            return true;
    return false;
}
}

void DevRunStarter::Update()
{
    GameController* controller = GameController::get_Instance();
    if (!controller)
        return;
    using State = GameControllerState;
    switch (controller->get_state())
    {
    case State::Null:
    case State::Loading:
        // Only the first early tap sets the time, so further taps do not push the start back.
        if (!tappedWhileLoading && DevRunStarterTapped())
        {
            tappedWhileLoading = true;
            tapTime = OrrinEngine::Time::get_unscaledTime();
        }
        break;
    case State::MainMenu:
        if (tappedWhileLoading || DevRunStarterTapped())
        {
            if (!tappedWhileLoading)
                tapTime = OrrinEngine::Time::get_unscaledTime();
            // Cleared so that the next visit to the menu waits for a fresh tap.
            tappedWhileLoading = false;
            controller->GameIntro();
        }
        break;
    case State::Intro:
        // A tap at 10.0 with the intro entered at 11.5 starts the run at 12.0; entered at 13.0, it
        // starts on the first update there.
        if (OrrinEngine::Time::get_unscaledTime() - tapTime >= introSeconds)
            controller->StartEndless();
        break;
    case State::Death:
        // Timed by the controller's own state age, so tapTime plays no part.
        if (controller->get_gameStateAge() >= deathSeconds)
            controller->Result();
        break;
    case State::Result:
        if (DevRunStarterTapped())
            controller->MainMenu(false);
        break;
    default:
        break;
    }
}

}

SCRIPT_DEFINE_CLASS(Game::DevRunStarter, OrrinEngine::ScriptBehaviour, "", "DevRunStarter", Game::GetScriptImage)
{
    SCRIPT_FIELD(introSeconds);
    SCRIPT_FIELD(deathSeconds);
    SCRIPT_FIELD(tappedWhileLoading, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(tapTime, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Update);
}
