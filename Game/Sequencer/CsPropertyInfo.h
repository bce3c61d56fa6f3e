#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"

#include <cstdint>

namespace System
{
class String;
class Type;
}
namespace System::Reflection
{
class FieldInfo;
class PropertyInfo;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Component;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// One field or property of one component, keyed by name: a curve per channel of its value's type, evaluated at
// the sequence time and written back through reflection. A rotation is keyed as four numbers and normalised
// when it is written.

namespace RevuRizad
{

// Scripts name it without a namespace.
#define GRUM_ENUM_CurveAutoTangentModes(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Smooth, 1) \
    ENTRY(Flatten, 2) \
    ENTRY(RightLinear, 3) \
    ENTRY(RightConstant, 4) \
    ENTRY(LeftLinear, 5) \
    ENTRY(LeftConstant, 6) \
    ENTRY(BothLinear, 7) \
    ENTRY(BothConstant, 8) \
    ENTRY(Count, 9)
enum class CurveAutoTangentModes : int32_t
{
    GRUM_ENUM_CurveAutoTangentModes(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CurveAutoTangentModes);

#define GRUM_ENUM_PropertyTypeInfo(ENTRY) \
    ENTRY(None, -1) \
    ENTRY(Int, 0) \
    ENTRY(Long, 1) \
    ENTRY(Float, 2) \
    ENTRY(Double, 3) \
    ENTRY(Bool, 4) \
    ENTRY(Vec2, 5) \
    ENTRY(Vec3, 6) \
    ENTRY(Vec4, 7) \
    ENTRY(Quat, 8) \
    ENTRY(Colour, 9)
enum class PropertyTypeInfo : int32_t
{
    GRUM_ENUM_PropertyTypeInfo(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PropertyTypeInfo);

class CsInternalCurve;

// One channel whose curve differs from the member's live value.
class Modification : public System::Object
{
    SCRIPT_CLASS(Modification)
public:
    Modification(CsInternalCurve* curve, float newTime, float newValue)
        : curve(curve), newTime(newTime), newValue(newValue)
    {
    }

    CsInternalCurve* curve = nullptr;
    float newTime = 0.0f;
    float newValue = 0.0f;
};

class CsPropertyInfo : public OrrinEngine::ScriptableObject
{
    SCRIPT_CLASS(CsPropertyInfo)
public:
    using Curves = System::Collections::Generic::List<CsInternalCurve*>;
    using Modifications = System::Collections::Generic::List<Modification*>;
    CsPropertyInfo() {}

    PropertyTypeInfo get_PropertyType() { return propertyType; }
    OrrinEngine::Component* get_Component() { return component; }
    // Also names the component's type, without its namespace.
    void set_Component(OrrinEngine::Component* value);
    // The type's full name when none is stored and the component is live.
    System::String* get_ComponentType();
    void set_ComponentType(System::String* value);
    System::Reflection::PropertyInfo* get_propertyInfo();
    void set_propertyInfo(System::Reflection::PropertyInfo* value);
    System::Reflection::FieldInfo* get_fieldInfo();
    void set_fieldInfo(System::Reflection::FieldInfo* value);
    // The field's name, else the property's; raises "No Property" when neither resolves.
    System::String* get_PropertyName();
    void set_PropertyName(System::String*) {}
    Curves* get_curves() { return curves; }
    System::String* get_InternalName() { return InternalName; }
    void set_InternalName(System::String* value) { InternalName = value; }

    void CreatePropertyInfo(PropertyTypeInfo createdPropertyType);
    // Keys the member's current value.
    void AddKeyframe(float time, CurveAutoTangentModes tangentMode);
    void AddKeyframe(System::Object* ourValue, float time, CurveAutoTangentModes tangentMode);
    // Keys the value on the listed channels only.
    void AddKeyframe(Curves* settingCurves, System::Object* ourValue, float time, CurveAutoTangentModes tangentMode);
    void AddKeyframe(CsInternalCurve* curve, OrrinEngine::Keyframe keyframe, CurveAutoTangentModes tangentMode);

    // Evaluates the curves at the time and writes the member while the time is in their keyed range, once more
    // when it leaves or jumps over the range.
    void SetValue(float time);
    System::Object* GetValueForTime(float time);
    Modifications* GetModifiedCurvesAtTime(float runningTime);
    void StoreBaseState();
    void RestoreBaseState();
    void BuildForCurrentValue(int32_t curveIndex);
    float GetValue(int32_t curveIndex);

    static PropertyTypeInfo GetMappedType(System::Type* type);
    static System::Type* GetMappedType(PropertyTypeInfo type);
    // How many curves a value of the type takes.
    static int32_t ChannelCount(PropertyTypeInfo type);

    // Declared with the members each update reads first, together; the class registers them in their stored order.
    PropertyTypeInfo propertyType = PropertyTypeInfo::None;
    float previousTime = -1.0f;
    OrrinEngine::Component* component = nullptr;
    Curves* curves = nullptr;
    System::Reflection::PropertyInfo* cachedPropertyInfo = nullptr;
    System::Reflection::FieldInfo* cachedFieldInfo = nullptr;
    System::String* propertyName = nullptr;
    System::String* fieldName = nullptr;

private:
    // What an update needs, kept beside the members above while no curve is rebuilt, the list stays the same and
    // no hierarchy changes: the curves' count, first four engine curves, keyed range and whether one takes the
    // live value, and, once a value went into the field in place, the field's offset, so the next values go
    // straight in.
    Curves* m_KnownCurves = nullptr;
    int32_t m_KnownListVersion = 0;
    int32_t m_KnownEdit = -1;
    float m_FirstTime = 0.0f;
    float m_LastTime = 0.0f;
    int32_t m_CurveCount = 0;
    bool m_UsesCurrentValue = false;
    bool m_InPlaceReady = false;
    // Whether the field holds exactly the record's type, so values go into it without boxing.
    bool m_InPlace = false;
    bool m_Alive = false;
    int32_t m_InPlaceOffset = 0;
    int32_t m_AliveVersion = 0;
    OrrinEngine::Component* m_AliveComponent = nullptr;
    System::Reflection::FieldInfo* m_InPlaceField = nullptr;
    OrrinEngine::AnimationCurve* m_Channel0 = nullptr;
    OrrinEngine::AnimationCurve* m_Channel1 = nullptr;
    OrrinEngine::AnimationCurve* m_Channel2 = nullptr;
    OrrinEngine::AnimationCurve* m_Channel3 = nullptr;
    PropertyTypeInfo m_InPlaceType = PropertyTypeInfo::None;
    // The component class last found to hold the field.
    void* m_InPlaceClass = nullptr;

public:
    System::String* componentType = nullptr;
    OrrinEngine::AnimationCurve* curves0 = nullptr;
    OrrinEngine::AnimationCurve* curves1 = nullptr;
    OrrinEngine::AnimationCurve* curves2 = nullptr;
    OrrinEngine::AnimationCurve* curves3 = nullptr;
    bool tmpBool = false;
    OrrinEngine::Keyframe tmpKeyframe;
    OrrinEngine::Vector2 tmpVector2;
    OrrinEngine::Vector3 tmpVector3;
    OrrinEngine::Vector4 tmpVector4;
    OrrinEngine::Quaternion tmpQuat = OrrinEngine::Quaternion::get_identity();
    OrrinEngine::Color tmpColour = OrrinEngine::Color(0, 0, 0, 1);
    int32_t baseInt = 0;
    int64_t baseLong = 0;
    float baseFloat = 0.0f;
    double baseDouble = 0.0;
    bool baseBool = false;
    OrrinEngine::Vector2 baseVector2;
    OrrinEngine::Vector3 baseVector3;
    OrrinEngine::Vector4 baseVector4;
    OrrinEngine::Quaternion baseQuat = OrrinEngine::Quaternion::get_identity();
    OrrinEngine::Color baseColour = OrrinEngine::Color(0, 0, 0, 1);
    System::String* InternalName = nullptr;

private:
    // The member's value, the field's first and then the property's; null when neither resolves.
    System::Object* MemberValue();
    void WriteMember(System::Object* value);
    void WriteBuiltValue(float time);
    // The field at the offset takes the curves' value; the curves are there and none is missing.
    void WriteInPlace(float time);
    bool CurvesKnown() const;
    void KnowCurves();
    // The value the curves give at the time, for the record's type.
    System::Object* BuiltValue(float time, bool forWriting);
    bool FlagAt(float time);
    void KeyChannels(Curves* settingCurves, const float* channels, int32_t count, float time,
                     CurveAutoTangentModes tangentMode);
    // Says once a run that a member the record names is not found among those scripts can reach.
    void ReportUnknownMember();
    // The snapshot field of the record's type.
    template <class Visit>
    void ForBaseField(Visit visit);
};

}
