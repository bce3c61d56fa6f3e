/*
 * Gives BoneWeight its equality and hash, and describes the fields of BoneWeight, Resolution,
 * HumanLimit and HumanBone to the script runtime. Both forms of equality compare the bone indices
 * first and then the weights, packed into a Vector4 so that its comparison rules apply.
 */
#include "ScriptApi/Maths/BoneWeight.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/ValueHash.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// Compares slot by slot: indices 1, 2, 0, 0 and 2, 1, 0, 0 differ, even if the weights are swapped
// to match.
bool SameIndices(const BoneWeight& a, const BoneWeight& b)
{
    return a.m_BoneIndex0 == b.m_BoneIndex0 && a.m_BoneIndex1 == b.m_BoneIndex1 && a.m_BoneIndex2 == b.m_BoneIndex2 &&
           a.m_BoneIndex3 == b.m_BoneIndex3;
}

Vector4 Weights(const BoneWeight& w)
{
    return Vector4(w.m_Weight0, w.m_Weight1, w.m_Weight2, w.m_Weight3);
}
}

bool BoneWeight::Equals(System::Object* other) const
{
    // A null object skips the unboxing; it, and any object that yields no BoneWeight address,
    // compares unequal.
    void* value = other ? ScriptRuntime::UnboxAddress(other, ScriptRuntime::ClassOf<BoneWeight>()) : nullptr;
    if (!value)
        return false;
    const BoneWeight& b = *static_cast<const BoneWeight*>(value);
    // Uses Vector4::Equals where operator== uses Vector4's ==, so the two agree on weights only as
    // far as those do.
    return SameIndices(*this, b) && Weights(*this).Equals(Weights(b));
}

int32_t BoneWeight::GetHashCode() const
{
    // Different shifts make the slot count: indices 1, 2, 3, 4 contribute 1 ^ 8 ^ 0 ^ 2 = 11, but
    // 2, 1, 3, 4 contribute 2 ^ 4 ^ 0 ^ 2 = 4. Right shifts drop low bits, so a third index from 0
    // to 3 adds nothing; equal hashes do not mean equal values.
    return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
           (FloatHash(m_Weight0) << 5) ^ (FloatHash(m_Weight1) << 4) ^ (FloatHash(m_Weight2) >> 4) ^
           (FloatHash(m_Weight3) >> 3);
}

bool operator==(const BoneWeight& lhs, const BoneWeight& rhs)
{
    return SameIndices(lhs, rhs) && Weights(lhs) == Weights(rhs);
}

}

SCRIPT_DEFINE_STRUCT(OrrinEngine, BoneWeight, "OrrinEngine", "BoneWeight", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::BoneWeight;
    using ScriptRuntime::kFieldPrivate;
    builder.Field<&BoneWeight::m_Weight0>("m_Weight0", kFieldPrivate);
    builder.Field<&BoneWeight::m_Weight1>("m_Weight1", kFieldPrivate);
    builder.Field<&BoneWeight::m_Weight2>("m_Weight2", kFieldPrivate);
    builder.Field<&BoneWeight::m_Weight3>("m_Weight3", kFieldPrivate);
    builder.Field<&BoneWeight::m_BoneIndex0>("m_BoneIndex0", kFieldPrivate);
    builder.Field<&BoneWeight::m_BoneIndex1>("m_BoneIndex1", kFieldPrivate);
    builder.Field<&BoneWeight::m_BoneIndex2>("m_BoneIndex2", kFieldPrivate);
    builder.Field<&BoneWeight::m_BoneIndex3>("m_BoneIndex3", kFieldPrivate);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, Resolution, "OrrinEngine", "Resolution", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Resolution;
    builder.Field<&Resolution::m_Width>("m_Width", ScriptRuntime::kFieldPrivate);
    builder.Field<&Resolution::m_Height>("m_Height", ScriptRuntime::kFieldPrivate);
    builder.Field<&Resolution::m_RefreshRate>("m_RefreshRate", ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, HumanLimit, "OrrinEngine", "HumanLimit", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::HumanLimit;
    using ScriptRuntime::kFieldPrivate;
    builder.Field<&HumanLimit::m_Min>("m_Min", kFieldPrivate);
    builder.Field<&HumanLimit::m_Max>("m_Max", kFieldPrivate);
    builder.Field<&HumanLimit::m_Center>("m_Center", kFieldPrivate);
    builder.Field<&HumanLimit::m_AxisLength>("m_AxisLength", kFieldPrivate);
    builder.Field<&HumanLimit::m_UseDefaultValues>("m_UseDefaultValues", kFieldPrivate);
}

SCRIPT_DEFINE_STRUCT(OrrinEngine, HumanBone, "OrrinEngine", "HumanBone", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::HumanBone;
    using ScriptRuntime::kFieldPrivate;
    builder.Field<&HumanBone::m_BoneName>("m_BoneName", kFieldPrivate);
    builder.Field<&HumanBone::m_HumanName>("m_HumanName", kFieldPrivate);
    // Registered without kFieldPrivate, unlike every other field of these four structs.
    builder.Field<&HumanBone::limit>("limit");
}
