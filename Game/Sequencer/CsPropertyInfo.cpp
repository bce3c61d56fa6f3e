/*
 * Keys one field or property of a component on animation curves and plays the curves back into it.
 * A record holds one curve per channel of its type, so a Vec3 has three and a Bool one. Keying
 * reads the member by reflection, splits it into floats and adds keys; SetValue evaluates the
 * curves and writes the member, straight into memory where the field allows it. CreatePropertyInfo
 * must run before keys are added. previousTime links successive SetValue calls, which compare it
 * with the new time to tell when playback enters, leaves or jumps over the keyed range.
 */
#include "Game/Sequencer/CsPropertyInfo.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsInternalCurve.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/Kit/PlatformSpecific.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Transform/Transform.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/ScriptAttributes.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <limits>

namespace RevuRizad
{

using ScriptRuntime::Ref;
using OrrinEngine::Color;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

namespace
{
// The value's channels as numbers, in curve order; false for a type the records do not key.
bool ChannelsOf(System::Object* value, PropertyTypeInfo type, float* channels)
{
    // value must really hold the given type, and channels needs room for four floats; unused ones
    // keep their contents. Wide numbers are narrowed to float, so the integer 16777217 becomes
    // 16777216.
    switch (type)
    {
    case PropertyTypeInfo::Int:
        channels[0] = float(ScriptRuntime::Unbox<int32_t>(value));
        return true;
    case PropertyTypeInfo::Long:
        channels[0] = float(ScriptRuntime::Unbox<int64_t>(value));
        return true;
    case PropertyTypeInfo::Float:
        channels[0] = ScriptRuntime::Unbox<float>(value);
        return true;
    case PropertyTypeInfo::Double:
        channels[0] = float(ScriptRuntime::Unbox<double>(value));
        return true;
    case PropertyTypeInfo::Bool:
        // 1 and 0 are the same limits FlagAt uses to read a flag back from its curve.
        channels[0] = ScriptRuntime::Unbox<bool>(value) ? 1.0f : 0.0f;
        return true;
    case PropertyTypeInfo::Vec2:
    {
        const Vector2 v = ScriptRuntime::Unbox<Vector2>(value);
        channels[0] = v.x, channels[1] = v.y;
        return true;
    }
    case PropertyTypeInfo::Vec3:
    {
        const Vector3 v = ScriptRuntime::Unbox<Vector3>(value);
        channels[0] = v.x, channels[1] = v.y, channels[2] = v.z;
        return true;
    }
    case PropertyTypeInfo::Vec4:
    {
        const Vector4 v = ScriptRuntime::Unbox<Vector4>(value);
        channels[0] = v.x, channels[1] = v.y, channels[2] = v.z, channels[3] = v.w;
        return true;
    }
    case PropertyTypeInfo::Quat:
    {
        const Quaternion q = ScriptRuntime::Unbox<Quaternion>(value);
        channels[0] = q.x, channels[1] = q.y, channels[2] = q.z, channels[3] = q.w;
        return true;
    }
    case PropertyTypeInfo::Colour:
    {
        const Color c = ScriptRuntime::Unbox<Color>(value);
        channels[0] = c.r, channels[1] = c.g, channels[2] = c.b, channels[3] = c.a;
        return true;
    }
    default:
        return false;
    }
}

// Depends on the enum's order: the single-number types must stay together between Int and Bool.
bool IsScalar(PropertyTypeInfo type)
{
    return int32_t(type) >= int32_t(PropertyTypeInfo::Int) && int32_t(type) <= int32_t(PropertyTypeInfo::Bool);
}

// A null value gives a null type, which GetMappedType turns into None.
System::Type* TypeOfValue(System::Object* value)
{
    return value ? value->GetType() : nullptr;
}
} // namespace

// Also the number of curves a record of this type needs. The default branch gives 1 to the
// remaining values up to Colour and 0 to anything outside the enum's range, such as a bad number
// from saved data.
int32_t CsPropertyInfo::ChannelCount(PropertyTypeInfo type)
{
    switch (type)
    {
    case PropertyTypeInfo::Vec2:
        return 2;
    case PropertyTypeInfo::Vec3:
        return 3;
    case PropertyTypeInfo::Vec4:
    case PropertyTypeInfo::Quat:
    case PropertyTypeInfo::Colour:
        return 4;
    case PropertyTypeInfo::None:
        return 0;
    default:
        return int32_t(type) >= 0 && int32_t(type) <= int32_t(PropertyTypeInfo::Colour) ? 1 : 0;
    }
}

// Inverts the other overload by trying each value in turn. Only the exact type matches, not a
// derived or convertible one. The null test matters because that overload returns null for a value
// without a type, and a null argument would match it.
PropertyTypeInfo CsPropertyInfo::GetMappedType(System::Type* type)
{
    for (int32_t i = int32_t(PropertyTypeInfo::Int); i <= int32_t(PropertyTypeInfo::Colour); ++i)
        if (type && type == GetMappedType(PropertyTypeInfo(i)))
            return PropertyTypeInfo(i);
    return PropertyTypeInfo::None;
}

System::Type* CsPropertyInfo::GetMappedType(PropertyTypeInfo type)
{
    switch (type)
    {
    case PropertyTypeInfo::Int:
        return ScriptRuntime::TypeObjectOf<int32_t>();
    case PropertyTypeInfo::Long:
        return ScriptRuntime::TypeObjectOf<int64_t>();
    case PropertyTypeInfo::Float:
        return ScriptRuntime::TypeObjectOf<float>();
    case PropertyTypeInfo::Double:
        return ScriptRuntime::TypeObjectOf<double>();
    case PropertyTypeInfo::Bool:
        return ScriptRuntime::TypeObjectOf<bool>();
    case PropertyTypeInfo::Vec2:
        return ScriptRuntime::TypeObjectOf<Vector2>();
    case PropertyTypeInfo::Vec3:
        return ScriptRuntime::TypeObjectOf<Vector3>();
    case PropertyTypeInfo::Vec4:
        return ScriptRuntime::TypeObjectOf<Vector4>();
    case PropertyTypeInfo::Quat:
        return ScriptRuntime::TypeObjectOf<Quaternion>();
    case PropertyTypeInfo::Colour:
        return ScriptRuntime::TypeObjectOf<Color>();
    default:
        return nullptr;
    }
}

void CsPropertyInfo::set_Component(OrrinEngine::Component* value)
{
    component = value;
    // A null or dead component leaves componentType alone, so the record still names the type it
    // was made for.
    if (Game::ObjectAlive(value))
        componentType = CsRuntimeUtility::ConvertToSerializableName(value->GetType()->get_FullName());
}

System::String* CsPropertyInfo::get_ComponentType()
{
    // Filled on first request from the live component; once a name is stored it is returned even
    // if the component has gone.
    if (System::String::IsNullOrEmpty(componentType) && Game::ObjectAlive(component))
        componentType = component->GetType()->get_FullName();
    return componentType;
}

void CsPropertyInfo::set_ComponentType(System::String* value)
{
    componentType = value ? CsRuntimeUtility::ConvertToSerializableName(value) : nullptr;
}

// Builds a log key from type and member, so two records with the same unknown member share one
// key. The type reads as a question mark when the component is not alive, and the property name is
// preferred over the field name.
void CsPropertyInfo::ReportUnknownMember()
{
    const std::string type =
        Game::ObjectAlive(component) ? CsText(component->GetType()->get_FullName()) : std::string("?");
    const std::string member = CsText(propertyName ? propertyName : fieldName);
    CsLogOnce("property " + type + "." + member, "A property record names '" + member + "' of " + type +
                                                     ", which is no field or property scripts can reach; it writes "
                                                     "nothing");
}

System::Reflection::PropertyInfo* CsPropertyInfo::get_propertyInfo()
{
    // Resolved on first use and then kept. A failed lookup is not remembered, so it is tried again
    // on the next call.
    if (!cachedPropertyInfo && !System::String::IsNullOrEmpty(propertyName) && Game::ObjectAlive(component))
    {
        cachedPropertyInfo =
            Shared::PlatformSpecificFactory::get_ReflectionHelper()->GetProperty(component->GetType(), propertyName);
        // A name that resolves as a field is no error, so the field side is tried before
        // reporting. get_fieldInfo never calls back into this method, so the two cannot loop.
        if (!cachedPropertyInfo && !get_fieldInfo())
            ReportUnknownMember();
    }
    return cachedPropertyInfo;
}

void CsPropertyInfo::set_propertyInfo(System::Reflection::PropertyInfo* value)
{
    // Cache and name change together; null clears both, so the property side no longer resolves.
    cachedPropertyInfo = value;
    propertyName = value ? value->get_Name() : nullptr;
}

System::Reflection::FieldInfo* CsPropertyInfo::get_fieldInfo()
{
    if (!cachedFieldInfo && !System::String::IsNullOrEmpty(fieldName) && Game::ObjectAlive(component))
    {
        cachedFieldInfo =
            Shared::PlatformSpecificFactory::get_ReflectionHelper()->GetField(component->GetType(), fieldName);
        // With a property name also set, the report is left to get_propertyInfo, which knows
        // whether both sides failed.
        if (!cachedFieldInfo && System::String::IsNullOrEmpty(propertyName))
            ReportUnknownMember();
    }
    return cachedFieldInfo;
}

void CsPropertyInfo::set_fieldInfo(System::Reflection::FieldInfo* value)
{
    // Keeps the cached field and its name in step, as the property setter does.
    cachedFieldInfo = value;
    fieldName = value ? value->get_Name() : nullptr;
}

// The field is asked first, then the property. With neither, the raise ends the call, so callers
// never receive null for an unresolved member.
System::String* CsPropertyInfo::get_PropertyName()
{
    if (System::Reflection::FieldInfo* field = get_fieldInfo())
        return field->get_Name();
    if (System::Reflection::PropertyInfo* property = get_propertyInfo())
        return property->get_Name();
    RaiseApplicationError("No Property");
}

void CsPropertyInfo::CreatePropertyInfo(PropertyTypeInfo createdPropertyType)
{
    // A record gets its type once; a second call logs and leaves type and curves unchanged.
    if (propertyType != PropertyTypeInfo::None)
    {
        Game::GameLogError("We are trying to CreatePropertyInfo, but it will be an overwrite!");
        return;
    }
    propertyType = createdPropertyType;
    if (!curves)
        curves = ScriptRuntime::New<Curves>();
    // One curve per channel, in the order ChannelsOf fills them: for a Quat curve 0 is x and curve
    // 3 is w. Other methods rely on curve index and channel index being the same.
    const int32_t count = ChannelCount(createdPropertyType);
    for (int32_t i = 0; i < count; ++i)
        curves->Add(reinterpret_cast<CsInternalCurve*>(
            OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<CsInternalCurve>())));
    // Runs over the whole list, so curves already in it before this call also receive a new, empty
    // animation curve.
    for (CsInternalCurve* curve : *curves)
        curve->set_OrrinAnimationCurve(ScriptRuntime::New<OrrinEngine::AnimationCurve>());
}

// Null means the member did not resolve or holds null. If both a field and a property resolve, the
// property is read last and its value wins.
System::Object* CsPropertyInfo::MemberValue()
{
    System::Object* value = nullptr;
    if (System::Reflection::FieldInfo* field = get_fieldInfo())
        value = field->GetValue(reinterpret_cast<System::Object*>(component));
    if (System::Reflection::PropertyInfo* property = get_propertyInfo())
        value = property->GetValue(reinterpret_cast<System::Object*>(component));
    return value;
}

// Writes to the field and the property if both resolve. The component is tested first, so a
// destroyed one is never handed to reflection.
void CsPropertyInfo::WriteMember(System::Object* value)
{
    if (!Game::ObjectAlive(component))
        return;
    if (System::Reflection::FieldInfo* field = get_fieldInfo())
        field->SetValue(reinterpret_cast<System::Object*>(component), value);
    if (System::Reflection::PropertyInfo* property = get_propertyInfo())
        property->SetValue(reinterpret_cast<System::Object*>(component), value);
}

// Reads one channel of the member as it is now, not from the curves: for a Vec3, index 1 gives y
// and index 3 raises. An unresolved member gives 0, and a type that cannot be keyed raises.
float CsPropertyInfo::GetValue(int32_t curveIndex)
{
    System::Object* value = MemberValue();
    if (!value)
        return 0.0f;
    float channels[4] = {};
    const PropertyTypeInfo type = GetMappedType(TypeOfValue(value));
    if (!ChannelsOf(value, type, channels))
        ScriptRuntime::RaiseByName(ScriptRuntime::GetCorlibImage(), "System", "NotImplementedException",
                                   "This should never happen");
    if (curveIndex < 0 || curveIndex >= ChannelCount(type))
        ScriptRuntime::RaiseIndexOutOfRangeException();
    return channels[curveIndex];
}

void CsPropertyInfo::AddKeyframe(float time, CurveAutoTangentModes tangentMode)
{
    // A member that resolves to nothing has no value to key.
    if (System::Object* value = MemberValue())
        AddKeyframe(value, time, tangentMode);
}

void CsPropertyInfo::AddKeyframe(System::Object* ourValue, float time, CurveAutoTangentModes tangentMode)
{
    if (propertyType == PropertyTypeInfo::None)
    {
        Game::GameLogError("Atempting to Add A Keyframe, before calling CreatePropertyInfo");
        return;
    }
    float channels[4] = {};
    // The boxed type has to match exactly, so a Float record refuses a boxed int. Testing this
    // before ChannelsOf keeps it from unboxing the wrong type.
    if (!ourValue || GetMappedType(TypeOfValue(ourValue)) != propertyType || !ChannelsOf(ourValue, propertyType, channels))
    {
        Game::GameLogError("Trying to Add a Keyframe of the wrong type");
        return;
    }
    // Null in place of a curve list means that all channels are keyed.
    KeyChannels(nullptr, channels, ChannelCount(propertyType), time, tangentMode);
}

void CsPropertyInfo::AddKeyframe(Curves* settingCurves, System::Object* ourValue, float time,
                                 CurveAutoTangentModes tangentMode)
{
    // No selected curves means nothing to key, so this returns before the checks that log errors.
    if (!settingCurves || settingCurves->get_Count() == 0)
        return;
    if (propertyType == PropertyTypeInfo::None)
    {
        Game::GameLogError("Atempting to Add A Keyframe, before calling CreatePropertyInfo");
        return;
    }
    float channels[4] = {};
    if (!ourValue || GetMappedType(TypeOfValue(ourValue)) != propertyType || !ChannelsOf(ourValue, propertyType, channels))
    {
        Game::GameLogError("Trying to Add a Keyframe of the wrong type");
        return;
    }
    // A scalar has a single curve, so the selection is dropped and that curve is keyed in any
    // case.
    KeyChannels(IsScalar(propertyType) ? nullptr : settingCurves, channels, ChannelCount(propertyType), time,
                tangentMode);
}

// Adds one key per channel, skipping curves outside settingCurves when it is given. AddKeyframe
// writes the member after each key, so a Vec3 is written three times, the first with x keyed and
// the others still on their old curves. The channels were copied beforehand, so these writes
// cannot disturb the values yet to be keyed.
void CsPropertyInfo::KeyChannels(Curves* settingCurves, const float* channels, int32_t count, float time,
                                 CurveAutoTangentModes tangentMode)
{
    tmpKeyframe.m_Time = time;
    for (int32_t i = 0; i < count && i < curves->get_Count(); ++i)
    {
        CsInternalCurve* curve = curves->get_Item(i);
        if (settingCurves && !settingCurves->Contains(curve))
            continue;
        tmpKeyframe.m_Value = channels[i];
        AddKeyframe(curve, tmpKeyframe, tangentMode);
    }
}

// Adds the key, shapes its tangents, then applies the curves at the key's time so the component
// shows the result at once. A tangent mode without a case leaves the key as the curve made it, and
// a Bool record ignores the mode.
void CsPropertyInfo::AddKeyframe(CsInternalCurve* curve, OrrinEngine::Keyframe keyframe,
                                 CurveAutoTangentModes tangentMode)
{
    Ref<CsInternalKeyframe> key(Ref<CsInternalCurve>(curve)->AddKeyframe(keyframe.m_Time, keyframe.m_Value));
    if (propertyType == PropertyTypeInfo::Bool)
    {
        // Flags step from key to key.
        key->RightTangentConstant();
        key->LeftTangentConstant();
    }
    else
        switch (tangentMode)
        {
        case CurveAutoTangentModes::Smooth:
            key->Smooth();
            break;
        case CurveAutoTangentModes::Flatten:
            key->Flatten();
            break;
        case CurveAutoTangentModes::RightLinear:
            key->RightTangentLinear();
            break;
        case CurveAutoTangentModes::LeftLinear:
            key->LeftTangentLinear();
            break;
        case CurveAutoTangentModes::BothLinear:
            key->LeftTangentLinear();
            key->RightTangentLinear();
            break;
        default:
            break;
        }
    SetValue(keyframe.m_Time);
}

// Reads a flag from a curve of floats. The keys must be in time order, since the loop stops at the
// first one later than time. The last key at or beyond 1 or 0 sets the flag, and a key strictly
// between them leaves it as it was.
bool CsPropertyInfo::FlagAt(float time)
{
    Ref<CsInternalCurve> curve(curves->get_Item(0));
    bool flag = false;
    for (CsInternalKeyframe* key : *curve->get_Keys())
    {
        if (key->time > time)
            break;
        if (key->value >= 1.0f)
            flag = true;
        else if (key->value <= 0.0f)
            flag = false;
    }
    const float value = curve->Evaluate(time);
    // Between 0 and 1 the last decisive key rules. With keys 0 at second 0 and 1 at second 2, a
    // curve value of 0.5 at second 1 gives false; at second 2 the value 1 gives true.
    return value >= 1.0f ? true : (value > 0.0f ? flag : false);
}

// Evaluates each channel's curve and boxes the result. For writing, the box has the member's own
// type, as reflection needs; otherwise Int, Long and Double come back as the plain float of the
// curve. A record without a type gives null.
System::Object* CsPropertyInfo::BuiltValue(float time, bool forWriting)
{
    const auto at = [&](int32_t i) { return Ref<CsInternalCurve>(curves->get_Item(i))->Evaluate(time); };
    switch (propertyType)
    {
    case PropertyTypeInfo::Int:
        // Truncates towards zero: 2.9 is written as 2 and -2.9 as -2.
        return forWriting ? ScriptRuntime::Box(int32_t(std::trunc(at(0)))) : ScriptRuntime::Box(at(0));
    case PropertyTypeInfo::Long:
        return forWriting ? ScriptRuntime::Box(int64_t(std::trunc(at(0)))) : ScriptRuntime::Box(at(0));
    case PropertyTypeInfo::Float:
        return ScriptRuntime::Box(at(0));
    case PropertyTypeInfo::Double:
        return forWriting ? ScriptRuntime::Box(double(at(0))) : ScriptRuntime::Box(at(0));
    case PropertyTypeInfo::Bool:
        tmpBool = FlagAt(time);
        return ScriptRuntime::Box(tmpBool);
    case PropertyTypeInfo::Vec2:
        tmpVector2 = Vector2(at(0), at(1));
        return ScriptRuntime::Box(tmpVector2);
    case PropertyTypeInfo::Vec3:
        tmpVector3 = Vector3(at(0), at(1), at(2));
        return ScriptRuntime::Box(tmpVector3);
    case PropertyTypeInfo::Vec4:
        tmpVector4 = Vector4(at(0), at(1), at(2), at(3));
        return ScriptRuntime::Box(tmpVector4);
    case PropertyTypeInfo::Quat:
    {
        // Four numbers on their own curves, written as they come: no normalising, no spherical blend.
        tmpQuat = Quaternion(at(0), at(1), at(2), at(3));
        return ScriptRuntime::Box(tmpQuat);
    }
    case PropertyTypeInfo::Colour:
        tmpColour = Color(at(0), at(1), at(2), at(3));
        return ScriptRuntime::Box(tmpColour);
    default:
        return nullptr;
    }
}

// Moves the record to a new time and writes the member if the keyed range is touched. The order
// matters: curve data is refreshed, current values are captured, previousTime is advanced, and the
// write comes last.
void CsPropertyInfo::SetValue(float time)
{
    if (!curves)
        return;
    if (!CurvesKnown())
        KnowCurves();
    const int32_t count = m_CurveCount;
    if (count == 0)
        return;
    if (propertyType == PropertyTypeInfo::None)
    {
        Game::GameLogError("Atempting to Set A Value, before calling CreatePropertyInfo");
        return;
    }
    const float first = m_FirstTime;
    const float last = m_LastTime;
    const bool usesCurrentValue = m_UsesCurrentValue;
    const float prev = previousTime;
    const float t = time;
    // With keys from 1 to 3: a step from 0.5 to 2 is inside, from 2 to 4 leaves the range, and
    // from 0.5 to 4 crosses it whole. A step from 4 to 5 touches nothing.
    const bool inside = first <= t && t <= last;
    const bool wasInside = first <= prev && prev <= last;
    const bool crossed = (prev < first && t > last) || (prev > last && t < first);
    const bool crossedBackwards = crossed && prev > t;
    // A curve flagged useCurrentValue takes its first key from the member as playback reaches that
    // key. This must come before the write below, which would replace the value to be captured.
    for (int32_t i = 0; usesCurrentValue && i < count; ++i)
    {
        Ref<CsInternalCurve> curve((*curves)[i]);
        const float firstKey = curve->get_FirstKeyframeTime();
        if (curve->useCurrentValue && prev < firstKey && firstKey <= t)
            BuildForCurrentValue(i);
    }
    // Advanced even when nothing is written, so the next call compares against the time really
    // reached.
    previousTime = t;
    // Leaving the range still writes once, so the member ends on the value for the new time and
    // not on the last one sampled inside. Jumping back over the whole range writes too, except
    // when a curve takes its start from the current value.
    if (!(crossed || inside || (wasInside && !inside)) || (crossedBackwards && usesCurrentValue))
        return;
    WriteBuiltValue(t);
}

// The summary holds while the list object, its version and the edit counter are unchanged. That
// counter is static, shared by all curves, so an edit elsewhere can also cause a refresh. curves
// must not be null.
bool CsPropertyInfo::CurvesKnown() const
{
    return m_KnownCurves == curves && m_KnownListVersion == curves->EnumerationVersion() &&
           m_KnownEdit == CsInternalCurve::GetEditVersion();
}

void CsPropertyInfo::KnowCurves()
{
    if (CurvesKnown())
        return;
    // The direct path uses the channel pointers refreshed below, so it has to be validated again.
    m_InPlaceReady = false;
    const int32_t count = curves->get_Count();
    // Starting values for the minimum and maximum: curves spanning 1 to 3 and 2 to 5 give 1 and 5.
    // As the maximum starts at 0, the last time is never negative.
    m_FirstTime = std::numeric_limits<float>::infinity();
    m_LastTime = 0.0f;
    m_UsesCurrentValue = false;
    OrrinEngine::AnimationCurve** channels[] = {&m_Channel0, &m_Channel1, &m_Channel2, &m_Channel3};
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<CsInternalCurve> curve((*curves)[i]);
        if (i < 4)
            *channels[i] = curve->animationCurve;
        m_FirstTime = std::min(m_FirstTime, curve->get_FirstKeyframeTime());
        m_LastTime = std::max(m_LastTime, curve->get_LastKeyframeTime());
        m_UsesCurrentValue = m_UsesCurrentValue || curve->useCurrentValue;
    }
    // Clears pointers left from a longer list; WriteBuiltValue treats null as a missing channel.
    for (int32_t i = count; i < 4; ++i)
        *channels[i] = nullptr;
    m_CurveCount = count;
    m_KnownCurves = curves;
    m_KnownListVersion = curves->EnumerationVersion();
    m_KnownEdit = CsInternalCurve::GetEditVersion();
}

// Chooses between a direct memory write and reflection. The full checks run once and set
// m_InPlaceReady; later calls compare only what could have changed.
void CsPropertyInfo::WriteBuiltValue(float time)
{
    // Ready is set only after the component proved alive, so the same component under the same
    // hierarchy version needs no further liveness test or class check.
    if (m_InPlaceReady && cachedFieldInfo == m_InPlaceField && propertyType == m_InPlaceType && !cachedPropertyInfo &&
        !propertyName && component == m_AliveComponent && m_AliveVersion == OrrinEngine::Transform::get_hierarchyVersion())
    {
        WriteInPlace(time);
        return;
    }
    m_InPlaceReady = false;
    // A field of exactly the record's type takes the value in place; anything else goes through reflection.
    System::Reflection::FieldInfo* field = cachedFieldInfo ? cachedFieldInfo : get_fieldInfo();
    if (field != m_InPlaceField || propertyType != m_InPlaceType)
    {
        m_InPlaceField = field;
        m_InPlaceType = propertyType;
        m_InPlaceClass = nullptr;
        // Bool is left out because its value comes from FlagAt, which walks the keys, and not from
        // one curve evaluation.
        m_InPlace = field && propertyType != PropertyTypeInfo::Bool && field->get_FieldType() == GetMappedType(propertyType);
    }
    // A property must go through its setter, so any resolved property sends the value through
    // reflection.
    if (!m_InPlace || cachedPropertyInfo || (propertyName && get_propertyInfo()))
    {
        System::Object* value = BuiltValue(time, true);
        WriteMember(value);
        return;
    }
    // Destroying a component changes a hierarchy, so its liveness holds while none changes.
    const int32_t version = OrrinEngine::Transform::get_hierarchyVersion();
    if (m_AliveComponent != component || m_AliveVersion != version)
    {
        m_AliveComponent = component;
        m_AliveVersion = version;
        m_Alive = Game::ObjectAlive(component);
    }
    if (!m_Alive)
        return;
    auto* target = reinterpret_cast<System::Object*>(component);
    const ScriptRuntime::FieldInfo* record = field->GetRecord();
    // The offset is valid only for an instance field in an object whose class contains it. A
    // static field or an unrelated class falls back to reflection; a class that passes is
    // remembered, so the test runs again only when the class changes.
    if (target->GetClass() != m_InPlaceClass)
    {
        if (record->IsStatic() || !ScriptRuntime::IsSubclassOf(target->GetClass(), record->parent))
        {
            WriteMember(BuiltValue(time, true));
            return;
        }
        m_InPlaceClass = target->GetClass();
    }
    const int32_t channels = ChannelCount(propertyType);
    // With fewer curves than channels, or a missing animation curve, nothing is written, so the
    // member never receives a partial value.
    if (m_CurveCount < channels)
        return;
    OrrinEngine::AnimationCurve* const engine[] = {m_Channel0, m_Channel1, m_Channel2, m_Channel3};
    for (int32_t i = 0; i < channels; ++i)
        if (!engine[i])
            return;
    m_InPlaceOffset = record->offset;
    // Only a pure field record may take the short route next time; one with a property name goes
    // through the checks on each call.
    m_InPlaceReady = cachedFieldInfo == field && !propertyName;
    WriteInPlace(time);
}

// Stores the value at the field's offset with no boxing and no reflection. It checks nothing
// itself: WriteBuiltValue must have confirmed a live component, the exact field type and an
// animation curve for each channel. There is no Bool case, because flags never take this route.
void CsPropertyInfo::WriteInPlace(float time)
{
    void* at = reinterpret_cast<char*>(component) + m_InPlaceOffset;
    OrrinEngine::AnimationCurve* const engine[] = {m_Channel0, m_Channel1, m_Channel2, m_Channel3};
    const auto channel = [&engine, time](int32_t i) { return engine[i]->Evaluate(time); };
    switch (propertyType)
    {
    // Truncated as in BuiltValue, so both routes store the same number.
    case PropertyTypeInfo::Int:
        *static_cast<int32_t*>(at) = int32_t(std::trunc(channel(0)));
        break;
    case PropertyTypeInfo::Long:
        *static_cast<int64_t*>(at) = int64_t(std::trunc(channel(0)));
        break;
    case PropertyTypeInfo::Double:
        *static_cast<double*>(at) = double(channel(0));
        break;
    case PropertyTypeInfo::Float:
        *static_cast<float*>(at) = channel(0);
        break;
    case PropertyTypeInfo::Vec2:
    {
        const float x = channel(0), y = channel(1);
        *static_cast<Vector2*>(at) = Vector2(x, y);
        break;
    }
    case PropertyTypeInfo::Vec3:
    {
        const float x = channel(0), y = channel(1), z = channel(2);
        *static_cast<Vector3*>(at) = Vector3(x, y, z);
        break;
    }
    case PropertyTypeInfo::Vec4:
    {
        const float x = channel(0), y = channel(1), z = channel(2), w = channel(3);
        *static_cast<Vector4*>(at) = Vector4(x, y, z, w);
        break;
    }
    case PropertyTypeInfo::Quat:
    {
        const float x = channel(0), y = channel(1), z = channel(2), w = channel(3);
        tmpQuat = Quaternion(x, y, z, w);
        *static_cast<Quaternion*>(at) = tmpQuat;
        break;
    }
    case PropertyTypeInfo::Colour:
    {
        const float r = channel(0), g = channel(1), b = channel(2), a = channel(3);
        *static_cast<Color*>(at) = Color(r, g, b, a);
        break;
    }
    default:
        break;
    }
}

void CsPropertyInfo::BuildForCurrentValue(int32_t curveIndex)
{
    Ref<CsInternalCurve> curve(curves->get_Item(curveIndex));
    // A curve without keys has no first key to take the value.
    if (curve->get_Keys()->get_Count() == 0 || !Game::ObjectAlive(component))
        return;
    // Curve and channel share an index, so curve 1 of a Vec3 takes the member's present y.
    curve->get_Keys()->get_Item(0)->set_Value(GetValue(curveIndex));
}

System::Object* CsPropertyInfo::GetValueForTime(float time)
{
    return BuiltValue(time, false);
}

// Lists the channels whose present value on the component differs from the curve, for instance
// after the object was moved by hand. The list is empty, never null, when nothing differs, the
// component is gone or no curve covers the time.
CsPropertyInfo::Modifications* CsPropertyInfo::GetModifiedCurvesAtTime(float runningTime)
{
    Ref<Modifications> modifications(ScriptRuntime::New<Modifications>());
    if (!Game::ObjectAlive(component) || !curves)
        return modifications.Get();
    // One curve covering the time is enough; all channels are then compared, even those whose own
    // keys lie elsewhere.
    bool covered = false;
    for (CsInternalCurve* curve : *curves)
        covered = covered || (curve->get_FirstKeyframeTime() <= runningTime && runningTime <= curve->get_LastKeyframeTime());
    if (!covered)
        return modifications.Get();
    System::Object* current = MemberValue();
    float channels[4] = {};
    if (!current || !ChannelsOf(current, propertyType, channels))
        return modifications.Get();
    // Records the component's value, not the curve's, so a modification carries what a new key
    // would need.
    const auto add = [&](int32_t i, float value) {
        modifications->Add(ScriptRuntime::New<Modification>(curves->get_Item(i), runningTime, value));
    };
    const float curveValue = Ref<CsInternalCurve>(curves->get_Item(0))->Evaluate(runningTime);
    switch (propertyType)
    {
    case PropertyTypeInfo::Int:
    case PropertyTypeInfo::Long:
        // Compared as a write would store it: a curve at 2.7 agrees with a member of 2.
        if (std::trunc(curveValue) != channels[0])
            add(0, channels[0]);
        break;
    case PropertyTypeInfo::Float:
    case PropertyTypeInfo::Double:
        if (!OrrinEngine::Mathf::Approximately(curveValue, channels[0]))
            add(0, channels[0]);
        break;
    case PropertyTypeInfo::Bool:
        if ((curveValue >= 1.0f) != (channels[0] >= 1.0f))
            add(0, channels[0]);
        break;
    default:
        // Channels are judged one by one, so a Vec3 moved only in y gives a single entry, for
        // curve 1.
        for (int32_t i = 0; i < ChannelCount(propertyType); ++i)
            if (!OrrinEngine::Mathf::Approximately(Ref<CsInternalCurve>(curves->get_Item(i))->Evaluate(runningTime),
                                                   channels[i]))
                add(i, channels[i]);
        break;
    }
    return modifications.Get();
}

// Passes visit the base field that matches propertyType, so saving and restoring share one switch.
// visit has to accept each of the field types, and a record without a type is skipped.
template <class Visit>
void CsPropertyInfo::ForBaseField(Visit visit)
{
    switch (propertyType)
    {
    case PropertyTypeInfo::Int:
        return visit(baseInt);
    case PropertyTypeInfo::Long:
        return visit(baseLong);
    case PropertyTypeInfo::Float:
        return visit(baseFloat);
    case PropertyTypeInfo::Double:
        return visit(baseDouble);
    case PropertyTypeInfo::Bool:
        return visit(baseBool);
    case PropertyTypeInfo::Vec2:
        return visit(baseVector2);
    case PropertyTypeInfo::Vec3:
        return visit(baseVector3);
    case PropertyTypeInfo::Vec4:
        return visit(baseVector4);
    case PropertyTypeInfo::Quat:
        return visit(baseQuat);
    case PropertyTypeInfo::Colour:
        return visit(baseColour);
    default:
        return;
    }
}

// Saves the member's present value for RestoreBaseState. The unboxed type follows from the chosen
// field, so the member must be of the record's type; an unresolved member leaves the earlier base
// value in place.
void CsPropertyInfo::StoreBaseState()
{
    if (System::Object* value = MemberValue())
        ForBaseField([&](auto& field) { field = ScriptRuntime::Unbox<std::remove_reference_t<decltype(field)>>(value); });
}

// Writes back whatever the base field holds, so StoreBaseState has to run first. WriteMember
// ignores the call when the component is no longer alive.
void CsPropertyInfo::RestoreBaseState()
{
    ForBaseField([&](auto& field) { WriteMember(ScriptRuntime::Box(field)); });
}

} // namespace RevuRizad
