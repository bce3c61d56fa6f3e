#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class Mesh;
class Object;
class ParticleBuffer;
struct ParticleSystemRuntime;
struct ParticleSystemSettings;

// Where a new particle starts and which way it leaves: a point and a direction on or in one of ten emitter
// shapes. The mesh shape samples a copy of its mesh kept by the module, rebuilt when the mesh changes.
class ShapeModule : public ParticleSystemModule
{
public:
    enum ShapeType
    {
        kSphere = 0,
        kSphereShell = 1,
        kHemisphere = 2,
        kHemisphereShell = 3,
        kCone = 4,
        kBox = 5,
        kMesh = 6,
        kConeShell = 7,
        kConeVolume = 8,
        kConeVolumeShell = 9,
    };
    enum MeshPlacementMode
    {
        kVertex = 0,
        kEdge = 1,
        kTriangle = 2,
    };

    ShapeModule();
    ~ShapeModule() override;
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;

    int32_t type = kCone;
    float radius = 1.0f;
    // Cone half-angle in degrees.
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    int32_t placementMode = kVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

    // Ties the module to its mesh (the owner hears the mesh's change messages), builds the sampling data and
    // reseeds. Main thread.
    void AwakeFromLoad(Object& owner, const ParticleSystemSettings& settings);
    // Seeds from randomSeed, or from NextRandomSeed when that is 0.
    void ResetSeed(const ParticleSystemSettings& settings);
    void UpdateMeshData();
    // The mesh went away: the mesh shape emits nothing until the next awake.
    void DidDeleteMesh();

    // Places particles [first, count) on the shape: positions through the matrix (scaled by the emitter scale)
    // and directions replacing the velocity's direction, keeping its speed.
    void Emit(const ParticleSystemRuntime& runtime, ParticleBuffer& buffer, const Matrix4x4f& matrix, uint32_t first);
    // The shape's box scaled by the emitter scale, grown by the travel of particles leaving it: a, b the
    // shortest and longest distances they travel.
    void CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Vector3f& emitterScale, float a,
                                   float b) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The sampling copy of the mesh.
    struct MeshVertex
    {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
    };
    struct MeshTriangle
    {
        float area;
        uint16_t indices[3];
    };
    using VertexList = std::vector<MeshVertex, StlAllocator<MeshVertex, kMemDynamicArray>>;
    using TriangleList = std::vector<MeshTriangle, StlAllocator<MeshTriangle, kMemDynamicArray>>;
    const VertexList& GetMeshVertices() const { return m_Vertices; }
    const TriangleList& GetMeshTriangles() const { return m_Triangles; }
    float GetTotalMeshArea() const { return m_TotalArea; }
    Mesh* GetResolvedMesh() const { return m_ResolvedMesh; }

private:
    void Unlink();
    // A point and a direction for one particle; false when the shape gives none (a mesh without data).
    bool SampleMesh(Vector3f& point, Vector3f& direction, ColorRGBA32& color);

    Mesh* m_ResolvedMesh = nullptr;
    Object* m_Owner = nullptr;
    VertexList m_Vertices;
    TriangleList m_Triangles;
    float m_TotalArea = 0.0f;
    XorshiftRandom m_Random;
};
