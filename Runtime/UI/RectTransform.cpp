/*
 * Lays out UI rectangles: the anchors, anchored position, size delta and pivot are the inputs, and
 * m_Rect and the local x and y are derived from them. A setter stores a changed input and calls
 * UpdateAndNotify, which recomputes this element, walks down into children whose rectangle changed
 * and sends dimension messages on the way back up. In the opposite direction, a local position
 * moved from outside arrives through OnTransformChanged and becomes an anchored position. The mask
 * passed with a position write tells the two directions apart, so layout does not feed back into
 * itself.
 */
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace UI
{
IMPLEMENT_OBJECT_CLASS(RectTransform)

namespace
{
void SendDimensionsChange(Transform& transform)
{
    MessagePayload payload;
    transform.SendEngineMessage(kOnRectTransformDimensionsChange, payload);
}

void SetAnchoredPositionFromMerge(Transform& transform, const Vector2f& position)
{
    if (RectTransform* rect = AsRectTransform(&transform))
        rect->SetAnchoredPosition(position);
}
} // namespace

RectTransform::RectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode)
{
    // The StoreMessageMask override discards its argument in favour of this same value, and
    // ComputeMessageMask returns it too, so all three must change together.
    Transform::StoreMessageMask(8u);
}

RectTransform::~RectTransform() = default;

void RectTransform::InitializeClass()
{
    RegisterFieldNameConversion("RectTransform", "m_Position", "m_AnchoredPosition");
    SetAnchoredPositionHookForMerge(&SetAnchoredPositionFromMerge);
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged,
                       &MessageHandlerWithPayload<RectTransform, &RectTransform::OnTransformChangedMessage>,
                       kMessageParameterInt);
}

void RectTransform::OnTransformChangedMessage(MessagePayload& payload)
{
    OnTransformChanged(payload.intValue);
}

// Only the five layout inputs are transferred beyond the base's data; m_Rect is derived, and
// AwakeFromLoad rebuilds it.
template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

IMPLEMENT_TRANSFER_FUNCTIONS(RectTransform)

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateAndNotify();
    SendReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Super::Reset();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0, 0);
    m_SizeDelta = Vector2f(100, 100);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (int(operation) == 2)
    {
        MessagePayload payload;
        BroadcastMessageToHierarchy(kOnRectTransformRemoved, payload);
    }
    SendReapplyDrivenProperties();
}

// An uncomputed parent is resolved first, because the calculation asks the parent for its own
// rectangle. This path can write the local position but sends no dimension message, and a
// rectangle that really is all zeros is recalculated on each call.
const Rectf& RectTransform::GetRect()
{
    if (m_Rect.x == 0 && m_Rect.y == 0 && m_Rect.width == 0 && m_Rect.height == 0)
        UpdateRectTransform();
    return m_Rect;
}

bool RectTransform::ApproximatelyEqual(const Vector2f& a, const Vector2f& b)
{
    for (int i = 0; i < 2; ++i)
    {
        // The relative part takes over at magnitude 80: near 1 the limit is 0.00008, near 1000 it
        // is 0.001. The negated comparison makes NaN count as different.
        const float tolerance = std::max(0.000001f * std::max(std::fabs(a[i]), std::fabs(b[i])), 0.00008f);
        if (!(std::fabs(a[i] - b[i]) < tolerance))
            return false;
    }
    return true;
}

void RectTransform::SetVector(Vector2f& field, const Vector2f& value)
{
    if (ApproximatelyEqual(value, field))
        return;
    field = value;
    UpdateAndNotify();
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetVector(m_AnchorMin, value);
}
void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetVector(m_AnchorMax, value);
}
void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetVector(m_AnchoredPosition, value);
}
void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetVector(m_SizeDelta, value);
}
void RectTransform::SetPivot(const Vector2f& value)
{
    SetVector(m_Pivot, value);
}

// Under a parent spanning x -100 to 100, anchors 0 and 1, size delta -20, pivot 0.5 and anchored
// position 0 give width 200 - 20 = 180 and x = -100 + 10 = -90. Without a rect transform as
// parent, both anchors collapse to the origin and the size is the size delta alone.
Rectf RectTransform::CalculateRectInParentSpace()
{
    Rectf parent(0, 0, 0, 0);
    if (RectTransform* p = AsRectTransform(GetParent()))
        parent = p->GetRect();
    const Vector2f amin(parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y);
    const Vector2f amax(parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y);
    Rectf r;
    r.width = amax.x - amin.x + m_SizeDelta.x;
    r.height = amax.y - amin.y + m_SizeDelta.y;
    r.x = amin.x + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    r.y = amin.y + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    return r;
}

Vector3f RectTransform::CalculateLocalPosition(const Rectf& r) const
{
    // The local position is the pivot's point in the parent's space: x -90, width 180 and pivot
    // 0.5 give 0. Layout never decides z, so it is passed through.
    return Vector3f(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
}

int RectTransform::UpdateRectTransform()
{
    const Rectf r = CalculateRectInParentSpace();
    const Vector3f l = CalculateLocalPosition(r);
    int result = 0;
    const Vector3f& current = GetLocalPosition();
    if (l.x != current.x || l.y != current.y || l.z != current.z)
    {
        // kLoadOrLayoutChange makes OnTransformChanged ignore this write; without it, layout's own
        // move would be converted back into an anchored position.
        SetLocalPositionWithMask(l, kPositionChanged | kLoadOrLayoutChange);
        result |= 1;
    }
    // Stored relative to the pivot, so apart from rounding a pure move leaves it equal and bit 2
    // clear.
    const Rectf rect(r.x - l.x, r.y - l.y, r.width, r.height);
    if (!(rect == m_Rect))
    {
        m_Rect = rect;
        result |= 2;
    }
    return result;
}

void RectTransform::UpdateAndNotify()
{
    // Children are laid out against the pivot-relative rectangle, so a move without a resize gives
    // them nothing to recompute.
    if ((UpdateRectTransform() & 2) == 0)
        return;
    UpdateChildren(*this);
    SendDimensionsChange(*this);
}

void RectTransform::UpdateChildren(Transform& transform)
{
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        RectTransform* child = AsRectTransform(transform.GetChild(i));
        // An unchanged rectangle ends the descent here, as does a child that is no rect transform;
        // nothing below either is visited.
        if (child == nullptr || (child->UpdateRectTransform() & 2) == 0)
            continue;
        UpdateChildren(*child);
        SendDimensionsChange(*child);
    }
}

void RectTransform::OnTransformChanged(int mask)
{
    if (mask & kParentChanged)
    {
        UpdateAndNotify();
        return;
    }
    if ((mask & kPositionChanged) == 0 || (mask & (kLoadOrLayoutChange | kSiblingOrderChanged)) != 0)
        return;
    // The anchored position is shifted by the gap between the actual and the computed position.
    // With both anchors at 100 and an anchored x of 10, layout gives 110; a script that moves
    // local x to 130 gets 130 + 10 - 110 = 30, which lays out to 130 again.
    const Vector3f l = CalculateLocalPosition(CalculateRectInParentSpace());
    const Vector3f& local = GetLocalPosition();
    SetAnchoredPosition(
        Vector2f(local.x + m_AnchoredPosition.x - l.x, local.y + m_AnchoredPosition.y - l.y));
}

void RectTransform::RecordLayoutForParentChange()
{
    m_CapturedRect = GetRect();
    m_CapturedPosition = GetPosition();
}

void RectTransform::RestoreLayoutAfterParentChange()
{
    UpdateRectTransform();
    // Width is the anchor span plus the size delta, so adding the width error corrects it
    // directly: a captured 100 against a new 300 lowers the delta by 200. The update before this
    // is needed to measure m_Rect under the new parent.
    m_SizeDelta.x += m_CapturedRect.width - m_Rect.width;
    m_SizeDelta.y += m_CapturedRect.height - m_Rect.height;
    UpdateRectTransform();
    const Vector3f d = m_CapturedPosition - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f m = parent != nullptr ? parent->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    // The drift is a difference of positions, so only the matrix's 3x3 part applies and its
    // translation is left out.
    m_AnchoredPosition.x += m.Get(0, 0) * d.x + m.Get(0, 1) * d.y + m.Get(0, 2) * d.z;
    m_AnchoredPosition.y += m.Get(1, 0) * d.x + m.Get(1, 1) * d.y + m.Get(1, 2) * d.z;
    UpdateAndNotify();
}

// Does nothing without a scripting manager or when the method is not found, so loading and
// deactivation can call it unconditionally.
void RectTransform::SendReapplyDrivenProperties()
{
    if (GetScriptingManagerPtr() == nullptr)
        return;
    ScriptingInvocation invocation("OrrinEngine.dll", "OrrinEngine", "RectTransform", "SendReapplyDrivenProperties");
    if (invocation.method == nullptr)
        return;
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(this));
    invocation.objectInstanceID = GetInstanceID();
    invocation.Invoke();
}

void RectTransform::ResetToSprite()
{
    Orrin::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    const auto* renderer = static_cast<SpriteRenderer*>(go->FindComponentDerivedFrom(SpriteRenderer::kClassID));
    if (renderer == nullptr)
        return;
    const Sprite* sprite = renderer->GetSprite();
    if (sprite == nullptr)
    {
        SetSizeDelta(Vector2f(1, 1));
        return;
    }
    // Pixels divided by pixels per unit: 200 pixels at 100 give a size of 2. With a bounds minimum
    // of -0.5, the pivot below becomes 0.5 / 2 = 0.25; a zero size skips that division and keeps
    // the old pivot.
    const Vector2f size(sprite->m_Rect.width / sprite->m_PixelsToUnits, sprite->m_Rect.height / sprite->m_PixelsToUnits);
    SetSizeDelta(size);
    if (size.x != 0 && size.y != 0)
    {
        const Vector3f minimum = sprite->GetBounds().GetMin();
        SetPivot(Vector2f(-minimum.x / size.x, -minimum.y / size.y));
    }
}

RectTransform* AsRectTransform(Object* object)
{
    if (object == nullptr || !object->IsDerivedFrom(RectTransform::kClassID))
        return nullptr;
    return static_cast<RectTransform*>(object);
}
} // namespace UI
