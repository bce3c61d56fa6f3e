/*
 * Supplies a marker component and the lookup for it, which searches the camera's game object on
 * each call and treats a missing object as no layer.
 */
#include "Runtime/Camera/FlareLayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"

IMPLEMENT_OBJECT_CLASS(FlareLayer)

FlareLayer::FlareLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

FlareLayer::~FlareLayer() = default;

bool HasEnabledFlareLayer(Camera& camera)
{
    Orrin::GameObject* gameObject = camera.GetGameObjectPtr();
    FlareLayer* layer = gameObject != nullptr ? gameObject->QueryComponent<FlareLayer>() : nullptr;
    return layer != nullptr && layer->GetEnabled();
}
