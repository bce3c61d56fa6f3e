/*
 * Times an obstacle's sound by how long the hero needs to reach it. Awake finds the audio source
 * once, OnEnable rearms the object for another pass, and Update measures the gap along z on each
 * frame of an endless run. When the remaining time falls to targetTime, PlayObstacleSFX draws a
 * clip and isGrumInRange blocks further plays until the next enable. Once the hero is past, the
 * same distance drives the volume down.
 */
#include "Game/RunFlow/PlaySFX.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ScriptRuntime::Ref;

void PlaySFX::Awake()
{
    // A copy made while the data is built or a layer is previewed has no detector to judge it by: it keeps its
    // sound.
    PerformanceDetector* detector = PerformanceDetector::get_Instance();
    // Destroy does not leave the function, so the lookups below still run for a component that is
    // being removed.
    if (detector != nullptr && detector->get_performanceLevel() < minimumPerformance)
        Destroy(this);
    _transform = get_transform().Get();
    _audioSource = GetComponent<OrrinEngine::AudioSource>().Get();
    // The source may sit on a child instead; the first one found is taken. The object needs at
    // least one audio source on itself or below it.
    if (!OrrinEngine::Object::op_Implicit(_audioSource))
    {
        auto* found = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::AudioSource*>*>(
            GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::AudioSource>(), true));
        _audioSource = (*Ref<ScriptRuntime::ArrayOf<OrrinEngine::AudioSource*>>(found))[0];
    }
}

void PlaySFX::OnEnable()
{
    // Clears what the last pass left behind: the played flag, a clip still sounding and the volume
    // lowered by the fade.
    isGrumInRange = false;
    Ref<OrrinEngine::AudioSource> source(_audioSource);
    source->Stop();
    source->set_volume(1.0f);
}

void PlaySFX::Update()
{
    if (Ref<IRunState>(GetRunState())->State() != GameControllerState::Endless)
        return;
    IRunnerView* hero = ScriptRuntime::NullCheck(GetRunnerView());
    distance = Ref<OrrinEngine::Transform>(_transform)->get_position().z -
               Ref<OrrinEngine::Transform>(hero->BodyTransform())->get_position().z;
    // Distance over speed: 20 units at 10 units per second gives 2 seconds. A hero standing still
    // before the obstacle gives infinity, which does not trigger the sound. After the sound has
    // played, the value stays frozen.
    if (!isGrumInRange)
        time = distance / hero->DrivingVelocity();
    // Negative distance means the hero has passed. With the default cutoff of 30, a distance of
    // -15 gives -15 / -30 = 0.5 and so half volume; at -30 the volume is 0.
    if (distance < 0)
        Ref<OrrinEngine::AudioSource>(_audioSource)->set_volume(
            OrrinEngine::Mathf::Lerp(1.0f, 0.0f, distance / -cutOffDistance));
    if (time <= targetTime && !isGrumInRange)
    {
        PlayObstacleSFX();
        isGrumInRange = true;
    }
}

namespace
{
// The obstacles' own stream: the device's sound quality decides whether obstacles sound at all.
int32_t ObstacleSFXDraw(int32_t count)
{
    // One static stream serves every obstacle, so their draws advance a single sequence. Keeping
    // it separate means that a device without obstacle sounds does not shift the random numbers
    // used elsewhere.
    static SoundVarietyStream s_Stream(0x9E3779B9u);
    return s_Stream.Draw(count);
}
} // namespace

void PlaySFX::PlayObstacleSFX()
{
    Ref<ScriptRuntime::ArrayOf<OrrinEngine::AudioClip*>> clips(ObstacleSFX);
    Ref<OrrinEngine::AudioSource> source(_audioSource);
    const int32_t count = clips->get_Length();
    // An empty clip list leaves before the draw, so it makes no sound and does not use up a number
    // from the stream.
    if (count <= 0)
        return;
    source->set_clip((*clips)[ObstacleSFXDraw(count)]);
    source->PlayOneShot(source->get_clip());
}

}

SCRIPT_DEFINE_CLASS(Game::PlaySFX, OrrinEngine::ScriptBehaviour, "", "PlaySFX", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // The clips, targetTime, cutOffDistance and minimumPerformance are authored per obstacle; the
    // private fields are rebuilt by Awake, OnEnable and Update.
    SCRIPT_FIELD(ObstacleSFX);
    SCRIPT_FIELD(_transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_audioSource, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(isGrumInRange, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(distance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(time, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(targetTime);
    SCRIPT_FIELD(cutOffDistance);
    SCRIPT_FIELD(minimumPerformance);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(PlayObstacleSFX);
}
