#pragma once

#include <cstdint>

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// A spherical reverb region at its game object's position: full reverb within the minimum distance of the
// listener, none beyond the maximum. The character is a row of the reverb presets, or (27 and above) the
// zone's own values.
class AudioReverbZone : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour, 167)
    DECLARE_TRANSFER_FUNCTIONS()

    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Follows the transform: position and distances to the kit's reverb.
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The preset's record, or for a user index the zone's own fields.
    AUDIOKIT_REVERB_PROPERTIES GetReverbProperties(int preset) const;
    void ApplyPreset();
    // Makes and activates the kit reverb and pushes everything.
    void Init();
    void UpdateReverb();
    // Releases the kit reverb (the kit system is going away).
    void Cleanup();

    struct Values
    {
        float minDistance;
        float maxDistance;
        int32_t reverbPreset;
        int32_t room;
        int32_t roomHF;
        float decayTime;
        float decayHFRatio;
        int32_t reflections;
        float reflectionsDelay;
        int32_t reverb;
        float reverbDelay;
        float hfReference;
        float roomRolloffFactor;
        float diffusion;
        float density;
        float lfReference;
        int32_t roomLF;
    };
    const Values& GetValues() const { return m_Values; }
    // Stored as given; CheckConsistency clamps, and the next push sends.
    void SetValues(const Values& values) { m_Values = values; }
    AudioKit::Reverb* GetKitReverb() const { return m_Reverb; }
    AudioListNode<AudioReverbZone>& GetZoneNode() { return m_Node; }

private:
    Values m_Values;
    AudioKit::Reverb* m_Reverb = nullptr;
    AudioListNode<AudioReverbZone> m_Node;
};
