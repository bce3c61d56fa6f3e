/*
 * Orders fixed-function keys for the three program caches and tells whether a key needs the
 * eye-space position. Each comparator first compares a tuple of shared fields, the stage count
 * among them, and leaves ties to FixedFunctionStagesLess, which walks the stages in use.
 */
#include "Runtime/GfxDevice/FixedFunctionKey.h"

#include <tuple>

namespace
{
// The per-stage fields, compared stage by stage after the shared ones (the stage counts are equal by then).
bool FixedFunctionStagesLess(const FixedFunctionKey& a, const FixedFunctionKey& b)
{
    // Entries from stageCount on are ignored, so leftovers there cannot split a cache. The first
    // difference decides: with equal stages 0 and generation modes 1 and 4 in stage 1, the key
    // with 1 sorts first.
    for (int i = 0; i < a.stageCount; ++i)
    {
        if (a.texGenModes[i] != b.texGenModes[i])
            return a.texGenModes[i] < b.texGenModes[i];
        if (a.colorCombiners[i] != b.colorCombiners[i])
            return a.colorCombiners[i] < b.colorCombiners[i];
        if (a.alphaCombiners[i] != b.alphaCombiners[i])
            return a.alphaCombiners[i] < b.alphaCombiners[i];
    }
    return false;
}
} // namespace

bool FixedFunctionKey::NeedsEyePosition() const
{
    if ((flags & kLighting) && lightCount > 0 && !(flags & kAllLightsDirectional))
        return true;
    for (int i = 0; i < stageCount; ++i)
        if (texGenModes[i] == 1 || texGenModes[i] == 4)
            return true;
    return false;
}

bool FixedFunctionProgramKeyLess::operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
{
    const auto shared = [](const FixedFunctionKey& k) {
        // The alpha test is left out, so keys that differ only there share one entry.
        return std::make_tuple(k.lightTypes, k.textureMatrixModes, k.cubeStages, k.stageCount, k.lightCount,
                               k.fogMode, k.flags);
    };
    if (shared(a) != shared(b))
        return shared(a) < shared(b);
    return FixedFunctionStagesLess(a, b);
}

bool FixedFunctionStageKeyLess::operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
{
    const auto shared = [](const FixedFunctionKey& k) {
        // Lights, texture matrix modes and flags are left out: keys that differ only in them are
        // equivalent here.
        return std::make_tuple(k.cubeStages, k.stageCount, k.fogMode, k.alphaTest);
    };
    if (shared(a) != shared(b))
        return shared(a) < shared(b);
    return FixedFunctionStagesLess(a, b);
}

bool FixedFunctionFullKeyLess::operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
{
    const auto shared = [](const FixedFunctionKey& k) {
        return std::make_tuple(k.lightTypes, k.textureMatrixModes, k.cubeStages, k.stageCount, k.lightCount,
                               k.fogMode, k.alphaTest, k.flags);
    };
    if (shared(a) != shared(b))
        return shared(a) < shared(b);
    return FixedFunctionStagesLess(a, b);
}
