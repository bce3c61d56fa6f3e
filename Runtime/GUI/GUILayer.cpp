#include "Runtime/GUI/GUILayer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/Math/Vector3.h"

IMPLEMENT_OBJECT_CLASS(GUILayer)

namespace
{
// Elements on this layer ("Ignore Raycast") are drawn but never hit.
constexpr uint32_t kGUIUnhittableLayer = 2;

bool GUILayerBitSet(uint32_t mask, const GUIElement& element)
{
    Orrin::GameObject* gameObject = element.GetGameObjectPtr();
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
    return layer < 32 && (mask & (1u << layer)) != 0;
}

GUIElement* ResolveGUIElement(int32_t instanceID)
{
    return PPtr<GUIElement>::FromInstanceID(instanceID).Get();
}
} // namespace

GUILayer::GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUILayer::~GUILayer() = default;

void GUILayer::InitializeClass()
{
    GUIElementRegistry::Create();
}

void GUILayer::CleanupClass()
{
    GUIElementRegistry::Destroy();
}

Camera* GUILayer::GetCamera() const
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID))
                                 : nullptr;
}

void GUILayer::Render()
{
    GUIElementRegistry::ApplyPendingChanges();
    const KeySet& ids = GUIElementRegistry::GetElements();
    if (ids.empty())
        return;
    // A layer without a camera has no rectangle or mask to draw with.
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    std::vector<GUIElement*> elements;
    elements.reserve(ids.size());
    for (int32_t id : ids)
        if (GUIElement* element = ResolveGUIElement(id))
            elements.push_back(element);
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return a->GetDepth() < b->GetDepth(); });
    const uint32_t mask = camera->GetCullingMask();
    const Rectf pixelRect = camera->GetPixelRect(true);
    for (GUIElement* element : elements)
        if (GUILayerBitSet(mask, *element))
            element->Draw(pixelRect);
}

GUIElement* GUILayer::HitTest(float x, float y)
{
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(x, y, camera->GetNear()));
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf pixelRect = camera->GetPixelRect(true);
    const Rectf window = GetCameraWindowRect();
    const float px = viewport.x * window.width;
    const float py = viewport.y * window.height;
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kGUIUnhittableLayer);

    GUIElement* best = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    for (int32_t id : GUIElementRegistry::GetElements())
    {
        GUIElement* element = ResolveGUIElement(id);
        if (element == nullptr || !GUILayerBitSet(mask, *element))
            continue;
        const Rectf r = element->GetScreenRect(pixelRect);
        if (!(r.x <= px && px < r.x + r.width && r.y <= py && py < r.y + r.height))
            continue;
        const float depth = element->GetDepth();
        if (depth > bestDepth)
        {
            bestDepth = depth;
            best = element;
        }
    }
    return best;
}

void RenderCameraGUILayer(Camera& camera)
{
    Orrin::GameObject* gameObject = camera.GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    for (const Orrin::ComponentPair& pair : gameObject->GetComponentList())
    {
        Orrin::Component* component = pair.component.Get();
        if (component != nullptr && component->IsDerivedFrom(GUILayer::kClassID) &&
            static_cast<GUILayer*>(component)->GetEnabled())
        {
            static_cast<GUILayer*>(component)->Render();
            return;
        }
    }
}
