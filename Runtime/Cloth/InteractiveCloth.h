#pragma once

#include <vector>

#include "Runtime/Cloth/Cloth.h"

class Collider;

// A cloth attachment: the collider, whether the cloth pulls back on it, whether the attachment can tear.
struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Collider, "m_Collider");
        transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
        transfer.Transfer(m_Tearable, "m_Tearable");
        transfer.Align();
    }
};

namespace Orrin
{
// Cloth of its mesh in the main scene, in world space: it collides with the scene, can tear, can hold a
// pressure and can hang from colliders. A ClothRenderer on the same game object draws it.
class InteractiveCloth : public Cloth
{
    DECLARE_OBJECT_CLASS(InteractiveCloth, Cloth, 160)
    DECLARE_TRANSFER_FUNCTIONS()

    InteractiveCloth(MemLabelId label, ObjectCreationMode mode);
    ~InteractiveCloth() override;

    void Reset() override;
    void FixedUpdate() override;
    void Create() override;
    void Suspend() override;
    void Resume() override;
    void UpdateRenderData() override;

    float GetFriction() const { return m_Friction; }
    void SetFriction(float value);
    float GetDensity() const { return m_Density; }
    void SetDensity(float value);
    float GetPressure() const { return m_Pressure; }
    void SetPressure(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetCollisionResponse(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetAttachmentResponse(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetTearFactor(float value);
    void AttachToCollider(Collider* collider, bool twoWay, bool tearable);
    bool IsTorn() const { return m_Torn; }

protected:
    void ReapplyParameters() override;

private:
    // The kit added vertices by tearing: from then on the cloth holds no pressure.
    void CheckTorn();
    // Attaches the entry when its collider has its kit shape; answers whether it had one.
    bool Attach(const ClothAttachment& attachment);

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    float m_TearFactor = 0.0f;
    std::vector<ClothAttachment> m_AttachedColliders;
    PPtr<Mesh> m_CreatedMesh;
    bool m_Torn = false;
    // Entries whose collider had no kit shape yet when the cloth was made: tried once more at the next fixed step.
    std::vector<size_t> m_PendingAttachments;
};
} // namespace Orrin
