#include "Game/Sequencer/CsObserverKeyframe.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineObserver.h"
#include "Game/Sequencer/SequencerPrivate.h"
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
    if (!Exists(camera))
        return nullptr;
    cachedListener = ComponentOn<OrrinEngine::AudioListener>(camera);
    return Exists(cachedListener) ? cachedListener : nullptr;
}

void CsObserverKeyframe::set_FireTime(float value)
{
    if (Exists(observer))
        value = std::min(std::max(value, 0.0f), Ref<CsSequencer>(observer->get_Sequence())->get_Duration());
    fireTime = value;
}

void CsObserverKeyframe::Fire(OrrinEngine::Camera* previousCamera)
{
    Fired = true;
    if (transitionType != TypeOfTransition::Cut)
    {
        if (!Exists(previousCamera))
            CsLogWarning("Cannot use a transition as the first cut in a sequence.");
        else
            // Without camera transitions the keyframe cuts; its transition time still counts as running.
            CsLogOnce("observer-transition", "Camera transitions are not available; the observer cuts instead");
    }
    if (Exists(camera))
        camera->set_enabled(true);
    if (OrrinEngine::AudioListener* listener = get_AudioListener())
        listener->set_enabled(true);
}

void CsObserverKeyframe::UnFire()
{
    Fired = false;
    if (Exists(camera))
        camera->set_enabled(false);
}

void CsObserverKeyframe::End()
{
    Fired = false;
}

void CsObserverKeyframe::Revert()
{
    Fired = false;
    if (Exists(camera))
        camera->set_enabled(false);
    if (OrrinEngine::AudioListener* listener = get_AudioListener())
        listener->set_enabled(false);
}

void CsObserverKeyframe::Process(float time)
{
    if (transitionType == TypeOfTransition::Cut)
        return;
    if (time <= get_TransitionDuration())
        Fired = true;
}

}

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad::Shared::StateMachine, TypeOfTransition, "RevuRizad.Shared.StateMachine",
                         "TypeOfTransition", Game::GetScriptImage, GRUM_ENUM_TypeOfTransition)

SCRIPT_DEFINE_CLASS(RevuRizad::CsObserverKeyframe, OrrinEngine::ScriptableObject, "RevuRizad", "CsObserverKeyframe",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(observer);
    SCRIPT_FIELD(prevActiveState);
    SCRIPT_FIELD(cachedListener, kFieldPrivate | kFieldNotSerialized);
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
    SCRIPT_METHOD(get_FireTime);
    SCRIPT_METHOD(set_FireTime);
}
