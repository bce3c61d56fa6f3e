// libFuzzer target for the animation clip reader: the input is a clip's stored bytes, read as a data file's
// object would be, then used the ways the engine uses a loaded clip: awake, its range and length, a legacy state
// stepped over it, the curves cut to a range with a loop key, and writing it back (compressed too). The first
// byte chooses the transfer flags and the write's compression.
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/ClipCurveRange.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::RegisterClassesQuietly();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? uint32_t(kCloneTransfer) : 0u;
    const std::vector<uint8_t> blob(data + 1, data + size);
    auto* clip = CreateObjectFromCode<AnimationClip>();
    ReadObjectFromBuffer(*clip, blob, flags);
    clip->CheckConsistency();
    clip->AwakeFromLoad(kDidLoadFromDisk);
    const std::pair<float, float> range = clip->GetRange();
    clip->GetLength();

    // A state stepped over the clip; the events go to a bare object that has no receiver for them.
    Orrin::GameObject* target = CreateGameObjectWithTransform("Target", true);
    {
        AnimationState state;
        state.Init("Fuzz", clip, 0.0, (data[0] >> 1) & 7, false);
        state.SetEnabled(true);
        state.SetWeight(1.0f);
        for (int step = 1; step <= 8; ++step)
            state.UpdateTime(step * 0.37, *target->GetTransformComponent());
        clip->FireAnimationEvents(range.second, range.first, *target->GetTransformComponent());
    }
    DestroyObjectImmediately(target);

    auto* cut = CreateObjectFromCode<AnimationClip>();
    CopyCurveRange(*clip, *cut, {range.first, (range.first + range.second) * 0.5f}, true);
    DestroyObjectNow(cut);

    clip->SetCompressed((data[0] & 0x10) != 0);
    std::vector<uint8_t> written;
    WriteObjectToBuffer(*clip, written, 0);
    auto* again = CreateObjectFromCode<AnimationClip>();
    ReadObjectFromBuffer(*again, written, 0);
    DestroyObjectNow(again);
    DestroyObjectNow(clip);
    return 0;
}
