#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <cstdint>

#include "ScriptApi/Maths/Vector3.h"

// Small records exchanged with meshes, the screen and avatars: skinning weights of one vertex, a display mode,
// and a bone's humanoid mapping with its limits.

namespace OrrinEngine
{

struct BoneWeight
{
    float m_Weight0 = 0, m_Weight1 = 0, m_Weight2 = 0, m_Weight3 = 0;
    int32_t m_BoneIndex0 = 0, m_BoneIndex1 = 0, m_BoneIndex2 = 0, m_BoneIndex3 = 0;

    float get_weight0() const { return m_Weight0; }
    void set_weight0(float value) { m_Weight0 = value; }
    float get_weight1() const { return m_Weight1; }
    void set_weight1(float value) { m_Weight1 = value; }
    float get_weight2() const { return m_Weight2; }
    void set_weight2(float value) { m_Weight2 = value; }
    float get_weight3() const { return m_Weight3; }
    void set_weight3(float value) { m_Weight3 = value; }
    int32_t get_boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t value) { m_BoneIndex0 = value; }
    int32_t get_boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t value) { m_BoneIndex1 = value; }
    int32_t get_boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t value) { m_BoneIndex2 = value; }
    int32_t get_boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t value) { m_BoneIndex3 = value; }

    // Indices exactly, weights exactly (NaN equal to NaN).
    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const;
};

SCRIPT_STRUCT(BoneWeight);

// Indices exactly, weights with the approximate Vector4 rule.
bool operator==(const BoneWeight& lhs, const BoneWeight& rhs);
inline bool operator!=(const BoneWeight& lhs, const BoneWeight& rhs) { return !(lhs == rhs); }

struct Resolution
{
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RefreshRate = 0;

    int32_t get_width() const { return m_Width; }
    void set_width(int32_t value) { m_Width = value; }
    int32_t get_height() const { return m_Height; }
    void set_height(int32_t value) { m_Height = value; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
};

SCRIPT_STRUCT(Resolution);

struct HumanLimit
{
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength = 0.0f;
    int32_t m_UseDefaultValues = 0;
};

SCRIPT_STRUCT(HumanLimit);

// Holds script strings: lives on the collector's heap (in arrays or script objects), never only in native memory.
struct HumanBone
{
    ScriptRuntime::Ref<System::String> m_BoneName = nullptr;
    ScriptRuntime::Ref<System::String> m_HumanName = nullptr;
    HumanLimit limit;

    System::String* get_boneName() const { return m_BoneName; }
    void set_boneName(System::String* value) { m_BoneName = value; }
    System::String* get_humanName() const { return m_HumanName; }
    void set_humanName(System::String* value) { m_HumanName = value; }
};

SCRIPT_STRUCT(HumanBone);

}
