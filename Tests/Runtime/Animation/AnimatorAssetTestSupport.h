#pragma once

#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/KinemoData.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Serialize/MemorySerialization.h"

// The little-endian word at the offset of a stored object's bytes.
inline uint32_t StoredWord(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Clips made for the animator in code: the generic bindings given, the first `animated` curves animated and
// the rest constant with the given values. The clip's Kinemo record comes from a read, as loaded clips get it.
class AnimatorClipMaker
{
public:
    ~AnimatorClipMaker()
    {
        for (AnimationClip* clip : m_Clips)
            DestroyObjectNow(clip);
    }

    AnimationClip* Make(const std::vector<GenericBinding>& bindings, uint32_t animated,
                        const std::vector<float>& constants)
    {
        auto* stored = CreateObjectFromCode<AnimationClip>();
        stored->SetAnimationType(AnimationClip::kGeneric);
        std::vector<uint8_t> bytes;
        WriteObjectToBuffer(*stored, bytes, 0);
        DestroyObjectNow(stored);
        // The blob's stored size (after the empty name and the fields before it) made non-zero so it is kept.
        const uint32_t size = 1;
        std::memcpy(bytes.data() + 68, &size, 4);
        auto* clip = CreateObjectFromCode<AnimationClip>();
        m_Clips.push_back(clip);
        ReadObjectFromBuffer(*clip, bytes, 0);
        kinemo::Clip& records = *clip->GetMuscleClip()->m_Clip.Get();
        records.m_DenseClip.m_CurveCount = animated;
        m_Constants.emplace_back(constants);
        records.m_ConstantClip.data.count = uint32_t(constants.size());
        records.m_ConstantClip.data.data.Set(m_Constants.back().data());
        clip->GetBindingConstant().genericBindings = bindings;
        return clip;
    }

    static GenericBinding Transform(uint32_t path, uint32_t attribute)
    {
        GenericBinding b;
        b.path = path;
        b.attribute = attribute;
        b.classID = 4;
        return b;
    }
    static GenericBinding Float(uint32_t path, uint32_t attribute, uint16_t classID = 23)
    {
        GenericBinding b;
        b.path = path;
        b.attribute = attribute;
        b.classID = classID;
        return b;
    }

private:
    std::vector<AnimationClip*> m_Clips;
    // Constant values outlive the clips that point at them.
    std::vector<std::vector<float>> m_Constants;
};
