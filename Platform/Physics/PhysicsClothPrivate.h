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

// The library's position solver passes per solver iteration of the descriptor: its edges give more than the
// descriptor's stiffness promises at one pass each.
inline constexpr int kIterationsPerSolverIteration = 4;
// The share of the damping coefficient that slows the particles' own motion in each step.
inline constexpr float kAirDamping = 0.05f;

class ClothImpl : public PhysicsCloth
{
public:
    ClothImpl(SceneImpl& owner, const PhysicsClothDesc& desc);
    ~ClothImpl();

    bool IsStatic() const { return (desc.flags & kPhysicsClothStatic) != 0; }
    // Before the solve: the external acceleration and, without gravity, gravity taken off again; the pinned
    // particles moved with their bodies, and tearable attachments stretched too far by that let go.
    void PreStep(float step);
    // After it: the skinned targets held, overstretched edges torn, the owner's buffers written.
    void PostStep(float step);
    void HoldToTargets();
    // The one-way attached particles onto their bodies, moving with them through the step.
    void FollowPins(float step);
    // Takes the share of each edge's stretching speed away.
    void DampLinks(float coefficient);
    // Splits the vertices of every edge stretched past the tear factor; false when the capacity is reached.
    void Tear();
    // Lets go of the particles of tearable attachments whose edges are stretched past the attachment tear factor.
    void TearAttachments();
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
    // Particles attached one way to a body: they go where the body takes them and push nothing back, which the
    // library's anchors cannot do (their node correction shrinks with the share pushed back).
    struct Pin
    {
        int node;
        btRigidBody* body;
        btVector3 local;
    };
    std::vector<Pin> pins;
    // Particles held by an attachment made tearable, with the mass they had before it held them.
    struct TearableHold
    {
        int node;
        btScalar mass;
    };
    std::vector<TearableHold> tearableHolds;
    int attachedCount = 0;
    bool sleeping = false;
    bool inWorld = false;
};
} // namespace PhysicsKitDetail
