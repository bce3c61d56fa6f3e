#pragma once

// The kit's cloth over the library's soft bodies; only the kit's sources include this.

#include "Platform/Physics/PhysicsKitPrivate.h"

#include <map>
#include <utility>
#include <vector>

namespace PhysicsKitDetail
{
class ClothMeshImpl : public PhysicsClothMesh
{
public:
    std::vector<float> points;
    std::vector<uint16_t> triangles;
    bool tearable = false;
    int references = 1;
};

void RetainMesh(ClothMeshImpl* mesh);

class ClothImpl : public PhysicsCloth
{
public:
    ClothImpl(SceneImpl& owner, const PhysicsClothDesc& desc);
    ~ClothImpl();

    bool IsStatic() const { return (desc.flags & kPhysicsClothStatic) != 0; }
    // Before the solve: the external acceleration and, without gravity, gravity taken off again.
    void PreStep(float step);
    // After it: the skinned targets held, overstretched edges torn, the owner's buffers written.
    void PostStep(float step);
    void HoldToTargets();
    // Splits the vertices of every edge stretched past the tear factor; false when the capacity is reached.
    void Tear();
    // The edges of the triangles as links, each with the rest length of the edge it was torn from.
    void RebuildLinks();
    void WriteMeshData();
    void ForgetBody(const btCollisionObject* body);
    void ApplyMaterial();
    void ApplyActivation();
    float RestLength(int a, int b) const;

    SceneImpl* scene;
    PhysicsClothDesc desc;
    ClothMeshImpl* mesh = nullptr;
    std::unique_ptr<btSoftBody> body;
    btSoftBody::Material* edgeMaterial = nullptr;
    btSoftBody::Material* bendMaterial = nullptr;
    // Per particle: the mesh vertex it was torn from (itself for the mesh's own).
    std::vector<uint16_t> parents;
    // Rest lengths of the mesh's edges, by the pair of mesh vertices (smaller first).
    std::map<std::pair<int, int>, float> restLengths;
    btVector3 externalAcceleration{0, 0, 0};
    std::vector<btVector3> targetPositions;
    std::vector<btVector3> targetNormals;
    std::vector<PhysicsClothConstraint> coefficients;
    int attachedCount = 0;
    bool sleeping = false;
    bool inWorld = false;
};
} // namespace PhysicsKitDetail
