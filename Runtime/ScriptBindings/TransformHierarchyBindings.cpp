#include "Runtime/ScriptBindings/BindingRegistration.h"

#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

namespace
{
// A child whose re-parenting the engine refuses (its parent is being activated or deactivated) stays in the
// list; it is stepped over, so the loop always ends, and the remaining children still leave.
void Transform_DetachChildren(ScriptingObjectPtr self)
{
    Transform& transform = *ScriptingObjectToNativeOrThrow<Transform>(self);
    int index = 0;
    while (index < transform.GetChildrenCount())
    {
        Transform* child = transform.GetChild(index);
        if (child == nullptr || !child->SetParent(nullptr, Transform::kWorldPositionStays) ||
            child->GetParent() == &transform)
            ++index;
    }
}
} // namespace

void RegisterTransformHierarchyBindings()
{
    REGISTER_BINDING("Transform", "DetachChildren", Transform_DetachChildren);
}
