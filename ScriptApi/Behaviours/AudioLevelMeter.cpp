/*
 * Counts the audio blocks it is handed and, separately, those with at least one non-zero sample.
 * The samples are only read, and a null block counts as neither.
 */
#include "ScriptApi/Behaviours/AudioLevelMeter.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

void AudioLevelMeter::OnAudioFilterRead(ScriptRuntime::ArrayOf<float>* data, int32_t)
{
    if (data == nullptr)
        return;
    bool sounding = false;
    // Stops at the first non-zero sample.
    for (int32_t i = 0; i < data->get_Length() && !sounding; ++i)
        sounding = (*data)[i] != 0.0f;
    // Relaxed order keeps each count exact, but a reader on another thread may see the two briefly
    // out of step.
    s_Blocks.fetch_add(1, std::memory_order_relaxed);
    if (sounding)
        s_Sounding.fetch_add(1, std::memory_order_relaxed);
}

} // namespace OrrinEngine

SCRIPT_DEFINE_CLASS(OrrinEngine::AudioLevelMeter, OrrinEngine::ScriptBehaviour, "OrrinEngine", "AudioLevelMeter",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    builder.Method<&OrrinEngine::AudioLevelMeter::OnAudioFilterRead>("OnAudioFilterRead");
}
