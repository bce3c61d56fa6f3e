/*
 * Switches the view to a keyframe's camera, by a plain cut or through a transition object. Fire
 * chooses: a cut enables the camera at once, while a transition is set up from the previous camera
 * and the enabling is skipped. Process then advances the transition, and End completes it or
 * Revert takes it back; both drop it afterwards.
 */
#include "Game/Sequencer/CsObserverKeyframe.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineObserver.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Rendering/Camera.h"

#include <algorithm>

namespace RevuRizad
{

using ScriptRuntime::Ref;

OrrinEngine::AudioListener* CsObserverKeyframe::get_AudioListener()
{
    if (!Game::ObjectAlive(camera))
        return nullptr;
    // Looked up on each call, so a changed camera yields its own listener.
    cachedListener = ComponentOn<OrrinEngine::AudioListener>(camera);
    return Game::ObjectAlive(cachedListener) ? cachedListener : nullptr;
}

void CsObserverKeyframe::set_FireTime(float value)
{
    // In a 10 second sequence 12 becomes 10 and -1 becomes 0; without an observer the value is
    // stored as given.
    if (Game::ObjectAlive(observer))
        value = std::min(std::max(value, 0.0f), Ref<CsSequencer>(observer->get_Sequence())->get_Duration());
    fireTime = value;
}

void CsObserverKeyframe::Fire(OrrinEngine::Camera* previousCamera)
{
    Fired = true;
    transition = nullptr;
    if (transitionType != TypeOfTransition::Cut)
    {
        // With no live previous camera there is nothing to blend from, so transition stays null
        // and the camera is enabled below as in a cut.
        if (Game::ObjectAlive(previousCamera))
        {
            transition = ScriptRuntime::New<Shared::BaseTransition>();
            transition->InitializeTransition(previousCamera, camera, transitionType);
        }
        else
            Game::GameLogWarning("Cannot use a transition as the first cut in a sequence.");
    }
    if (!transition && Game::ObjectAlive(camera))
        camera->set_enabled(true);
    if (OrrinEngine::AudioListener* listener = get_AudioListener())
        listener->set_enabled(true);
}

void CsObserverKeyframe::UnFire()
{
    Fired = false;
    // While a transition exists the camera's state is left alone.
    if (!transition && Game::ObjectAlive(camera))
        camera->set_enabled(false);
}

void CsObserverKeyframe::End()
{
    Fired = false;
    if (transition)
        transition->TransitionComplete();
    transition = nullptr;
}

void CsObserverKeyframe::Revert()
{
    Fired = false;
    if (transition)
        transition->RevertTransition();
    // Unlike End, this switches the camera off, with or without a transition.
    if (Game::ObjectAlive(camera))
        camera->set_enabled(false);
    if (OrrinEngine::AudioListener* listener = get_AudioListener())
        listener->set_enabled(false);
    transition = nullptr;
}

void CsObserverKeyframe::Process(float time)
{
    if (transitionType == TypeOfTransition::Cut)
        return;
    // With a duration of 2, time 1.5 is processed and 2.5 is ignored; completing the transition is
    // left to End.
    if (time <= get_TransitionDuration())
    {
        if (transition)
            transition->ProcessEventFromNoneOnGUI(time, get_TransitionDuration());
        Fired = true;
    }
}

void CsObserverKeyframe::ProcessFromOnGUI()
{
    if (transition)
        transition->ProcessTransitionFromOnGUI();
}

}

SCRIPT_DEFINE_CLASS(RevuRizad::CsObserverKeyframe, OrrinEngine::ScriptableObject, "RevuRizad", "CsObserverKeyframe",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(observer);
    SCRIPT_FIELD(prevActiveState);
    // Not serialized: get_AudioListener and Fire set these two again at run time.
    SCRIPT_FIELD(cachedListener, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(transition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(transitionType);
    SCRIPT_FIELD(transitionDuration);
    SCRIPT_FIELD(camera);
    SCRIPT_FIELD(cameraPath);
    SCRIPT_FIELD(fireTime);
    SCRIPT_FIELD(Fired, kFieldPublic | kFieldNotSerialized);
    SCRIPT_METHOD(Fire);
    SCRIPT_METHOD(UnFire);
    SCRIPT_METHOD(End);
    SCRIPT_METHOD(Revert);
    SCRIPT_METHOD(Process);
    SCRIPT_METHOD(ProcessFromOnGUI);
    SCRIPT_METHOD(get_ActiveTransition);
    SCRIPT_METHOD(get_FireTime);
    SCRIPT_METHOD(set_FireTime);
}
