#pragma once

#include "Game/Sequencer/CsTimelineBase.h"

namespace System
{
class String;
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

// Animates fields and properties of the affected object's components: each record keeps to the component of its
// type on the affected object and writes its curves' values for the sequence time at every update.

namespace RevuRizad
{

class CsPropertyInfo;

class CsTimelineProperty : public CsTimelineBase
{
    SCRIPT_CLASS(CsTimelineProperty)
public:
    using Properties = System::Collections::Generic::List<CsPropertyInfo*>;
    CsTimelineProperty() {}

    void StartTimeline() { TryToFixComponentReferences(); }
    void SkipTimelineTo(float time) { Process(time, 1.0f); }
    void Process(float sequencerTime, float playbackRate);
    void LateBindAffectedObjectInScene(OrrinEngine::Transform* newAffectedObject);

    Properties* get_Properties();
    // Raises for a second record of the same member of the same component.
    void AddProperty(CsPropertyInfo* propertyInfo);
    void RemoveProperty(CsPropertyInfo* propertyInfo);
    void ClearProperties();
    bool HasPropertiesForComponent(OrrinEngine::Component* component);
    bool ContainsProperty(System::String* propertyName, OrrinEngine::Component* component);
    // Matches by the component's type, not the component itself.
    CsPropertyInfo* GetProperty(System::String* propertyName, OrrinEngine::Component* component);
    // Points each record at the affected object's component of its type.
    void TryToFixComponentReferences();
    void OnDrawGizmos();

    Properties* propertyList = nullptr;

private:
    void FixComponentReference(CsPropertyInfo* record, OrrinEngine::Transform* affected);
};

}
