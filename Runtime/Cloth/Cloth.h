#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Mesh;
class PhysicsCloth;
class PhysicsClothMesh;
class PhysicsScene;
struct PhysicsClothDesc;

namespace Orrin
{
// A mesh simulated as cloth by the kit. The base turns the mesh into the buffers the kit reads and writes every
// step, holds the parameters both cloths share, pauses and resumes, pushes the accelerations each fixed step,
// and turns what the kit wrote (moved vertices, and after tearing new ones) into render buffers. Main thread.
class Cloth : public Behaviour
{
    DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183)
    DECLARE_TRANSFER_FUNCTIONS()

    Cloth(MemLabelId label, ObjectCreationMode mode);
    ~Cloth() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void Create() = 0;
    virtual void Release();
    // The kit cloth goes with its scene, which is released right after.
    void ForgetKitCloth();
    virtual void Suspend();
    virtual void Resume();
    // Takes what the kit wrote since the last call into the render buffers.
    virtual void UpdateRenderData();
    // One pause more (up) or less; the cloth sleeps while any is counted.
    void ChangePauseCount(bool up);
    int GetPauseCount() const { return m_PauseCount; }

    PhysicsCloth* GetKitCloth() const { return m_Cloth; }
    PhysicsScene* GetKitScene() const { return m_ClothScene; }
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);

    // The shared parameters; out-of-range values are clamped with a message.
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float value);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetBendingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetStretchingStiffness(float value);
    float GetDamping() const { return m_Damping; }
    void SetDamping(float value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetSelfCollision(bool value);
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }

    // The counts and buffers the renderer reads.
    uint32_t GetProcessedVertexCount() const { return m_NumVertices; }
    uint32_t GetKitVertexCount() const { return m_NumVerticesFromKit; }
    void MarkKitDataTaken() { m_NumVerticesFromKit = 0; }
    uint32_t GetRenderVertexCount() const { return m_NumVerticesForRendering; }
    uint32_t GetProcessedIndexCount() const { return m_NumIndices; }
    uint32_t GetRenderIndexCount() const { return m_NumIndicesForRendering; }
    const std::vector<Vector3f>& GetRenderPositions() const { return RendersFromSimulation() ? m_Vertices : m_RenderVertices; }
    const std::vector<Vector3f>& GetRenderNormals() const { return RendersFromSimulation() ? m_Normals : m_RenderNormals; }
    const std::vector<uint16_t>& GetRenderIndices() const { return RendersFromSimulation() ? m_Indices : m_RenderIndices; }
    std::vector<ColorRGBA32>& GetColors() { return m_Colors; }
    const std::vector<Vector2f>& GetUV0() const { return m_UV0; }
    const std::vector<Vector2f>& GetUV1() const { return m_UV1; }
    const std::vector<Vector4f>& GetTangents() const { return m_Tangents; }
    const std::vector<uint16_t>& GetVertexRemap() const { return m_VertexRemap; }
    // The simulation buffers the kit writes, one entry per particle.
    std::vector<Vector3f>& GetSimulationPositions() { return m_Vertices; }
    std::vector<Vector3f>& GetSimulationNormals() { return m_Normals; }

    // Fills the simulation (and where needed render) buffers from the mesh; false when its data cannot be had.
    bool SetupMeshData(bool toWorld, bool skinned, int tearCapacity);
    // The parts of the kit's descriptor both cloths fill; the cooked cloth mesh is in it (null on failure).
    void FillCommonDescriptor(PhysicsClothDesc& desc, bool tearable);
    // Makes the kit cloth in the scene; on refusal the cooked mesh goes.
    bool CreateKitCloth(PhysicsScene& scene, PhysicsClothDesc& desc);

protected:
    PhysicsClothMesh* CookClothMesh(bool tearable);
    // Sets or clears kit cloth flag bits.
    void SetKitFlag(uint32_t flag, bool on);
    // The value clamped to [low, high] with the setter's messages; high below low means no upper bound.
    // The high bound of Clamped that sets none.
    static constexpr float kNoUpperBound = -1.0f;
    static float Clamped(float value, float low, bool lowInclusive, float high);
    void StoreParameter(float& field, float value);
    bool RendersFromSimulation() const { return m_VertexRemap.empty() || m_Skinned; }
    // The awake's second pass over the parameters, which pushes them to a live kit cloth.
    virtual void ReapplyParameters();

    Vector3f m_ExternalAcceleration{0, 0, 0};
    Vector3f m_RandomAcceleration{0, 0, 0};
    PPtr<Mesh> m_Mesh;

    PhysicsCloth* m_Cloth = nullptr;
    PhysicsScene* m_ClothScene = nullptr;
    int m_PauseCount = 0;
    bool m_PutToSleep = false;
    bool m_WakeNeeded = false;
    bool m_Skinned = false;

    uint32_t m_NumVertices = 0;
    uint32_t m_NumVerticesFromKit = 0;
    uint32_t m_NumVerticesForRendering = 0;
    uint32_t m_NumIndices = 0;
    uint32_t m_NumIndicesFromKit = 0;
    uint32_t m_NumIndicesForRendering = 0;
    uint32_t m_NumParentIndicesFromKit = 0;

    std::vector<Vector3f> m_Vertices;
    std::vector<Vector3f> m_Normals;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_ParentIndices;
    std::vector<Vector3f> m_RenderVertices;
    std::vector<Vector3f> m_RenderNormals;
    std::vector<uint16_t> m_RenderIndices;
    // The mesh's own triangles, which the render triangles start from.
    std::vector<uint16_t> m_SourceIndices;
    std::vector<Vector4f> m_Tangents;
    std::vector<Vector2f> m_UV0;
    std::vector<Vector2f> m_UV1;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<uint16_t> m_VertexRemap;

private:
    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    // The pause a disabled cloth counts, so that enabling takes exactly that one away again.
    bool m_DisabledPause = false;
    BehaviourListNode m_FixedNode;
};
} // namespace Orrin

// The cloths' one random generator (xorshift of four words), seeded with 1 at start-up.
void ResetClothRandom();
// The next output as a number in [0, 1).
float ClothRandomUnit();
