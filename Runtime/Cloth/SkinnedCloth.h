#pragma once

#include <vector>

#include "Runtime/Cloth/Cloth.h"
#include "Runtime/Math/Matrix3x3.h"

class SkinnedMeshRenderer;
class Transform;

// How far each particle of a skinned cloth may leave its skinned position, and its collision sphere.
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxDistance, "maxDistance");
        transfer.Transfer(maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
    }
};

namespace Orrin
{
// A skinned mesh that behaves as cloth: each frame the skinned mesh renderer on its game object hands over the
// skinned vertices as the particles' targets, a cloth scene of its own steps on a worker, and the simulated
// vertices go back into the renderer's buffer. Main thread, but for the write-back.
class SkinnedCloth : public Cloth
{
    DECLARE_OBJECT_CLASS(SkinnedCloth, Cloth, 163)
    DECLARE_TRANSFER_FUNCTIONS()

    SkinnedCloth(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedCloth() override;

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Create() override;
    void Release() override;

    // The renderer's skinned vertices, in one interleaved buffer; normals and tangents may be null.
    void SetSkinnedVertices(void* positions, void* normals, void* tangents, uint32_t stride);
    // After the cloth scene's step, on its worker: the simulated vertices into the renderer's buffer.
    void WriteBack();
    // The coefficients sized to the particles and scaled by the fade-in, handed to the kit cloth.
    void ApplyCoefficients();

    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetBlend() const { return m_CurrentBlend; }

private:
    SkinnedMeshRenderer* GetRenderer() const;
    Transform* GetRootTransform() const;
    void LinkRenderer(SkinnedMeshRenderer& renderer);

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    float m_CurrentBlend = 0.0f;
    float m_TargetBlend = 1.0f;
    float m_FadeTime = 0.1f;
    bool m_Teleport = true;
    Vector3f m_PreviousRootPosition{0, 0, 0};
    Vector3f m_PreviousVelocityTerm{0, 0, 0};
    uint8_t* m_WritePositions = nullptr;
    uint8_t* m_WriteNormals = nullptr;
    uint8_t* m_WriteTangents = nullptr;
    uint32_t m_WriteStride = 0;
    Matrix3x3f m_InverseRootRotation;
    // The renderer this cloth drives, by instance ID: either may go first.
    int m_LinkedRenderer = 0;
    BehaviourListNode m_LateNode;
};
} // namespace Orrin
