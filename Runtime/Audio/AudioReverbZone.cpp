/*
 * Keeps a reverb region in the kit in step with a component. AddToManager creates or reactivates
 * the kit's reverb and enters the zone in the manager's list; from then on Update sends position
 * and distances, and UpdateReverb sends the reverb character too. Removal only switches the kit's
 * reverb off, so the same one is used when the zone comes back, and Cleanup is what releases it.
 * Without a kit reverb the fields can still be changed, and they are sent once one exists.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/MathUtils.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(AudioReverbZone)

AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this)
{
    // Fills the fields from a preset at once, so the zone has usable values before any data is
    // loaded into it.
    AudioReverbZone::Reset();
}

AudioReverbZone::~AudioReverbZone()
{
    // Releases the kit's reverb first, then leaves the zone list, so that the list does not keep a
    // node inside freed memory.
    Cleanup();
    m_Node.Unlink();
}

template <class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    Values& v = m_Values;
    transfer.Transfer(v.minDistance, "m_MinDistance");
    transfer.Transfer(v.maxDistance, "m_MaxDistance");
    transfer.Transfer(v.reverbPreset, "m_ReverbPreset");
    transfer.Transfer(v.room, "m_Room");
    transfer.Transfer(v.roomHF, "m_RoomHF");
    transfer.Transfer(v.decayTime, "m_DecayTime");
    transfer.Transfer(v.decayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(v.reflections, "m_Reflections");
    transfer.Transfer(v.reflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(v.reverb, "m_Reverb");
    transfer.Transfer(v.reverbDelay, "m_ReverbDelay");
    transfer.Transfer(v.hfReference, "m_HFReference");
    transfer.Transfer(v.roomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(v.diffusion, "m_Diffusion");
    transfer.Transfer(v.density, "m_Density");
    transfer.Transfer(v.lfReference, "m_LFReference");
    transfer.Transfer(v.roomLF, "m_RoomLF");
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioReverbZone)

void AudioReverbZone::Reset()
{
    Super::Reset();
    // Zeroes all fields first; the preset index set below then decides what ApplyPreset writes
    // over the zeroes.
    m_Values = Values{};
    m_Values.minDistance = 10.0f;
    m_Values.maxDistance = 15.0f;
    m_Values.reverbPreset = 1;
    ApplyPreset();
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    Values& v = m_Values;
    v.minDistance = std::max(v.minDistance, 0.0f);
    // Uses the minimum already corrected above, so the order matters: a minimum of 20 with a
    // maximum of 15 gives 20 for both, and a minimum of -5 counts as 0.
    v.maxDistance = std::max(v.maxDistance, v.minDistance);
    v.room = ClampInt(v.room, -10000, 0);
    v.roomHF = ClampInt(v.roomHF, -10000, 0);
    v.decayTime = Clamp(v.decayTime, 0.1f, 20.0f);
    v.decayHFRatio = Clamp(v.decayHFRatio, 0.1f, 2.0f);
    v.reflections = ClampInt(v.reflections, -10000, 1000);
    v.reflectionsDelay = Clamp(v.reflectionsDelay, 0.0f, 0.3f);
    v.reverb = ClampInt(v.reverb, -10000, 2000);
    v.reverbDelay = Clamp(v.reverbDelay, 0.0f, 0.1f);
    v.hfReference = Clamp(v.hfReference, 1000.0f, 20000.0f);
    v.roomRolloffFactor = Clamp(v.roomRolloffFactor, 0.0f, 10.0f);
    v.diffusion = Clamp(v.diffusion, 0.0f, 100.0f);
    v.density = Clamp(v.density, 0.0f, 100.0f);
    v.lfReference = Clamp(v.lfReference, 20.0f, 1000.0f);
    v.roomLF = ClampInt(v.roomLF, -10000, 0);
}

// A negative preset, like any past the table, stands for the zone's own values.
AUDIOKIT_REVERB_PROPERTIES AudioReverbZone::GetReverbProperties(int preset) const
{
    if (preset >= 0 && preset < kReverbPresetCount)
        return GetReverbPreset(preset);
    const Values& v = m_Values;
    // Starts from zeroes, so fields not named below go to the kit as 0 and not as leftover memory.
    // The constants among them are values the zone has no setting for.
    AUDIOKIT_REVERB_PROPERTIES p{};
    p.Instance = 0;
    p.Environment = -1;
    p.EnvDiffusion = 1.0f;
    p.Room = v.room;
    p.RoomHF = v.roomHF;
    p.RoomLF = v.roomLF;
    p.DecayTime = v.decayTime;
    p.DecayHFRatio = v.decayHFRatio;
    p.DecayLFRatio = 1.0f;
    p.Reflections = v.reflections;
    p.ReflectionsDelay = v.reflectionsDelay;
    p.Reverb = v.reverb;
    p.ReverbDelay = v.reverbDelay;
    p.ModulationTime = 0.25f;
    p.ModulationDepth = 0.0f;
    p.HFReference = v.hfReference;
    p.LFReference = v.lfReference;
    p.Diffusion = v.diffusion;
    p.Density = v.density;
    p.Flags = 0x33F;
    return p;
}

void AudioReverbZone::ApplyPreset()
{
    // Takes a copy, so reading and writing do not mix. With a preset outside the table the copy
    // comes from the zone's own fields and writes the same numbers back.
    const AUDIOKIT_REVERB_PROPERTIES p = GetReverbProperties(m_Values.reverbPreset);
    Values& v = m_Values;
    v.room = p.Room;
    v.roomHF = p.RoomHF;
    v.roomLF = p.RoomLF;
    v.decayTime = p.DecayTime;
    v.decayHFRatio = p.DecayHFRatio;
    v.reflections = p.Reflections;
    v.reflectionsDelay = p.ReflectionsDelay;
    v.reverb = p.Reverb;
    v.reverbDelay = p.ReverbDelay;
    v.hfReference = p.HFReference;
    v.lfReference = p.LFReference;
    v.diffusion = p.Diffusion;
    v.density = p.Density;
    v.roomRolloffFactor = 0.0f;
}

void AudioReverbZone::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The preset goes into the fields before the push. For a zone without a kit reverb the push
    // returns early, and Init sends the values later.
    ApplyPreset();
    UpdateReverb();
}

void AudioReverbZone::Init()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    // Creates a reverb only if there is none, so a zone that was removed and added again goes on
    // with the one it had.
    if (!m_Reverb && system)
    {
        AudioKit::Reverb* reverb = nullptr;
        // The pointer is kept only after success, so a non-null m_Reverb means a usable reverb in
        // the other methods.
        if (LogAudioKitResult(system->createReverb(&reverb)))
            m_Reverb = reverb;
    }
    if (!m_Reverb)
        return;
    m_Reverb->setActive(true);
    UpdateReverb();
    system->update();
}

void AudioReverbZone::Update()
{
    if (!m_Reverb)
        return;
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransformComponent() : nullptr;
    // A zone without a game object or a transform is placed at the world origin.
    const Vector3f position = transform ? transform->GetPosition() : Vector3f::zero;
    const AUDIOKIT_VECTOR at{position.x, position.y, position.z};
    m_Reverb->set3DAttributes(&at, m_Values.minDistance, m_Values.maxDistance);
}

void AudioReverbZone::UpdateReverb()
{
    if (!m_Reverb)
        return;
    // Position and distances go first, then the character. A change through SetValues is heard
    // only after such a push; Update alone would send the distances but not the reverb levels.
    Update();
    const AUDIOKIT_REVERB_PROPERTIES properties = GetReverbProperties(m_Values.reverbPreset);
    m_Reverb->setProperties(&properties);
}

void AudioReverbZone::AddToManager()
{
    // Works without a manager too: Init then finds no system to create a reverb from, and the list
    // step is skipped.
    Init();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioReverbZone(this);
}

void AudioReverbZone::RemoveFromManager()
{
    // Switched off but not released, which keeps the pointer valid for the next Init.
    if (m_Reverb)
        m_Reverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioReverbZone(this);
}

void AudioReverbZone::Cleanup()
{
    if (m_Reverb)
        m_Reverb->release();
    // Cleared so that a second call, such as the one from the destructor, releases nothing twice
    // and a later Init can create a new reverb.
    m_Reverb = nullptr;
}
