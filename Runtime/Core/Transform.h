#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/Component.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

struct EngineMessage;
struct MessagePayload;

// Bits of the transform change mask, the argument of "OnTransformChanged".
enum TransformChangeFlags : uint32_t
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kAnimatedChange = 0x10,
    kParentChanged = 0x20,
    kLoadOrLayoutChange = 0x40,
    kSiblingOrderChanged = 0x80,
    // Only in notifications: the change happened to an ancestor.
    kChangedThroughAncestor = 0x100,
};

// Transform type bits of a (cached) matrix; 0 is rotation and translation only.
enum TransformType : uint8_t
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
    kOddNegativeScaleTransform = 4,
};

// Places a game object in space and in the hierarchy: local rotation, position and scale relative to
// its parent, the parent and the ordered children.
class Transform : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Transform, Orrin::Component, 4)

    using TransformList = std::vector<PPtr<Transform>, StlAllocator<PPtr<Transform>, kMemDynamicArray>>;

    enum SetParentMode
    {
        kWorldPositionStays = 1,
        kLocalPositionStays = 2,
    };

    Transform(MemLabelId label, ObjectCreationMode mode);
    ~Transform() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t ComputeMessageMask() override;
    void StoreMessageMask(uint32_t mask) override;

    DECLARE_TRANSFER_FUNCTIONS()

    // Hierarchy.
    Transform* GetParent() const { return m_Father.Get(); }
    int GetChildrenCount() const { return int(m_Children.size()); }
    // Null for an index outside the children.
    Transform* GetChild(int index) const
    {
        return uint32_t(index) < m_Children.size() ? m_Children[index].Get() : nullptr;
    }
    const TransformList& GetChildrenInternal() const { return m_Children; }
    // The stored links as they are, for cloning and the load-time repairs: changing them sends nothing,
    // notifies nobody and runs no activation.
    TransformList& GetChildrenListForRepair() { return m_Children; }
    const PPtr<Transform>& GetParentLink() const { return m_Father; }
    void SetParentLinkForRepair(const PPtr<Transform>& father) { m_Father = father; }
    // Replaces both links as given (unresolved instance IDs), with no message, notification or activation.
    void SetLinksWithoutNotification(int fatherID, const int* childIDs, size_t childCount);
    bool SetParent(Transform* newParent, SetParentMode mode = kWorldPositionStays);
    void RemoveFromParent(SetParentMode mode);
    void SetAsFirstSibling();
    void RemoveChild(Transform* child);
    // Index of the child, or the child count when it is not one.
    int FindChild(const Transform* child) const;
    bool IsChildOf(const Transform* other) const;
    int GetDepth() const;
    Transform* FindByPath(const char* path);

    // Notification.
    void NotifyTransformChanged(uint32_t mask);
    void BroadcastMessageToHierarchy(const EngineMessage& message, MessagePayload& payload);
    void BroadcastBeforeParentChanged();
    void InvalidateCachesRecursive();
    // This transform only: cache invalid, has-changed set.
    void InvalidateCacheOnly()
    {
        m_CacheValid = 0;
        m_HasChanged = 1;
    }
    bool IsCacheClearedAndChanged() const { return m_CacheValid == 0 && m_HasChanged != 0; }
    // Cuts this transform out of a parent loop (its parent link and its place in the parent's children), with
    // an error; a chain known to end at a root is not walked again, so a whole load costs linear time.
    void CutParentLoop();
    // Marks the chains below this transform unchecked, so that the next CutParentLoop walks them again.
    void ForgetCheckedChainsBelow();
    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool value) { m_HasChanged = value ? 1 : 0; }
    uint8_t GetPendingChangeMask() const { return m_PendingChangeMask; }
    bool IsListeningForChanges() const { return m_ListensForChanges != 0; }

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    void SetLocalScale(const Vector3f& scale);
    uint8_t GetScaleKind() const { return m_ScaleKind; }
    void RecalculateScaleKind();

    // World queries; all walk the parent chain.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    int GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Vector3f GetWorldScaleLossy() const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Vector3f GetPositionForLocalPointAt(const Vector3f& target, const Vector3f& localPoint) const;
    // OR of the scale kinds of this transform and its ancestors, with the mirroring bit as parity.
    int GetCombinedTransformType() const;

    // World setters.
    void SetPosition(const Vector3f& position);
    void SetPositionSilently(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationSilently(const Quaternionf& rotation);
    void SetRotationNormalized(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    void MoveLocalPointTo(const Vector3f& target, const Vector3f& localPoint);
    void RotateAround(const Vector3f& worldAxis, float radians);

    // Matrices.
    int GetLocalTRSMatrix(Matrix4x4f& out) const;
    int CalculateLocalToWorldMatrix(Matrix4x4f& out);
    Matrix4x4f GetLocalToWorldMatrix()
    {
        Matrix4x4f m;
        CalculateLocalToWorldMatrix(m);
        return m;
    }
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    int CalculateMatrixWithScaleDelta(Matrix4x4f& matrix, Matrix4x4f& scaleDelta, float& uniformScale) const;
    int GetScaleDeltaMatrix(Matrix4x4f& out);
    bool IsMatrixCacheValid() const { return m_CacheValid != 0; }

    // Deferred setters: record the change in the pending mask instead of notifying.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);
    void SendPendingChanges();

protected:
    // Re-parenting that keeps world values lets a rect transform record its layout before the change and
    // restore it afterwards; a plain transform has none.
    virtual void RecordLayoutForParentChange() {}
    virtual void RestoreLayoutAfterParentChange() {}
    // The local position as a layout computed it, announced with the caller's change bits.
    void SetLocalPositionWithMask(const Vector3f& position, uint32_t mask)
    {
        m_LocalPosition = position;
        NotifyTransformChanged(mask);
    }

private:
    static constexpr int kMaxCachedChain = 31;

    void CalculateLocalToWorldMatrixDeep(Matrix4x4f& out);
    int ComputeTransformType(int accumulated) const;
    Vector3f InverseScale(const Vector3f& v) const;

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedLocalToWorld;
    uint8_t m_CachedTransformType;
    uint8_t m_CacheValid;
    uint8_t m_HasChanged;
    uint8_t m_PendingChangeMask;
    uint8_t m_ScaleKind;
    uint8_t m_ListensForChanges;
    // The parent chain was walked to a root since the links were last read (a damaged file can link a loop).
    uint8_t m_ParentChainChecked;
    TransformList m_Children;
    PPtr<Transform> m_Father;
};
