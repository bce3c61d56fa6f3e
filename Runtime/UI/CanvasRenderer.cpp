/*
 * Holds the vertices, colour, texture and materials of one UI element and copies them into the
 * element list of its canvas. Setters and messages only collect change flags and queue the
 * renderer with the CanvasManager; SyncToCanvas later writes the flagged parts into the records. A
 * mask can have two records, one that opens it and one that closes it, each with its own stencil
 * copy of the material. Changes of parent or sibling order mark the canvas's hierarchy dirty
 * instead, and AttachToCanvas then queues everything for each slot it adds.
 */
#include "Runtime/UI/CanvasRenderer.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Core/ComponentLookups.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"

namespace UI
{
IMPLEMENT_OBJECT_CLASS(CanvasRenderer)

namespace
{
Orrin::Material* ResolveMaterial(int instanceID)
{
    return PPtr<Orrin::Material>::FromInstanceID(instanceID).Get();
}

const FastPropertyName& StencilName()
{
    static const FastPropertyName name("_Stencil");
    return name;
}
} // namespace

CanvasRenderer::CanvasRenderer(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

CanvasRenderer::~CanvasRenderer()
{
    Release();
}

void CanvasRenderer::InitializeClass()
{
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<CanvasRenderer, &CanvasRenderer::OnTransformChangedMessage>,
                       kMessageParameterInt);
    AddMessageCallback(kClassID, kOnCanvasGroupChanged,
                       &MessageHandlerNoPayload<CanvasRenderer, &CanvasRenderer::OnCanvasGroupChanged>, 0);
}

// Only the base class's data is serialized, so colour, vertices and materials have to be set again
// after loading.
template <class TransferFunction>
void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(CanvasRenderer)

void CanvasRenderer::OnTransformChangedMessage(MessagePayload& payload)
{
    OnTransformChanged(payload.intValue);
}

Canvas* CanvasRenderer::FindCanvas() const
{
    Orrin::GameObject* go = GetGameObjectPtr();
    return go != nullptr ? static_cast<Canvas*>(FindComponentInParents(*go, Canvas::kClassID)) : nullptr;
}

// Flags add up until SyncToCanvas clears them. They are kept even when there is no manager or
// canvas to queue with.
void CanvasRenderer::AddChanges(uint16_t flags)
{
    m_PendingChanges |= flags;
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddDirtyRenderer(m_Canvas, this);
}

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    if (color.r != m_Color.r || color.g != m_Color.g || color.b != m_Color.b || color.a != m_Color.a)
        m_Color = color;
    AddChanges(kChangeColor | kChangeRebatch);
}

void CanvasRenderer::SetMaterial(int materialID, int textureID)
{
    const bool materialChanged = materialID != m_Material;
    const bool textureChanged = textureID != m_Texture;
    m_Material = materialID;
    m_Texture = textureID;
    if (materialChanged)
    {
        // The stencil copies derive from m_Material, so the old pair goes and a new one is made
        // only after the new ID is stored. A change of texture alone keeps them.
        DestroyStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    if (materialChanged || textureChanged)
        AddChanges(kChangeMaterial | kChangeRebatch);
}

void CanvasRenderer::FreeVertices()
{
    // A record still naming the old array (a renderer not synchronised while inactive) must not be read.
    for (ElementSlot* slot : {&m_FirstSlot, &m_SecondSlot})
        if (slot->IsAttached())
        {
            ElementRecord& record = slot->canvas->GetElementList().elements[size_t(slot->elementIndex)];
            // Only a record that still points at this array is emptied; it has to happen before
            // the free below, or batching could read released memory.
            if (record.vertices == m_Vertices && m_Vertices != nullptr)
            {
                record.vertices = nullptr;
                record.vertexCount = 0;
                slot->canvas->SetBatchesDirty();
            }
        }
    std::free(m_Vertices);
    m_Vertices = nullptr;
    m_VertexCount = 0;
}

// A null array or a negative count is taken as no vertices. With an unchanged count the buffer is
// overwritten in place, so records pointing at it stay valid; any other count replaces the buffer.
void CanvasRenderer::SetVertices(const UIVertex* vertices, int count)
{
    if (count < 0 || vertices == nullptr)
        count = 0;
    if (count != m_VertexCount)
    {
        FreeVertices();
        // aligned_alloc wants a size that is a multiple of the alignment, so the byte count is
        // rounded up to 16: 100 bytes become 112.
        if (count > 0)
            m_Vertices = static_cast<UIVertex*>(std::aligned_alloc(16, (size_t(count) * sizeof(UIVertex) + 15) & ~size_t(15)));
        m_VertexCount = count;
    }
    if (count > 0)
        std::memcpy(m_Vertices, vertices, size_t(count) * sizeof(UIVertex));
    AddChanges(kChangeVertices | kChangeLocalBounds | kChangeCanvasRect | kChangeRebatch);
}

void CanvasRenderer::SetIsMask(bool value)
{
    if (value == m_IsMask)
        return;
    m_IsMask = value;
    if (value)
        CreateStencilMaterials();
    else
        DestroyStencilMaterials();
    // Poses as a change of sibling order to mark the attached canvas's hierarchy dirty, because a
    // mask needs a closing record that an ordinary element does not have.
    OnTransformChanged(kSiblingOrderChanged);
    AddChanges(kChangeMaterial | kChangeRebatch);
}

// Resets the content but keeps the slots and m_IsMask, so a renderer that is still a mask gets new
// stencil copies when SetMaterial brings another material.
void CanvasRenderer::Clear()
{
    FreeVertices();
    m_Color = ColorRGBAf(1, 1, 1, 1);
    if (m_Material != 0)
        DestroyStencilMaterials();
    m_Material = 0;
    m_Texture = 0;
    AddChanges(0x66D);
}

// Makes the copies used by the opening and closing records of a mask. With s as the base
// material's stencil value, opening reads the bits of s and writes the bit s + 1; closing reads
// both and writes that same bit. For s = 1 opening has read mask 1, write mask 2 and reference 3;
// closing has read mask 3, write mask 2 and reference 3. If the base does not resolve, no copies
// are made.
void CanvasRenderer::CreateStencilMaterials()
{
    Orrin::Material* base = ResolveMaterial(m_Material);
    if (base == nullptr)
        return;
    static const FastPropertyName stencilOp("_StencilOp");
    static const FastPropertyName readMask("_StencilReadMask");
    static const FastPropertyName writeMask("_StencilWriteMask");
    static const FastPropertyName colorMask("_ColorMask");
    const FastPropertyName stencil = StencilName();
    const bool hasStencil = base->HasProperty(stencil);
    const int s = hasStencil ? int(base->GetFloat(stencil)) : 0;
    const bool hasOp = base->HasProperty(stencilOp);
    // Without a stencil value to derive them from, the masks stay as the base material has them.
    const bool hasRead = base->HasProperty(readMask) && hasStencil;
    const bool hasWrite = base->HasProperty(writeMask) && hasStencil;

    Orrin::Material* push = Orrin::Material::CreateMaterialCopy(*base, kHideAndDontSave);
    if (hasOp)
        push->SetFloat(stencilOp, 2);
    if (hasRead)
        push->SetFloat(readMask, float(s));
    if (hasWrite)
        push->SetFloat(writeMask, float(s + 1));
    if (hasStencil)
        push->SetFloat(stencil, float((s + 1) | s));
    m_StencilPushMaterial = push->GetInstanceID();

    Orrin::Material* pop = Orrin::Material::CreateMaterialCopy(*base, kHideAndDontSave);
    pop->SetFloat(stencilOp, 1);
    // A colour mask of 0 writes no colour, so the closing draw touches only the other buffers.
    pop->SetFloat(colorMask, 0);
    if (hasRead)
        pop->SetFloat(readMask, float((s + 1) | s));
    if (hasWrite)
        pop->SetFloat(writeMask, float(s + 1));
    if (hasStencil)
        pop->SetFloat(stencil, float((s + 1) | s));
    m_StencilPopMaterial = pop->GetInstanceID();
}

// The renderer owns both copies but holds them by ID, so one that no longer resolves is skipped.
// Clearing the IDs keeps later records from naming destroyed materials.
void CanvasRenderer::DestroyStencilMaterials()
{
    if (Orrin::Material* push = ResolveMaterial(m_StencilPushMaterial))
        DestroyObjectImmediately(push);
    if (Orrin::Material* pop = ResolveMaterial(m_StencilPopMaterial))
        DestroyObjectImmediately(pop);
    m_StencilPushMaterial = m_StencilPopMaterial = 0;
}

// Writes the flagged parts into one record. The order matters: the canvas rectangle needs the new
// matrix and local bounds, and the material depends on the new kind. The flags are not cleared
// here because the second slot needs them too.
void CanvasRenderer::ApplyChanges(ElementSlot& slot, bool second)
{
    Canvas& canvas = *slot.canvas;
    ElementRecord& record = canvas.GetElementList().elements[size_t(slot.elementIndex)];
    const uint16_t flags = m_PendingChanges;
    bool dirty = false;
    if (flags & kChangeOwner)
    {
        // A closing record names its opening record as owner, and other records name themselves.
        // With the opening at index 4 and the closing at 9, both store 4; a closing record without
        // an opening one stores -1.
        record.ownerIndex =
            second ? (m_FirstSlot.IsAttached() ? m_FirstSlot.elementIndex : -1) : slot.elementIndex;
        dirty = true;
    }
    if (flags & kChangeMatrix)
    {
        Transform* transform = GetGameObject().GetTransformComponent();
        // Takes the element from local to world space and from there into the canvas's space.
        record.matrix = canvas.GetWorldToLocal() * transform->GetLocalToWorldMatrix();
        // A new matrix alone does not force new batches: OnTransformChanged leaves out
        // kChangeRebatch when the element moved along with its canvas.
        dirty |= (flags & kChangeRebatch) != 0;
    }
    if (flags & kChangeVertices)
    {
        record.vertices = m_Vertices;
        record.vertexCount = m_VertexCount;
        dirty = true;
    }
    if (flags & kChangeLocalBounds)
    {
        MinMaxAABB box;
        for (int i = 0; i < m_VertexCount; ++i)
            box.Encapsulate(m_Vertices[i].position);
        record.boundsMin = box.min;
        record.boundsMax = box.max;
        dirty = true;
    }
    if (flags & kChangeCanvasRect)
    {
        const AABB local(MinMaxAABB(record.boundsMin, record.boundsMax));
        const AABB box = TransformBoxByCorners(local, record.matrix);
        // Stored as corner and size: centre x 10 with extent 4 gives x 6 and width 8.
        record.canvasRect[0] = box.GetCenter().x - box.GetExtent().x;
        record.canvasRect[1] = box.GetCenter().y - box.GetExtent().y;
        record.canvasRect[2] = 2 * box.GetExtent().x;
        record.canvasRect[3] = 2 * box.GetExtent().y;
        dirty |= (flags & kChangeRebatch) != 0;
    }
    if (flags & kChangeKind)
    {
        record.kind = second ? kElementMaskClose : (m_IsMask ? kElementMaskOpen : kElementOrdinary);
        dirty = true;
    }
    if (flags & kChangeColor)
    {
        record.color[0] = m_Color.r;
        record.color[1] = m_Color.g;
        record.color[2] = m_Color.b;
        record.color[3] = m_Color.a;
        dirty = true;
    }
    if (flags & kChangeGroupAlpha)
    {
        Orrin::GameObject* canvasObject = canvas.GetGameObjectPtr();
        // Computed from 1.0 each time instead of scaling the stored value, so repeated group
        // changes do not build up.
        record.groupAlpha = Canvas::ApplyGroupAlpha(GetGameObject().GetTransformComponent(),
                                                    canvasObject != nullptr ? canvasObject->GetTransformComponent()
                                                                            : nullptr,
                                                    1.0f);
        dirty = true;
    }
    if (flags & kChangeMaterial)
    {
        record.material = record.kind == kElementMaskClose  ? m_StencilPopMaterial
                          : record.kind == kElementMaskOpen ? m_StencilPushMaterial
                                                            : m_Material;
        record.texture = m_Texture;
        dirty = true;
    }
    if (dirty)
        canvas.SetBatchesDirty();
}

// An inactive renderer keeps its changes pending unless one of them is in kChangeWhileInactive, in
// which case all pending flags are applied. The flags are cleared only after both slots have seen
// them.
void CanvasRenderer::SyncToCanvas()
{
    if ((!m_FirstSlot.IsAttached() && !m_SecondSlot.IsAttached()) || m_PendingChanges == 0)
        return;
    Orrin::GameObject* go = GetGameObjectPtr();
    if ((go == nullptr || !go->IsActiveInHierarchy()) && (m_PendingChanges & kChangeWhileInactive) == 0)
        return;
    if (m_FirstSlot.IsAttached())
        ApplyChanges(m_FirstSlot, false);
    if (m_SecondSlot.IsAttached())
        ApplyChanges(m_SecondSlot, true);
    m_PendingChanges = 0;
}

// Bit 1 of kind picks the second slot, so 2 and 3 use it while 0 and 1 use the first. The slot is
// added only if the canvas found through the parents is the one passed in; the found canvas is
// returned either way, so the caller can tell.
Canvas* CanvasRenderer::AttachToCanvas(Canvas& canvas, int kind)
{
    m_Canvas = FindCanvas();
    if (m_Canvas == &canvas)
    {
        ElementSlot& slot = (kind & 2) ? m_SecondSlot : m_FirstSlot;
        canvas.GetElementList().Add(slot, canvas);
        AddChanges(kChangeAll);
    }
    return m_Canvas;
}

bool CanvasRenderer::IsPixelPerfectScreenCanvas() const
{
    return m_Canvas != nullptr && m_Canvas->GetRenderMode() != kWorldSpace && m_Canvas->GetPixelPerfect();
}

void CanvasRenderer::OnTransformChanged(int mask)
{
    // The flag serves one message and is then reset. If that change came through an ancestor, the
    // matrix and rectangle are refreshed without new batches, except on a pixel-perfect screen
    // canvas, which takes the full path.
    if (m_CanvasMoved)
    {
        m_CanvasMoved = false;
        if ((mask & kChangedThroughAncestor) && !IsPixelPerfectScreenCanvas())
        {
            AddChanges(kChangeMatrix | kChangeCanvasRect);
            return;
        }
    }
    CanvasManager* manager = GetCanvasManager();
    if (mask & kParentChanged)
    {
        // Must come before m_Canvas is replaced: Release removes the renderer only from its
        // current canvas's set, so an entry under the old canvas would outlive it.
        if (manager != nullptr)
            manager->RemoveDirtyRenderer(m_Canvas, this);
        m_Canvas = FindCanvas();
        if (m_Canvas != nullptr)
        {
            m_Canvas->SetHierarchyDirty();
            // The slot still sits in the old canvas's element list, so that canvas has to rebuild
            // as well.
            if (m_FirstSlot.IsAttached() && m_FirstSlot.canvas != m_Canvas)
                m_FirstSlot.canvas->SetHierarchyDirty();
            // Marks the canvases above too, up to and including the first that has elements.
            for (Canvas* c = m_Canvas->GetParentCanvas(); c != nullptr; c = c->GetParentCanvas())
            {
                c->SetHierarchyDirty();
                if (!c->GetElementList().elements.empty())
                    break;
            }
        }
        else if (m_FirstSlot.IsAttached())
            m_FirstSlot.canvas->SetHierarchyDirty();
    }
    if ((mask & kSiblingOrderChanged) && m_FirstSlot.IsAttached())
        m_FirstSlot.canvas->SetHierarchyDirty();
    if ((mask & (kPositionChanged | kRotationChanged | kScaleChanged)) && IsPixelPerfectScreenCanvas())
    {
        MessagePayload payload;
        SendEngineMessage(kOnRectTransformDimensionsChange, payload);
    }
    // Nothing is queued while the canvas awaits a hierarchy rebuild, since AttachToCanvas queues
    // all changes when it adds the slot.
    if (m_FirstSlot.IsAttached() && m_FirstSlot.canvas->IsHierarchyDirty())
        return;
    AddChanges(kChangeMatrix | kChangeCanvasRect | kChangeRebatch);
}

void CanvasRenderer::OnCanvasGroupChanged()
{
    // The alpha itself is worked out in ApplyChanges, so several messages before a flush cost one
    // computation.
    AddChanges(kChangeGroupAlpha | kChangeRebatch);
}

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Orrin::GameObject* go = GetGameObjectPtr();
    // An attached renderer is already in a canvas's list, and an inactive one has no need of a
    // place yet.
    if (go == nullptr || !go->IsActiveInHierarchy() || m_FirstSlot.IsAttached() || (mode & 0x1) != 0)
        return;
    m_Canvas = FindCanvas();
    if (m_Canvas != nullptr)
        m_Canvas->SetHierarchyDirtyUpToFirstWithElements();
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_FirstSlot.IsAttached())
        m_FirstSlot.canvas->SetHierarchyDirty();
}

void CanvasRenderer::Release()
{
    for (ElementSlot* slot : {&m_FirstSlot, &m_SecondSlot})
    {
        if (!slot->IsAttached())
            continue;
        // Taken before Remove, which is handed the slot and may reset it.
        Canvas* canvas = slot->canvas;
        canvas->GetElementList().Remove(*slot);
        canvas->SetBatchesDirty();
        canvas->SetHierarchyDirty();
    }
    FreeVertices();
    DestroyStencilMaterials();
    m_Material = m_Texture = 0;
    // Has to run while m_Canvas is still set: the manager ignores a null canvas and would keep a
    // pointer to a destroyed renderer.
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(m_Canvas, this);
    m_Canvas = nullptr;
}
} // namespace UI
