/*
 * Follows the transform of its game object and reports position, velocity and axes to the audio
 * manager. Enabling records the start position, registers the listener and applies the filters;
 * after that either Update or FixedUpdate does the reporting, depending on the update mode. Each
 * report measures velocity from the position the last one stored. The filters of the game object
 * go into a channel group of the manager, and are applied again whenever a component is added.
 */
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioFilterDSPs.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioListener)

namespace
{
Vector3f UnitOrZero(const Vector3f& v)
{
    // A vector of almost no length gives zero, which avoids dividing by a tiny number; (0, 0, 2)
    // gives (0, 0, 1).
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f::zero;
}

Vector3f WorldPosition(const Orrin::Component& component)
{
    Orrin::GameObject* gameObject = component.GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransformComponent() : nullptr;
    return transform ? transform->GetPosition() : Vector3f::zero;
}
} // namespace

AudioListener::AudioListener(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_Node(this) {}

AudioListener::~AudioListener()
{
    m_Node.Unlink();
}

template <class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioListener)

void AudioListener::InitializeClass()
{
    if (kOnDidAddComponent.index >= 0)
        AddMessageCallback(kClassID, kOnDidAddComponent,
                           &MessageHandlerNoPayload<AudioListener, &AudioListener::DidAddComponent>,
                           Orrin::Component::kClassID);
}

void AudioListener::AddToManager()
{
    // Taken before the first report, so that its velocity is not measured from an old position or
    // the origin. A listener enabled at x = 100 would otherwise seem to have crossed 100 units in
    // one step.
    m_LastPosition = WorldPosition(*this);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
}

void AudioListener::Update()
{
    // Mode 0 means undecided. Whichever of Update and FixedUpdate runs first asks the manager, and
    // a nonzero answer is kept. Mode 2 then reports from Update and mode 1 from FixedUpdate, so
    // the two do not both report.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == 2)
        DoUpdate();
}

void AudioListener::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == 1)
        DoUpdate();
}

void AudioListener::DoUpdate()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransformComponent() : nullptr;
    if (!transform)
        return;
    const Vector3f position = transform->GetPosition();
    TimeManager* time = GetTimeManager();
    const float inverseDelta = time ? time->GetActiveTime().inverseDeltaTime : 1.0f;
    // Distance moved times steps per second: 0.5 units in a 0.02 s step is 0.5 * 50 = 25 units per
    // second. Without a time manager the factor is 1.
    const Vector3f velocity = (position - m_LastPosition) * inverseDelta;
    const Vector3f forward = UnitOrZero(transform->TransformDirection(Vector3f(0, 0, 1)));
    const Vector3f up = UnitOrZero(transform->TransformDirection(Vector3f(0, 1, 0)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UpdateListener(position, velocity, forward, up);
    // Stored only after the velocity is worked out, since that needs the previous position.
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::ChannelGroup* group = manager ? manager->GetFXIgnoreVolumeGroup() : nullptr;
    std::vector<AudioKit::DSP*> dsps;
    if (!group || !GetFilterDSPs(GetGameObjectPtr(), true, dsps))
        return;
    for (AudioKit::DSP* dsp : dsps)
    {
        // This method runs on enable and after each added component, so a DSP may already be in
        // the group. Removing it first keeps it from being added twice, and adding them all again
        // follows the current component order.
        LogAudioKitResult(dsp->remove());
        LogAudioKitResult(group->addDSP(dsp));
    }
}

void AudioListener::Cleanup()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject && i < gameObject->GetComponentCount(); ++i)
    {
        Orrin::Component* component = gameObject->GetComponentAtIndex(i);
        // Releases the DSPs of filter components only; script filters are not touched here.
        if (component && component->IsDerivedFrom<AudioFilter>())
            static_cast<AudioFilter*>(component)->Cleanup();
    }
}

void AudioListener::DidAddComponent()
{
    ApplyFilters();
}
