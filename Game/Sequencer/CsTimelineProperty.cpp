/*
 * Plays recorded values back onto the components of one affected object. The list of records is
 * the shared state: the editing calls add to it and remove from it, and the timeline calls walk
 * it. Starting the timeline only ties records to components; each Process does that again and then
 * has every live record write its value for the sequence time. Searches by member name look at a
 * record's property name and field name alike. The walks pass over dead records, and without a
 * live affected object start and process do nothing.
 */
#include "Game/Sequencer/CsTimelineProperty.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsInternalCurve.h"
#include "Game/Sequencer/CsPropertyInfo.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <limits>

namespace RevuRizad
{

using ScriptRuntime::Ref;

namespace
{
// Null stands for three cases: no type name, no such component, or one that is no longer alive.
// Callers store the result as it is, so a record can end up with no component.
OrrinEngine::Component* ComponentOfType(OrrinEngine::Transform* affected, System::String* typeName)
{
    OrrinEngine::Component* found =
        System::String::IsNullOrEmpty(typeName) ? nullptr
                                                : Ref<OrrinEngine::Transform>(affected)->get_gameObject()->GetComponent(typeName);
    return Game::ObjectAlive(found) ? found : nullptr;
}

// A null name equals an unset one, so searching for null would match a record that fills only one
// of its two names. AddProperty therefore tests for an empty name before it asks.
bool NamesMember(CsPropertyInfo* record, System::String* name)
{
    return System::String::op_Equality(record->propertyName, name) || System::String::op_Equality(record->fieldName, name);
}
} // namespace

// The list is made on first use. Go through this getter, as the methods here do, because the field
// itself may still be null.
CsTimelineProperty::Properties* CsTimelineProperty::get_Properties()
{
    if (!propertyList)
        propertyList = ScriptRuntime::New<Properties>();
    return propertyList;
}

void CsTimelineProperty::FixComponentReference(CsPropertyInfo* record, OrrinEngine::Transform* affected)
{
    if (!Game::ObjectAlive(record->component))
        record->set_Component(ComponentOfType(affected, record->get_ComponentType()));
    // A live component can still sit on another object, for instance after the affected object was
    // exchanged. If the new object has no component of the type, the record is left with null
    // rather than go on driving the old object.
    if (Game::ObjectAlive(record->component) &&
        !OrrinEngine::Object::op_Equality(record->component->get_transform().Get(), affected))
        record->set_Component(ComponentOfType(affected, record->get_ComponentType()));
}

void CsTimelineProperty::TryToFixComponentReferences()
{
    OrrinEngine::Transform* affected = get_AffectedObject();
    if (!Game::ObjectAlive(affected))
        return;
    for (CsPropertyInfo* record : *get_Properties())
        if (Game::ObjectAlive(record))
            FixComponentReference(record, affected);
}

// The playback rate is ignored: what is written depends on the sequence time alone, which is why
// SkipTimelineTo can simply call this.
void CsTimelineProperty::Process(float sequencerTime, float)
{
    OrrinEngine::Transform* affected = get_AffectedObject();
    if (!Game::ObjectAlive(affected))
        return;
    for (CsPropertyInfo* record : *get_Properties())
        if (Game::ObjectAlive(record))
        {
            // Must come before SetValue, so that the value goes to the affected object's present
            // component and not to one bound earlier.
            FixComponentReference(record, affected);
            record->SetValue(sequencerTime);
        }
}

// The argument is not used; the affected object is read from the timeline. Only records without a
// live component are bound here, while FixComponentReference also moves those bound to another
// object.
void CsTimelineProperty::LateBindAffectedObjectInScene(OrrinEngine::Transform*)
{
    OrrinEngine::Transform* affected = get_AffectedObject();
    for (CsPropertyInfo* record : *get_Properties())
        if (Game::ObjectAlive(record) && !Game::ObjectAlive(record->component))
            record->set_Component(ComponentOfType(affected, record->get_ComponentType()));
}

void CsTimelineProperty::AddProperty(CsPropertyInfo* propertyInfo)
{
    Ref<CsPropertyInfo> record(propertyInfo);
    // Both checks run before the Add, so a rejected record leaves the list as it was. The
    // component counts too: the same member name on two different components is accepted.
    if (!System::String::IsNullOrEmpty(record->propertyName) && ContainsProperty(record->propertyName, record->component))
        RaiseApplicationError("Cannot Add a property that we already have");
    if (!System::String::IsNullOrEmpty(record->fieldName) && ContainsProperty(record->fieldName, record->component))
        RaiseApplicationError("Cannot Add a field that we already have");
    get_Properties()->Add(record.Get());
}

void CsTimelineProperty::RemoveProperty(CsPropertyInfo* propertyInfo)
{
    get_Properties()->Remove(propertyInfo);
}

void CsTimelineProperty::ClearProperties()
{
    get_Properties()->Clear();
}

bool CsTimelineProperty::HasPropertiesForComponent(OrrinEngine::Component* component)
{
    for (CsPropertyInfo* record : *get_Properties())
        if (Game::ObjectAlive(record) && OrrinEngine::Object::op_Equality(record->component, component))
            return true;
    return false;
}

bool CsTimelineProperty::ContainsProperty(System::String* propertyName, OrrinEngine::Component* component)
{
    for (CsPropertyInfo* record : *get_Properties())
        if (Game::ObjectAlive(record) && OrrinEngine::Object::op_Equality(record->component, component) &&
            NamesMember(record, propertyName))
            return true;
    return false;
}

// Compares type names in their serializable form, the form get_ComponentType is matched against,
// so a record can be found even while its component is unbound. The first match in list order
// wins.
CsPropertyInfo* CsTimelineProperty::GetProperty(System::String* propertyName, OrrinEngine::Component* component)
{
    System::String* type = CsRuntimeUtility::ConvertToSerializableName(
        Ref<OrrinEngine::Component>(component)->GetType()->get_FullName());
    for (CsPropertyInfo* record : *get_Properties())
        if (Game::ObjectAlive(record) && System::String::op_Equality(record->get_ComponentType(), type) &&
            NamesMember(record, propertyName))
            return record;
    return nullptr;
}

void CsTimelineProperty::OnDrawGizmos()
{
    if (!get_ShouldRenderGizmos())
        return;
    OrrinEngine::Transform* affected = get_AffectedObject();
    for (CsPropertyInfo* record : *get_Properties())
    {
        // The type must be Transform exactly, since the two member names tested below could also
        // occur on other components.
        if (!Game::ObjectAlive(record) || !Game::ObjectAlive(record->component) ||
            record->component->GetType() != ScriptRuntime::TypeObjectOf<OrrinEngine::Transform>())
            continue;
        const std::string name = CsText(record->get_PropertyName());
        if (name != "localPosition" && name != "position")
            continue;
        // These start values make a record without curves fall out below: the range becomes minus
        // infinity, and so does the step.
        float first = std::numeric_limits<float>::infinity(), last = 0.0f;
        for (CsInternalCurve* curve : *record->curves)
        {
            first = std::min(first, curve->get_FirstKeyframeTime());
            last = std::max(last, curve->get_LastKeyframeTime());
        }
        // The path is drawn in about 40 pieces: keys from 1 to 5 give a step of 0.1. Written as a
        // negation, the test also drops a NaN step, and a step of zero would keep the loop from
        // ending.
        const float step = (last - first) / 40.0f;
        if (!(step > 0.0f))
            continue;
        OrrinEngine::Transform* parent = affected ? affected->get_parent() : nullptr;
        for (float t = first; t < last;)
        {
            OrrinEngine::Vector3 a = ScriptRuntime::Unbox<OrrinEngine::Vector3>(record->GetValueForTime(t));
            t += step;
            OrrinEngine::Vector3 b = ScriptRuntime::Unbox<OrrinEngine::Vector3>(record->GetValueForTime(t));
            // Local positions are relative to the parent and have to be brought into world space
            // for drawing; without a parent they already are world positions.
            if (name == "localPosition" && Game::ObjectAlive(parent))
            {
                a = parent->TransformPoint(a);
                b = parent->TransformPoint(b);
            }
            OrrinEngine::Gizmos::DrawLine(a, b);
        }
    }
}

} // namespace RevuRizad

SCRIPT_DEFINE_CLASS(RevuRizad::CsTimelineProperty, RevuRizad::CsTimelineBase, "RevuRizad", "CsTimelineProperty",
                    Game::GetScriptImage)
{
    using Self = RevuRizad::CsTimelineProperty;
    SCRIPT_FIELD(propertyList);
    // StartTimeline and SkipTimelineTo are inline in the header and lead to
    // TryToFixComponentReferences and Process.
    builder.Override<&Self::StartTimeline>("StartTimeline");
    builder.Override<&Self::SkipTimelineTo>("SkipTimelineTo");
    builder.Override<&Self::Process>("Process");
    builder.Override<&Self::LateBindAffectedObjectInScene>("LateBindAffectedObjectInScene");
    SCRIPT_METHOD(get_Properties);
    SCRIPT_METHOD(AddProperty);
    SCRIPT_METHOD(RemoveProperty);
    SCRIPT_METHOD(ClearProperties);
    SCRIPT_METHOD(HasPropertiesForComponent);
    SCRIPT_METHOD(ContainsProperty);
    SCRIPT_METHOD(GetProperty);
    SCRIPT_METHOD(TryToFixComponentReferences);
}
