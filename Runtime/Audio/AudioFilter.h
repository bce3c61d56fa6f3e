#pragma once

#include "Runtime/Core/Behaviour.h"

namespace AudioKit
{
class DSP;
}

// A component that puts one of the kit's built-in effects into the path of the audio source or listener on its
// game object. The DSP is made when first asked for or when the component is enabled; while the component is
// disabled it stays where it was put, bypassed. Parameters are pushed on enable and after load.
class AudioFilter : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioFilter, Behaviour, 181)

    // Filters that make no kit DSP.
    static constexpr int kNoDSPType = 0x10000;

    AudioFilter(MemLabelId label, ObjectCreationMode mode, int dspType);
    ~AudioFilter() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Pushes the parameters when there is a DSP.
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The DSP, made first when missing; null without a kit system or when the kit refused it.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    void CreateDSP();
    // Releases the DSP (the kit system is going away); the next request makes it again.
    void Cleanup();
    int GetDSPType() const { return m_DSPType; }

protected:
    // Each filter's parameters to its DSP, in ascending order of their indices.
    virtual void PushParameters(AudioKit::DSP& dsp) = 0;

private:
    int m_DSPType;
    AudioKit::DSP* m_DSP = nullptr;
};
