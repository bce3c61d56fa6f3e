/*
 * Finds the box that encloses a game object, in the object's own space or in the world. Both entry
 * points try the shown renderer first and return at once when there is one; only then do they look
 * at the components' assets. A renderer's box comes from its cached transform data, which the
 * local query brings up to date itself, while a mesh or sprite box is already in object space and
 * is moved only for the world answer.
 */
#include "Runtime/Renderer/RendererBounds.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"

namespace
{
constexpr int kSpriteRendererClassID = 212;

// The shown switch decides, not the enabled flag: a disabled renderer still sizes its object.
Renderer* ShownRenderer(Orrin::GameObject& go)
{
    // Only the one renderer this lookup returns is considered: if it is not shown, the object
    // counts as having none, whatever other renderers it has.
    auto* renderer = static_cast<Renderer*>(go.FindComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr || !go.IsActiveInHierarchy() || !renderer->GetRenderable())
        return nullptr;
    return renderer;
}

void RefreshTransformInfo(Renderer& renderer)
{
    if (!renderer.IsTransformOrBoundsDirty())
        return;
    renderer.UpdateTransformInfo();
    renderer.ClearTransformAndBoundsDirty();
}

Mesh* FilterMesh(Orrin::GameObject& go)
{
    auto* filter = static_cast<MeshFilter*>(go.FindComponentDerivedFrom(MeshFilter::kClassID));
    return filter != nullptr ? filter->GetSharedMesh() : nullptr;
}

Sprite* RendererSprite(Orrin::GameObject& go)
{
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Orrin::Component* component = go.GetComponentAtIndex(i);
        // Compares the class exactly, unlike the lookups above, so a class derived from it is
        // passed over.
        if (component != nullptr && component->GetClassID() == kSpriteRendererClassID)
            return static_cast<SpriteRenderer*>(component)->GetSprite();
    }
    return nullptr;
}
} // namespace

bool CalculateLocalAABBFromRendererOrMesh(Orrin::GameObject& go, AABB& out)
{
    if (Renderer* renderer = ShownRenderer(go))
    {
        RefreshTransformInfo(*renderer);
        const TransformInfo& info = renderer->GetTransformInfo();
        // The renderer's box may be relative to something other than this transform, as a skinned
        // renderer's is to its root bone, so it goes out to the world and back into the object's
        // space.
        const Matrix4x4f m = go.GetTransformComponent()->GetWorldToLocalMatrix() * info.worldMatrix;
        TransformBox(info.localAABB, m, out);
        return true;
    }
    if (Mesh* mesh = FilterMesh(go))
    {
        out = mesh->GetBounds();
        return true;
    }
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return false;
}

bool CalculateWorldAABBFromRendererOrMesh(Orrin::GameObject& go, AABB& out)
{
    if (Renderer* renderer = ShownRenderer(go))
    {
        out = renderer->GetWorldAABB();
        return true;
    }
    AABB local;
    bool found = false;
    if (Mesh* mesh = FilterMesh(go))
    {
        local = mesh->GetBounds();
        found = true;
    }
    else if (Sprite* sprite = RendererSprite(go))
    {
        local = sprite->GetBounds();
        found = true;
    }
    if (!found)
    {
        out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return false;
    }
    TransformBox(local, go.GetTransformComponent()->GetLocalToWorldMatrix(), out);
    return true;
}
