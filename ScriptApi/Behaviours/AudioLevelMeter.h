#pragma once

#include "ScriptApi/Core/Behaviour.h"

#include <atomic>
#include <cstdint>

// A lab behaviour: a script filter that measures the sound passing through its object's source or listener and
// hands it on unchanged. It runs on the mixer thread, so it only counts.

namespace OrrinEngine
{

class AudioLevelMeter : public ScriptBehaviour
{
    SCRIPT_CLASS(AudioLevelMeter)
public:
    void OnAudioFilterRead(ScriptRuntime::ArrayOf<float>* data, int32_t channels);

    // Blocks heard, and of them the ones that were not silent, since the process started.
    static int64_t BlocksHeard() { return s_Blocks.load(std::memory_order_relaxed); }
    static int64_t SoundingBlocks() { return s_Sounding.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> s_Blocks{0};
    static inline std::atomic<int64_t> s_Sounding{0};
};

} // namespace OrrinEngine
