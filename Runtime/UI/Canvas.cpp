/*
 * Links canvases into a tree, gathers the renderers below each one into an element list and turns
 * that list into batches. Transform and hierarchy messages keep the parent links current and set
 * dirty flags; the heavy work waits for SyncBatches, which collects elements if the hierarchy flag
 * is set and then rebuilds the batches if they are marked changed. A root canvas or one that
 * overrides sorting is registered with the canvas manager, while the others sit in their parent's
 * nested list. Render mode, scale factor and reference pixels are read from the root by climbing
 * the parent links.
 */
#include "Runtime/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentLookups.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace UI
{
IMPLEMENT_OBJECT_CLASS(Canvas)

namespace
{
// Null for a component without a game object, so callers test the result before using it.
Transform* TransformOf(const Orrin::Component& component)
{
    Orrin::GameObject* go = component.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformComponent() : nullptr;
}

int SortingLayerIndex(uint32_t id)
{
    const TagManager* tags = GetTagManagerPtr();
    return tags != nullptr ? tags->SortingLayerIndexForID(id) : 0;
}

// Returns the cached material or creates it. When the shader is not found, nothing is cached, so a
// later call tries again.
Orrin::Material* DefaultMaterial(PPtr<Orrin::Material>& cache, const char* shaderName, const char* materialName)
{
    if (Orrin::Material* material = cache.Get())
        return material;
    Shader* shader = FindShader(GetScriptMapper(), shaderName);
    if (shader == nullptr)
        return nullptr;
    Orrin::Material* material = Orrin::Material::CreateMaterial(*shader, kHideAndDontSave);
    material->SetName(materialName);
    cache = material;
    return material;
}

PPtr<Orrin::Material> s_DefaultCanvasMaterial;
PPtr<Orrin::Material> s_DefaultCanvasTextMaterial;
} // namespace

// Both matrices stay zero until CacheWorldToLocal and GetOverlayProjection fill them.
Canvas::Canvas(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_OverlayProjection.SetZero();
    m_WorldToLocal.SetZero();
}

// RemoveFromManager makes the same two calls, so both must accept a table and a list that are
// already empty.
Canvas::~Canvas()
{
    ClearBatchTable(m_Batches);
    m_ElementList.Release(*this);
}

void Canvas::InitializeClass()
{
    if (kOnTransformChanged.index >= 0)
    {
        AddMessageCallback(kClassID, kOnTransformChanged,
                           &MessageHandlerWithPayload<Canvas, &Canvas::OnTransformChangedMessage>,
                           kMessageParameterInt);
        AddMessageCallback(kClassID, kOnCanvasHierarchyChanged,
                           &MessageHandlerNoPayload<Canvas, &Canvas::OnCanvasHierarchyChanged>, 0);
    }
    CreateCanvasManager();
}

// Only the references to the two materials are dropped here; the next request for one would go
// through DefaultMaterial's creation path again.
void Canvas::CleanupClass()
{
    DestroyCanvasManager();
    s_DefaultCanvasMaterial = PPtr<Orrin::Material>();
    s_DefaultCanvasTextMaterial = PPtr<Orrin::Material>();
}

// The order of the calls is the order of the data. The scale factor and the reference pixels are
// not transferred, so a newly loaded canvas starts with their defaults, 1 and 100.
template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera");
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    // The four flags before this take less than a full aligned block, so the stream is padded
    // before the layer id.
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID");
    transfer.Transfer(m_SortingOrder, "m_SortingOrder");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Canvas)

void Canvas::OnTransformChangedMessage(MessagePayload& payload)
{
    OnTransformChanged(payload.intValue);
}

// A canvas outside the manager keeps no parent link, so there is nothing to refresh; AddToManager
// sends this message again once it joins.
void Canvas::OnCanvasHierarchyChanged()
{
    if (IsAddedToManager())
        UpdateParentCanvas();
}

void Canvas::BroadcastToHierarchy(const EngineMessage& message)
{
    if (Transform* transform = TransformOf(*this))
    {
        MessagePayload payload;
        transform->BroadcastMessageToHierarchy(message, payload);
    }
}

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_BatchesDirty = true;
    m_HierarchyDirty = true;
    if (IsAddedToManager() && mode == 0)
    {
        UpdateCanvasRectTransform(true);
        BroadcastToHierarchy(kOnRectTransformDimensionsChange);
    }
    // Stores the layer's position rather than its id, because CompareNestedCanvases orders by it
    // and should not ask the tag manager during a sort.
    if ((mode & (0x1 | 0x4 | 0x8)) != 0)
        m_CachedSortingLayerValue = int16_t(SortingLayerIndex(m_SortingLayerID));
}

// Settles what the plain setters leave open. SetOverrideSorting changes only the flag, so the move
// between the parent's nested list and the manager happens here; RemoveFromManager and
// UpdateParentCanvas later trust the flag to tell them which of the two holds this canvas.
void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    // Keeps the divisor in UpdateCanvasRectTransform above zero.
    m_ScaleFactor = std::max(m_ScaleFactor, 0.001f);
    if (Canvas* parent = m_ParentCanvas)
    {
        auto& list = parent->m_NestedCanvases;
        auto at = std::find(list.begin(), list.end(), this);
        CanvasManager* manager = GetCanvasManager();
        if (at != list.end() && m_OverrideSorting)
        {
            list.erase(at);
            parent->m_HierarchyDirty = true;
            if (manager != nullptr)
                manager->AddCanvas(this);
        }
        else if (at == list.end() && !m_OverrideSorting)
        {
            list.push_back(this);
            parent->m_HierarchyDirty = true;
            if (manager != nullptr)
                manager->RemoveCanvas(this);
        }
    }
    // The sorting order may have changed as well, and its setter does not tell the manager.
    if (GetRenderMode() == kScreenSpaceOverlay)
        if (CanvasManager* manager = GetCanvasManager())
            manager->SortCanvases();
}

// The canvas joins as a root first. The broadcast then leads it and the canvases below it to
// UpdateParentCanvas, which takes it out of the manager again if it turns out to be nested. The
// parent can only be marked dirty afterwards, since the link is not known earlier.
void Canvas::AddToManager()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(this);
    BroadcastToHierarchy(kOnCanvasHierarchyChanged);
    CacheWorldToLocal();
    m_BatchesDirty = m_HierarchyDirty = true;
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->m_BatchesDirty = m_ParentCanvas->m_HierarchyDirty = true;
}

void Canvas::RemoveFromManager()
{
    // Same test as in UpdateParentCanvas: it tells whether the manager or the parent's list holds
    // this canvas.
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveCanvas(this);
    }
    else
    {
        auto& list = m_ParentCanvas->m_NestedCanvases;
        if (auto at = std::find(list.begin(), list.end(), this); at != list.end())
            list.erase(at);
        m_ParentCanvas->m_HierarchyDirty = true;
    }
    BroadcastToHierarchy(kOnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    ClearBatchTable(m_Batches);
    m_ElementList.Release(*this);
}

Camera* Canvas::GetCamera() const
{
    return m_Camera.Get();
}

void Canvas::SetCamera(Camera* camera)
{
    m_Camera = camera;
}

Canvas* Canvas::GetRootCanvas()
{
    Canvas* c = this;
    while (c->m_ParentCanvas != nullptr)
        c = c->m_ParentCanvas;
    return c;
}

// Climbs past canvases that override sorting too, so a canvas set to world space (2) under an
// overlay root (0) reports 0.
int Canvas::GetRenderMode() const
{
    const Canvas* root = this;
    while (root->m_ParentCanvas != nullptr)
        root = root->m_ParentCanvas;
    if (root->m_RenderMode == kScreenSpaceCamera && root->GetCamera() == nullptr)
        return kScreenSpaceOverlay;
    return root->m_RenderMode;
}

Camera* Canvas::GetWorldCamera()
{
    return GetRootCanvas()->GetCamera();
}

// The nearest canvas that overrides the setting decides, starting with this one; without such a
// canvas the root does.
bool Canvas::GetPixelPerfect() const
{
    const Canvas* c = this;
    while (c->m_ParentCanvas != nullptr && !c->m_OverridePixelPerfect)
        c = c->m_ParentCanvas;
    return c->m_PixelPerfect;
}

float Canvas::GetScaleFactor() const
{
    const Canvas* c = this;
    while (c->m_ParentCanvas != nullptr)
        c = c->m_ParentCanvas;
    return c->m_ScaleFactor;
}

// Forwarded up to the root, whose factor is the one GetScaleFactor reads. An unchanged value ends
// the call early, so no resize or broadcast follows.
void Canvas::SetScaleFactor(float value)
{
    if (m_ParentCanvas != nullptr)
    {
        m_ParentCanvas->SetScaleFactor(value);
        return;
    }
    // Tested before the clamp because std::max would hand a NaN through: its comparison with
    // 0.0001 is false.
    if (std::isnan(value))
        return;
    // Zero and negative values become 0.0001, which keeps the later division of the screen size
    // finite.
    value = std::max(value, 0.0001f);
    if (value == m_ScaleFactor)
        return;
    m_ScaleFactor = value;
    UpdateCanvasRectTransform(true);
    BroadcastToHierarchy(kOnRectTransformDimensionsChange);
}

float Canvas::GetReferencePixelsPerUnit() const
{
    const Canvas* c = this;
    while (c->m_ParentCanvas != nullptr)
        c = c->m_ParentCanvas;
    return c->m_ReferencePixelsPerUnit;
}

// Goes to the root like the scale factor. The canvas rect does not depend on this value, so it is
// not resized; the hierarchy only gets the dimensions message.
void Canvas::SetReferencePixelsPerUnit(float value)
{
    if (m_ParentCanvas != nullptr)
    {
        m_ParentCanvas->SetReferencePixelsPerUnit(value);
        return;
    }
    value = std::max(value, 0.0001f);
    if (value == m_ReferencePixelsPerUnit)
        return;
    m_ReferencePixelsPerUnit = value;
    BroadcastToHierarchy(kOnRectTransformDimensionsChange);
}

// Walks from child to parent. With group alphas 0.5 and 0.8 and an incoming 0.5 the result is 0.2.
// If the nearer group, 0.5, ignores its parents, the result is 0.5, and both the outer group and
// the incoming alpha are left out.
float Canvas::ApplyGroupAlpha(Transform* start, Transform* stop, float alpha)
{
    float product = 1;
    for (Transform* t = start; t != nullptr && t != stop; t = t->GetParent())
    {
        Orrin::GameObject* go = t->GetGameObjectPtr();
        auto* group = go != nullptr ? static_cast<CanvasGroup*>(go->FindComponentOfExactClass(CanvasGroup::kClassID))
                                    : nullptr;
        // A disabled group is skipped entirely, including its request to ignore parents.
        if (group == nullptr || !group->GetEnabled())
            continue;
        product *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
            return product;
    }
    return product * alpha;
}

// Each canvas multiplies only the groups from its own transform up to its parent canvas, whose
// object is excluded because the recursive call starts there. No group is therefore counted twice.
float Canvas::GetInheritedAlpha()
{
    if (m_ParentCanvas == nullptr)
        return ApplyGroupAlpha(TransformOf(*this), nullptr, 1.0f);
    return ApplyGroupAlpha(TransformOf(*this), TransformOf(*m_ParentCanvas), m_ParentCanvas->GetInheritedAlpha());
}

// Finds the nearest canvas above that is in the manager and moves this one to the list that
// matches. Nothing is touched when the parent stays the same, so repeated hierarchy messages cost
// only the search.
void Canvas::UpdateParentCanvas()
{
    Canvas* found = nullptr;
    Transform* own = TransformOf(*this);
    for (Transform* t = own != nullptr ? own->GetParent() : nullptr; t != nullptr && found == nullptr;)
    {
        Orrin::GameObject* go = t->GetGameObjectPtr();
        Canvas* candidate = go != nullptr ? static_cast<Canvas*>(FindComponentInParents(*go, kClassID)) : nullptr;
        if (candidate == nullptr)
            break;
        if (candidate->IsAddedToManager())
            found = candidate;
        else
        {
            // This canvas is not in the manager and cannot be a parent, so the search resumes
            // above its object.
            Transform* at = TransformOf(*candidate);
            t = at != nullptr ? at->GetParent() : nullptr;
        }
    }
    if (found == m_ParentCanvas)
        return;
    // Bounds include those of nested canvases, so both the old chain and the new one go stale. The
    // old chain must be marked before the link is replaced.
    if (m_ParentCanvas != nullptr)
    {
        m_BoundsDirty = true;
        m_ParentCanvas->SetBoundsDirtyUpwards();
    }
    if (found != nullptr)
        found->SetBoundsDirtyUpwards();
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        if (manager != nullptr)
            manager->RemoveCanvas(this);
    }
    else
    {
        auto& list = m_ParentCanvas->m_NestedCanvases;
        if (auto at = std::find(list.begin(), list.end(), this); at != list.end())
            list.erase(at);
        m_ParentCanvas->m_HierarchyDirty = true;
    }
    if (found == nullptr || m_OverrideSorting)
    {
        // The link is set before the manager is told, so AddCanvas already sees the new parent. A
        // canvas that overrides sorting keeps its parent link although it is not in the nested
        // list.
        m_ParentCanvas = found;
        if (manager != nullptr)
            manager->AddCanvas(this);
    }
    else
    {
        found->m_NestedCanvases.push_back(this);
        found->m_HierarchyDirty = true;
        m_ParentCanvas = found;
    }
}

void Canvas::SetBoundsDirtyUpwards()
{
    for (Canvas* c = this; c != nullptr; c = c->m_ParentCanvas)
        c->m_BoundsDirty = true;
}

// Includes the starting canvas: if it already holds element records, it is the only one marked.
void Canvas::SetHierarchyDirtyUpToFirstWithElements()
{
    for (Canvas* c = this; c != nullptr; c = c->m_ParentCanvas)
    {
        c->m_HierarchyDirty = true;
        if (!c->m_ElementList.elements.empty())
            break;
    }
}

void Canvas::MarkRenderersMoved(Transform& transform)
{
    Orrin::GameObject* go = transform.GetGameObjectPtr();
    if (go == nullptr)
        return;
    // Another canvas ends this branch, children included, because the renderers below it are not
    // marked on behalf of this one. The canvas that began the walk passes the test.
    if (Object* canvas = go->FindComponentOfExactClass(kClassID); canvas != nullptr && canvas != this)
        return;
    if (auto* renderer = static_cast<CanvasRenderer*>(go->FindComponentOfExactClass(CanvasRenderer::kClassID)))
        renderer->MarkCanvasMoved();
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            MarkRenderersMoved(*child);
}

void Canvas::OnTransformChanged(int mask)
{
    if (!IsAddedToManager())
        return;
    // The parent is refreshed first, because the sibling test below marks whichever parent is then
    // current.
    if (mask & kParentChanged)
        UpdateParentCanvas();
    if ((mask & kSiblingOrderChanged) && m_ParentCanvas != nullptr)
        m_ParentCanvas->m_HierarchyDirty = true;
    if (Transform* own = TransformOf(*this))
        MarkRenderersMoved(*own);
    CacheWorldToLocal();
}

void Canvas::CacheWorldToLocal()
{
    if (Transform* own = TransformOf(*this))
        m_WorldToLocal = own->GetWorldToLocalMatrix();
}

// Drives the rect of a root overlay or camera canvas so that it covers the screen or the camera's
// pixels. Changes of scale, position and rotation are gathered as bits and announced once at the
// end, not one by one.
void Canvas::UpdateCanvasRectTransform(bool updateFlag)
{
    RectTransform* rect = AsRectTransform(TransformOf(*this));
    if ((m_RenderMode == kScreenSpaceOverlay || m_RenderMode == kScreenSpaceCamera) && m_ParentCanvas == nullptr &&
        rect != nullptr)
    {
        rect->SetDrivenByCanvas(this);
        rect->SetAnchorMin(Vector2f(0, 0));
        rect->SetAnchorMax(Vector2f(0, 0));
        rect->SetPivot(Vector2f(0.5f, 0.5f));
        float width, height, g;
        int changes = 0;
        // A camera-mode root without a camera counts as overlay here, which is why the other
        // branch can use the camera pointer untested.
        const bool overlay = GetRenderMode() == kScreenSpaceOverlay;
        if (!overlay)
        {
            Camera* camera = GetCamera();
            const Rectf pixels = camera->GetPixelRect(false);
            width = pixels.width;
            height = pixels.height;
            // A camera without height would cause a division by zero, so the scale falls back to
            // 1.
            if (height == 0 || std::isnan(height))
                g = 1;
            else if (camera->GetOrthographic())
                g = camera->GetOrthographicSize() * 2 / height;
            else
                g = m_PlaneDistance * 2 * std::tan(camera->GetFieldOfView() * 0.5f * float(M_PI) / 180.0f) / height;
            // World units per pixel, times the scale factor. With orthographic size 5, height 1000
            // and factor 2, g is 10 / 1000 * 2 = 0.02; the rect is 500 high, and 500 * 0.02 gives
            // the 10 units the camera sees.
            g *= m_ScaleFactor;
        }
        else
        {
            width = float(GetScreenManager().GetWidth());
            height = float(GetScreenManager().GetHeight());
            g = m_ScaleFactor;
        }
        const Vector2f size(width / m_ScaleFactor, height / m_ScaleFactor);
        // Written as a negated equality so that a NaN in the old size also leads to a new
        // assignment.
        if (!(size.x == rect->GetSizeDelta().x && size.y == rect->GetSizeDelta().y))
            rect->SetSizeDelta(size);
        const Vector3f& scale = rect->GetLocalScale();
        if (!(scale.x == g && scale.y == g && scale.z == g))
        {
            rect->SetLocalScaleDeferred(Vector3f(g, g, g));
            rect->RecalculateScaleKind();
            changes |= kScaleChanged;
        }
        if (overlay)
        {
            rect->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
            const Quaternionf rotation = rect->GetRotation();
            if (!(rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1))
            {
                rect->SetRotationSilently(Quaternionf(0, 0, 0, 1));
                changes |= kRotationChanged;
            }
        }
        else if (updateFlag)
            UpdateCameraPlacement(changes);
        if (changes != 0)
            rect->NotifyTransformChanged(uint32_t(changes));
    }
    // A nested canvas has a parent and so skips the block above; the call only passes on down to
    // its own nested canvases.
    for (Canvas* nested : m_NestedCanvases)
        nested->UpdateCanvasRectTransform(true);
}

// Puts the canvas on the camera's forward axis, facing the same way. An unrotated camera at (0, 1,
// 0) with plane distance 100 places it at (0, 1, 100). Bits are added only for real differences,
// so a camera at rest causes no notification.
void Canvas::UpdateCameraPlacement(int& changeMask)
{
    if (GetRenderMode() != kScreenSpaceCamera || m_ParentCanvas != nullptr)
        return;
    Camera* camera = GetCamera();
    Transform* own = TransformOf(*this);
    Transform* cameraTransform = camera != nullptr ? TransformOf(*camera) : nullptr;
    // A camera below the canvas would be moved by the placement itself, and each update would push
    // both further on.
    if (own == nullptr || cameraTransform == nullptr || cameraTransform->IsChildOf(own))
        return;
    Vector3f cameraPosition;
    Quaternionf cameraRotation;
    cameraTransform->GetPositionAndRotation(cameraPosition, cameraRotation);
    const Vector3f target = cameraPosition + RotateVectorByQuat(cameraRotation, Vector3f(0, 0, 1)) * m_PlaneDistance;
    const Vector3f position = own->GetPosition();
    if (!(position.x == target.x && position.y == target.y && position.z == target.z))
    {
        own->SetPositionSilently(target);
        changeMask |= kPositionChanged;
    }
    const Quaternionf rotation = own->GetRotation();
    if (!(rotation.x == cameraRotation.x && rotation.y == cameraRotation.y && rotation.z == cameraRotation.z &&
          rotation.w == cameraRotation.w))
    {
        own->SetRotationSilently(cameraRotation);
        changeMask |= kRotationChanged;
    }
}

// The order matters: collecting may mark the batches dirty, and the flags are read only after the
// renderers have been flushed, so the rebuild happens in the same call.
bool Canvas::SyncBatches()
{
    const float alpha = GetInheritedAlpha();
    CollectElements();
    if (CanvasManager* manager = GetCanvasManager())
        manager->FlushDirtyRenderers(this);
    if (m_BatchesDirty || m_ElementList.changedForBatches)
    {
        // With no alpha left the batches are built from zero elements, which leaves nothing to
        // draw.
        const int count = alpha > 0 ? int(m_ElementList.elements.size()) : 0;
        BuildBatches(m_ElementList.elements.data(), count, alpha, m_Batches);
        m_BatchesDirty = false;
        m_ElementList.changedForBatches = 0;
        SetBoundsDirtyUpwards();
    }
    int batches = 0;
    for (const auto& [key, group] : m_Batches)
        batches += group.GetBatchCount();
    return batches > 0;
}

// Rebuilds the element list from the renderers in the hierarchy, with an opening and a closing
// entry around the content of each mask and one record for each nested canvas that owns a renderer
// found here.
void Canvas::CollectElements()
{
    if (!m_HierarchyDirty)
        return;
    Orrin::GameObject* go = GetGameObjectPtr();
    std::vector<Orrin::Component*> renderers;
    if (go != nullptr)
        CollectComponentsOfClassInHierarchy(*go, CanvasRenderer::kClassID, renderers);
    m_ElementList.DetachAll(*this);
    // -1 means not placed yet. A nested canvas for which no renderer turns up keeps it and sorts
    // behind the placed ones.
    for (Canvas* nested : m_NestedCanvases)
        nested->m_OrderInParent = -1;
    int placed = 0;
    std::vector<CanvasRenderer*> masks;
    auto placeNested = [&](Canvas* owner) {
        if (owner == nullptr || owner == this)
            return;
        // The owner may lie several levels down, so the climb stops at the canvas directly below
        // this one. Later renderers of the same nested canvas find it placed and add no second
        // record.
        Canvas* direct = owner;
        while (direct != nullptr && direct->m_ParentCanvas != this)
            direct = direct->m_ParentCanvas;
        if (direct == nullptr || direct->m_OrderInParent != -1)
            return;
        ElementRecord& record = m_ElementList.elements.emplace_back();
        MakeNestedCanvasElement(*direct, record);
        direct->m_OrderInParent = float(placed++);
    };
    for (Orrin::Component* component : renderers)
    {
        auto* renderer = static_cast<CanvasRenderer*>(component);
        Transform* at = TransformOf(*renderer);
        // Closes the masks whose subtree has been left, innermost first. For a mask M with child
        // A, followed by a sibling B, the entries are: open M, A, close M, B.
        while (!masks.empty())
        {
            CanvasRenderer* top = masks.back();
            Transform* topTransform = TransformOf(*top);
            if (top == renderer || (at != nullptr && topTransform != nullptr && at->IsChildOf(topTransform)))
                break;
            top->AttachToCanvas(*this, kElementMaskClose);
            masks.pop_back();
        }
        if (renderer->IsMask())
            masks.push_back(renderer);
        placeNested(renderer->AttachToCanvas(*this, renderer->IsMask() ? kElementMaskOpen : kElementOrdinary));
    }
    // Masks that reach to the end of the hierarchy have no later renderer to close them.
    while (!masks.empty())
    {
        masks.back()->AttachToCanvas(*this, kElementMaskClose);
        masks.pop_back();
    }
    // Must come before the render order is assigned, which takes the nested canvases in this
    // sequence.
    std::sort(m_NestedCanvases.begin(), m_NestedCanvases.end(), &Canvas::CompareNestedCanvases);
    // Depths run on through the whole tree, so they are renumbered from the nearest canvas that
    // sorts by itself, or from the root, and not just from here.
    Canvas* top = this;
    while (top->m_ParentCanvas != nullptr && !top->m_OverrideSorting)
        top = top->m_ParentCanvas;
    int depth = 0;
    top->AssignRenderOrder(depth);
    m_BatchesDirty = true;
    m_HierarchyDirty = false;
}

void Canvas::MakeNestedCanvasElement(Canvas& nested, ElementRecord& record)
{
    record = ElementRecord();
    // The record has just been appended by the caller, so the last index is its own.
    record.ownerIndex = int32_t(m_ElementList.elements.size()) - 1;
    Transform* transform = TransformOf(nested);
    const Matrix4x4f local = transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
    record.matrix = m_WorldToLocal * local;
    Rectf rect(0, 0, 0, 0);
    if (RectTransform* rt = AsRectTransform(transform))
        rect = rt->GetRect();
    record.boundsMin = Vector3f(rect.x, rect.y, 0);
    record.boundsMax = Vector3f(rect.x + rect.width, rect.y + rect.height, 0);
    // The four corners are taken into canvas space, bit 0 choosing right and bit 1 top. For a rect
    // at (-50, -20) sized 100 by 40, corner 1 is (50, -20). The box around them also covers a
    // rotated canvas.
    MinMaxAABB box;
    for (int corner = 0; corner < 4; ++corner)
        box.Encapsulate(record.matrix.MultiplyPoint3(Vector3f(corner & 1 ? rect.x + rect.width : rect.x,
                                                               corner & 2 ? rect.y + rect.height : rect.y, 0)));
    record.canvasRect[0] = box.min.x;
    record.canvasRect[1] = box.min.y;
    record.canvasRect[2] = box.max.x - box.min.x;
    record.canvasRect[3] = box.max.y - box.min.y;
    record.nestedCanvas = true;
}

// Orders by layer, except under an overlay root, then by sorting order, then by place in the
// hierarchy. Two unplaced canvases compare as equal, which keeps the ordering valid for std::sort.
bool Canvas::CompareNestedCanvases(const Canvas* a, const Canvas* b)
{
    if (a->GetRenderMode() != kScreenSpaceOverlay && a->m_CachedSortingLayerValue != b->m_CachedSortingLayerValue)
        return a->m_CachedSortingLayerValue < b->m_CachedSortingLayerValue;
    if (a->m_SortingOrder != b->m_SortingOrder)
        return a->m_SortingOrder < b->m_SortingOrder;
    const bool aPlaced = a->m_OrderInParent != -1, bPlaced = b->m_OrderInParent != -1;
    return (aPlaced && !bPlaced) || (aPlaced && bPlaced && a->m_OrderInParent < b->m_OrderInParent);
}

// Numbers slots and nested canvases in one running depth. A gap in the element indices stands for
// a nested canvas: with slots at 0 and 2, the first slot gets depth 0, the first nested canvas
// numbers its content from 1, and the second slot follows after that.
void Canvas::AssignRenderOrder(int& depth)
{
    int p = 0;
    size_t next = 0;
    for (ElementSlot* slot : m_ElementList.slots)
    {
        if (slot == nullptr)
            continue;
        while (slot->elementIndex > p && next < m_NestedCanvases.size())
        {
            m_NestedCanvases[next++]->AssignRenderOrder(depth);
            ++p;
        }
        slot->depth = depth++;
        ++p;
    }
    // Nested canvases that filled no gap are numbered last.
    while (next < m_NestedCanvases.size())
        m_NestedCanvases[next++]->AssignRenderOrder(depth);
}

// Recomputed only when marked; SyncBatches and parent changes mark the chain upwards so that the
// cached boxes of the canvases above do not go stale.
AABB Canvas::GetBounds()
{
    if (m_BoundsDirty || m_ElementList.changedForBounds)
    {
        m_Bounds = MinMaxAABB();
        for (const auto& [key, group] : m_Batches)
        {
            if (group.mesh == nullptr || group.GetBatchCount() == 0)
                continue;
            Vector3f center, extent;
            GetBatchGroupBounds(group, center, extent);
            m_Bounds.Encapsulate(center - extent);
            m_Bounds.Encapsulate(center + extent);
        }
        for (Canvas* nested : m_NestedCanvases)
        {
            const AABB box = nested->GetBounds();
            if (box.GetExtent().x >= 0 && std::isfinite(box.GetCenter().x))
            {
                m_Bounds.Encapsulate(box.GetMin());
                m_Bounds.Encapsulate(box.GetMax());
            }
        }
        m_BoundsDirty = false;
        m_ElementList.changedForBounds = 0;
    }
    // Without batches the box is still inverted, so callers get a zero-sized one at the origin
    // instead.
    if (!m_Bounds.IsValid())
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    return AABB(m_Bounds);
}

Matrix4x4f Canvas::GetOverlayProjection()
{
    Matrix4x4f ortho;
    ortho.SetOrtho(0, float(GetScreenManager().GetWidth()), 0, float(GetScreenManager().GetHeight()), -1000, 1000);
    // Fixes the depth mapping to -z / 1000 without an offset, whatever SetOrtho put there: z = 500
    // becomes -0.5.
    ortho.Get(2, 2) = -2.0f / 2000.0f;
    ortho.Get(2, 3) = 0;
    Transform* own = TransformOf(*this);
    m_OverlayProjection = own != nullptr ? ortho * own->GetLocalToWorldMatrix() : ortho;
    return m_OverlayProjection;
}

Orrin::Material* Canvas::GetDefaultCanvasMaterial()
{
    return DefaultMaterial(s_DefaultCanvasMaterial, "UI/Default", "Default UI Material");
}

Orrin::Material* Canvas::GetDefaultCanvasTextMaterial()
{
    return DefaultMaterial(s_DefaultCanvasTextMaterial, "UI/Default Font", "Default Text Material");
}
} // namespace UI
