#pragma once

#include "Platform/Audio/AudioKit.h"

// The reverb presets that reverb filters and reverb zones choose by number: 0 is "off", 1 to 26 the kit's
// rooms in its order. A number of kReverbPresetCount or more means the component's own values.
constexpr int kReverbPresetCount = 27;
// The preset's record; index must be below kReverbPresetCount.
const AUDIOKIT_REVERB_PROPERTIES& GetReverbPreset(int index);
