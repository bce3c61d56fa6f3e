/*
 * Registers two enums, the modification record and the property record with the script image, so
 * that scripts can reach them by name. The enum tables expand the same entry lists that declare
 * the C++ enums, so a name or number changed in the header changes on both sides together. The
 * property record registers its fields first and its methods after them. The fields' flags split
 * it into stored state, such as names, curves and snapshot, and working state that has to be
 * rebuilt once a record is loaded.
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

// A sequencer property as the script runtime sees it, with its enums.

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, CurveAutoTangentModes, "", "CurveAutoTangentModes", Game::GetScriptImage,
                         GRUM_ENUM_CurveAutoTangentModes)
SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, PropertyTypeInfo, "RevuRizad", "PropertyTypeInfo", Game::GetScriptImage,
                         GRUM_ENUM_PropertyTypeInfo)

SCRIPT_DEFINE_CLASS(RevuRizad::Modification, System::Object, "RevuRizad", "Modification", Game::GetScriptImage)
{
    SCRIPT_FIELD(curve);
    SCRIPT_FIELD(newTime);
    SCRIPT_FIELD(newValue);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPropertyInfo, OrrinEngine::ScriptableObject, "RevuRizad", "CsPropertyInfo",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::CsPropertyInfo;
    // Public in C++ but private to scripts, which read it through get_PropertyType. Each private
    // field here either carries SerializeField, to be stored despite being private, or is flagged
    // as not serialized; a new one needs the same choice.
    SCRIPT_FIELD(propertyType, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(component, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(componentType, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // The two names are the stored link to the member. The reflection handles below are not
    // stored, so after loading they have to be found again from these.
    SCRIPT_FIELD(propertyName);
    SCRIPT_FIELD(fieldName);
    SCRIPT_FIELD(cachedPropertyInfo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(cachedFieldInfo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(curves);
    // These four references sit beside the list and, unlike m_Channel0 to m_Channel3, are not
    // flagged as unserialized, so they belong to the stored layout.
    SCRIPT_FIELD(curves0);
    SCRIPT_FIELD(curves1);
    SCRIPT_FIELD(curves2);
    SCRIPT_FIELD(curves3);
    SCRIPT_FIELD(tmpBool, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tmpKeyframe, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tmpVector2, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tmpVector3, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tmpVector4, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tmpQuat, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(tmpColour, kFieldPrivate | kFieldNotSerialized);
    // One snapshot field for each property type from Int to Colour. A record uses only the one
    // matching its type: a Vec3 record keeps its base state in baseVector3 and the other nine stay
    // unused. Being stored, the snapshot outlives a save and load.
    SCRIPT_FIELD(baseInt, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseLong, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseFloat, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseDouble, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseBool, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseVector2, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseVector3, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseVector4, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseQuat, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(baseColour, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // Lets SetValue notice a jump over the keyed range: with keys from 2 to 5, a step from 1 to 6
    // still writes the member once. It starts at -1.
    SCRIPT_FIELD(previousTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(InternalName, kFieldPrivate | kFieldNotSerialized);
    // From here to m_Channel3 the fields are caches for the update path. None may be stored, since
    // offsets, classes and versions hold only for the running session.
    SCRIPT_FIELD(m_InPlaceField, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InPlaceType, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InPlace, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InPlaceClass, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_KnownCurves, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_KnownListVersion, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_KnownEdit, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FirstTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LastTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_UsesCurrentValue, kFieldPrivate | kFieldNotSerialized);
    // A liveness answer counts only for the component and version it was taken with, so these
    // three belong together.
    SCRIPT_FIELD(m_AliveComponent, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AliveVersion, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Alive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InPlaceReady, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_InPlaceOffset, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurveCount, kFieldPrivate | kFieldNotSerialized);
    // Four are enough for the widest types: Vec4, Quat and Colour take one curve per number, and a
    // quaternion is keyed as four.
    SCRIPT_FIELD(m_Channel0, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Channel1, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Channel2, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Channel3, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_PropertyType);
    SCRIPT_METHOD(get_Component);
    SCRIPT_METHOD(set_Component);
    SCRIPT_METHOD(get_ComponentType);
    SCRIPT_METHOD(set_ComponentType);
    SCRIPT_METHOD(get_propertyInfo);
    SCRIPT_METHOD(set_propertyInfo);
    SCRIPT_METHOD(get_fieldInfo);
    SCRIPT_METHOD(set_fieldInfo);
    SCRIPT_METHOD(get_PropertyName);
    // The setter has an empty body, so an assignment from a script is accepted and changes
    // nothing; the name still comes from the field or property.
    SCRIPT_METHOD(set_PropertyName);
    SCRIPT_METHOD(get_InternalName);
    SCRIPT_METHOD(set_InternalName);
    SCRIPT_METHOD(CreatePropertyInfo);
    // The name is overloaded, so the cast has to spell out the full signature to pick one
    // function. Scripts then see the overloads under one name, told apart by their parameters.
    builder.Method<static_cast<void (Self::*)(float, RevuRizad::CurveAutoTangentModes)>(&Self::AddKeyframe)>("AddKeyframe");
    builder.Method<static_cast<void (Self::*)(System::Object*, float, RevuRizad::CurveAutoTangentModes)>(&Self::AddKeyframe)>(
        "AddKeyframe");
    builder.Method<static_cast<void (Self::*)(Self::Curves*, System::Object*, float, RevuRizad::CurveAutoTangentModes)>(
        &Self::AddKeyframe)>("AddKeyframe");
    SCRIPT_METHOD(SetValue);
    SCRIPT_METHOD(GetValueForTime);
    SCRIPT_METHOD(GetModifiedCurvesAtTime);
    SCRIPT_METHOD(StoreBaseState);
    SCRIPT_METHOD(RestoreBaseState);
    SCRIPT_METHOD(BuildForCurrentValue);
    SCRIPT_METHOD(GetValue);
    // Static, hence a plain function pointer in the cast rather than a member pointer. It picks
    // the overload from a runtime type to the enum, not the reverse one.
    builder.Method<static_cast<RevuRizad::PropertyTypeInfo (*)(System::Type*)>(&Self::GetMappedType)>(
        "GetMappedType");
}
