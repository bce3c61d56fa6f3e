/*
 * Joins and leaves the GUI layer passes by queueing its instance ID with the registry, and takes
 * its depth from its transform.
 */
#include "Runtime/GUI/GUIElement.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GUI/GUIElementRegistry.h"

IMPLEMENT_ABSTRACT_OBJECT_CLASS(GUIElement)

GUIElement::GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUIElement::~GUIElement() = default;

void GUIElement::AddToManager()
{
    GUIElementRegistry::QueueChange(true, GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    GUIElementRegistry::QueueChange(false, GetInstanceID());
}

// An element without a game object or transform sits at depth 0.
float GUIElement::GetDepth() const
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}
