/*
 * Builds cloth from cooked meshes and runs it as Bullet soft bodies. A stream is checked and read
 * into a shared mesh, from which ClothImpl makes a particle per vertex and adds the body to the
 * scene's world. PreStep adds accelerations, damps edges and moves pinned particles with their
 * bodies; PostStep applies targets, tears and copies the result to the caller's buffers. The
 * public setters change the stored description, and ApplyMaterial, RebuildLinks and
 * ApplyActivation carry it to the body. Faces, links and anchors point into the particle array, so
 * it must not be reallocated while they exist.
 */
#include "Platform/Physics/PhysicsClothPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace PhysicsKitDetail;

// Cloth over the library's soft bodies: the mesh's vertices are the particles, its triangles the faces and their
// edges the links; bending adds links across two edges. Tearing, the skinned targets and the written buffers
// are ours.

namespace
{
constexpr uint32_t kClothMeshMagic = 0x48544C43; // "CLTH"
constexpr uint32_t kClothMeshVersion = 1;

// The cast relies on the object really being a ClothImpl, which is what CreateCloth makes.
ClothImpl& ClothImplOf(PhysicsCloth& c)
{
    return static_cast<ClothImpl&>(c);
}

const ClothImpl& ClothImplOf(const PhysicsCloth& c)
{
    return static_cast<const ClothImpl&>(c);
}

// NaN fails both comparisons, so it counts as outside the range.
bool Unit(float v)
{
    return v >= 0 && v <= 1;
}

// Whether a point lies in the shape, within the tolerance.
bool Contains(const ShapeImpl& shape, const btVector3& world, float tolerance)
{
    const btVector3 p = shape.WorldTransform().inverse() * world;
    const PhysicsVec3& d = shape.dimensions;
    switch (shape.type)
    {
    case kPhysicsSphereShape:
        return p.length() <= d.x + tolerance;
    case kPhysicsBoxShape:
        return std::fabs(p.x()) <= d.x + tolerance && std::fabs(p.y()) <= d.y + tolerance &&
               std::fabs(p.z()) <= d.z + tolerance;
    case kPhysicsCapsuleShape:
    {
        // The capsule's axis is y, d.x its radius and d.y the length between its cap centres. With
        // radius 0.5 and length 2, the point (0, 1.4, 0) clamps to (0, 1, 0) on the axis, is 0.4
        // away and so lies inside.
        const float half = d.y * 0.5f;
        const btVector3 onAxis(0, std::clamp(float(p.y()), -half, half), 0);
        return (p - onAxis).length() <= d.x + tolerance;
    }
    default:
    {
        // Other shapes are tested by their world bounding box only, so a point near a corner of
        // the box can count as inside though the shape itself does not reach it.
        btVector3 lo, hi;
        shape.shape->getAabb(shape.WorldTransform(), lo, hi);
        const btVector3 t(tolerance, tolerance, tolerance);
        lo -= t;
        hi += t;
        return world.x() >= lo.x() && world.y() >= lo.y() && world.z() >= lo.z() && world.x() <= hi.x() &&
               world.y() <= hi.y() && world.z() <= hi.z();
    }
    }
}

// Sums half the cross product of two sides for each triangle, after the pose is applied. The
// constructor multiplies this by the density to get the cloth's mass.
float MeshArea(const ClothMeshImpl& mesh, const btTransform& pose)
{
    float area = 0;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
    {
        btVector3 v[3];
        for (int k = 0; k < 3; ++k)
        {
            const float* q = &mesh.points[size_t(mesh.triangles[t + k]) * 3];
            v[k] = pose * btVector3(q[0], q[1], q[2]);
        }
        area += float((v[1] - v[0]).cross(v[2] - v[0]).length()) * 0.5f;
    }
    return area;
}

template <class T>
void Put(void* base, uint32_t stride, size_t index, const T& value)
{
    std::memcpy(static_cast<uint8_t*>(base) + size_t(stride) * index, &value, sizeof(T));
}
} // namespace

namespace PhysicsKitDetail
{
// Each cloth holds one reference, taken in its constructor and given back by
// ReleasePhysicsClothMesh in its destructor, so the creator may release a mesh that cloths still
// use.
void RetainMesh(ClothMeshImpl* mesh)
{
    ++mesh->references;
}
} // namespace PhysicsKitDetail

// Checks the whole description before the first word is stored, so a refused mesh leaves the
// stream untouched. The result is five words, then packed points and indices: 4 vertices and 2
// triangles take 20 + 48 + 12 = 80 bytes.
bool CookPhysicsClothMesh(const PhysicsClothMeshDesc& desc, PhysicsStream& stream)
{
    // Indices are 16 bits wide, which bounds the vertex count. The strides must cover three floats
    // (12 bytes) and three indices (6 bytes).
    if (desc.vertexCount == 0 || desc.triangleCount == 0 || desc.points == nullptr || desc.triangles == nullptr ||
        desc.vertexCount > 0xFFFF || desc.pointStride < 12 || desc.triangleStride < 6)
        return false;
    const auto* points = reinterpret_cast<const uint8_t*>(desc.points);
    const auto* triangles = reinterpret_cast<const uint8_t*>(desc.triangles);
    for (uint32_t i = 0; i < desc.vertexCount; ++i)
    {
        float p[3];
        std::memcpy(p, points + size_t(i) * desc.pointStride, sizeof(p));
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return false;
    }
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        uint16_t v[3];
        std::memcpy(v, triangles + size_t(t) * desc.triangleStride, sizeof(v));
        if (v[0] >= desc.vertexCount || v[1] >= desc.vertexCount || v[2] >= desc.vertexCount)
            return false;
    }
    stream.StoreDword(kClothMeshMagic).StoreDword(kClothMeshVersion);
    stream.StoreDword(desc.vertexCount).StoreDword(desc.triangleCount).StoreDword(desc.flags);
    for (uint32_t i = 0; i < desc.vertexCount; ++i)
        stream.StoreBuffer(points + size_t(i) * desc.pointStride, 12);
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
        stream.StoreBuffer(triangles + size_t(t) * desc.triangleStride, 6);
    return true;
}

// Reads what CookPhysicsClothMesh wrote, in the same order. Returns null for a foreign header,
// counts out of range or an index past the last vertex; otherwise the caller gets a mesh to hand
// to ReleasePhysicsClothMesh.
PhysicsClothMesh* CreatePhysicsClothMesh(PhysicsStream& stream)
{
    if (stream.ReadDword() != kClothMeshMagic || stream.ReadDword() != kClothMeshVersion)
        return nullptr;
    const uint32_t vertices = stream.ReadDword();
    const uint32_t triangles = stream.ReadDword();
    const uint32_t flags = stream.ReadDword();
    // The counts are bounded before anything is allocated from them. At the triangle limit the
    // index data is 16,777,216 * 6 = 100,663,296 bytes, which still fits the 32-bit size given to
    // ReadBuffer.
    if (vertices == 0 || vertices > 0xFFFF || triangles == 0 || triangles > 0x1000000)
        return nullptr;
    auto* mesh = new ClothMeshImpl();
    mesh->points.resize(size_t(vertices) * 3);
    mesh->triangles.resize(size_t(triangles) * 3);
    stream.ReadBuffer(mesh->points.data(), uint32_t(mesh->points.size() * sizeof(float)));
    stream.ReadBuffer(mesh->triangles.data(), uint32_t(mesh->triangles.size() * sizeof(uint16_t)));
    mesh->tearable = (flags & kPhysicsClothMeshTearable) != 0;
    // The constructor and MeshArea index the points by these values without further tests, so a
    // bad one has to be refused here.
    for (uint16_t index : mesh->triangles)
        if (index >= vertices)
        {
            delete mesh;
            return nullptr;
        }
    return mesh;
}

// Null is accepted. The mesh goes only when the last reference does.
void ReleasePhysicsClothMesh(PhysicsClothMesh* mesh)
{
    auto* m = static_cast<ClothMeshImpl*>(mesh);
    if (m != nullptr && --m->references == 0)
        delete m;
}

uint32_t PhysicsClothMesh::GetVertexCount() const
{
    return uint32_t(static_cast<const ClothMeshImpl*>(this)->points.size() / 3);
}

uint32_t PhysicsClothMesh::GetTriangleCount() const
{
    return uint32_t(static_cast<const ClothMeshImpl*>(this)->triangles.size() / 3);
}

bool PhysicsClothMesh::IsTearable() const
{
    return static_cast<const ClothMeshImpl*>(this)->tearable;
}

// Conditions are written as !(x > 0) rather than x <= 0 so that NaN is refused too. CreateCloth
// depends on this check, as the constructor uses the mesh and the buffers without testing them.
bool PhysicsClothDesc::IsValid() const
{
    // The position buffer must hold at least the untorn mesh; any room beyond that is what tearing
    // can use for new particles.
    if (clothMesh == nullptr || meshData.positions == nullptr || meshData.numVertices == nullptr ||
        meshData.maxVertices < clothMesh->GetVertexCount())
        return false;
    if (meshData.indices != nullptr && meshData.maxIndices < clothMesh->GetTriangleCount() * 3)
        return false;
    // Stretching stiffness must be above zero because the library divides by it when it derives
    // the links' constants.
    if (!(density > 0) || !(thickness > 0) || !(stretchingStiffness > 0) || stretchingStiffness > 1)
        return false;
    if (!Unit(bendingStiffness) || !Unit(dampingCoefficient) || !Unit(friction) ||
        !Unit(attachmentResponseCoefficient) || !(collisionResponseCoefficient >= 0) || !(pressure >= 0))
        return false;
    // The tear factor matters only for a tearable cloth, so other descriptions may leave it at any
    // value.
    if ((flags & kPhysicsClothTearable) && !(tearFactor > 1))
        return false;
    // Infinity passes the greater-than-zero tests above, so density and thickness are checked for
    // it here.
    return std::isfinite(density) && std::isfinite(thickness) && solverIterations >= 1;
}

// The description is copied, but its buffer pointers still lead to the caller's memory, which
// WriteMeshData fills after steps. That memory must therefore outlive the cloth.
ClothImpl::ClothImpl(SceneImpl& owner, const PhysicsClothDesc& description)
    : scene(&owner), desc(description), mesh(static_cast<ClothMeshImpl*>(description.clothMesh))
{
    RetainMesh(mesh);
    // Particles live in world space: the pose is applied once here and is not used again for the
    // simulation.
    const btTransform pose = ToBt(desc.globalPose);
    const int count = int(mesh->points.size() / 3);
    std::vector<btVector3> x(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        x[size_t(i)] = pose * btVector3(mesh->points[size_t(i) * 3], mesh->points[size_t(i) * 3 + 1],
                                        mesh->points[size_t(i) * 3 + 2]);
    // Room for every particle tearing may add, made before the first: the faces, links and the particles' tree
    // hold pointers into the array.
    body = std::make_unique<btSoftBody>(&scene->world->getWorldInfo());
    // The limit of 0xFFFF keeps particle indices within the 16 bits used for faces, parents and
    // the written indices.
    body->m_nodes.reserve(std::max(count, int(std::min<uint32_t>(desc.meshData.maxVertices, 0xFFFF))));
    // A new node takes the body's first material, which this constructor of the library does not make.
    edgeMaterial = body->appendMaterial();
    edgeMaterial->m_kLST = desc.stretchingStiffness;
    edgeMaterial->m_kAST = edgeMaterial->m_kVST = 1;
    for (int i = 0; i < count; ++i)
    {
        body->appendNode(x[size_t(i)], 1);
        body->m_nodes[i].index = i;
    }
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3)
    {
        const int a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        // Rest lengths are recorded by original vertex pair, lower index first, so the two
        // triangles sharing an edge use one entry whichever way each runs along it.
        body->appendFace(a, b, c, edgeMaterial);
        for (auto [i, j] : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, a)})
            restLengths[{std::min(i, j), std::max(i, j)}] = float((x[size_t(i)] - x[size_t(j)]).length());
    }
    // Each particle starts as its own parent. RestLength looks edges up through this table, so a
    // particle standing for another vertex finds that vertex's recorded lengths.
    parents.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        parents[size_t(i)] = uint16_t(i);
    if (desc.flags & kPhysicsClothBending)
    {
        bendMaterial = body->appendMaterial();
        bendMaterial->m_kLST = std::max(desc.bendingStiffness, 0.001f);
    }
    // The faces must be in place by now, since the links are derived from them.
    RebuildLinks();
    // With true the library shares the mass out by the area of the faces around each particle. A
    // density of 0.2 over an area of 6 gives a mass of 1.2; the small minimum keeps a cloth
    // without area from having none.
    body->setTotalMass(std::max(desc.density * MeshArea(*mesh, pose), 1e-6f), true);
    ApplyMaterial();
    body->getCollisionShape()->setMargin(desc.thickness);
    // The pointer and index let code that meets the collision object tell that it is a cloth and
    // find this object again.
    body->setUserPointer(this);
    body->setUserIndex(kClothObject);
    scene->world->addSoftBody(body.get());
    inWorld = true;
    ApplyActivation();
}

// The world holds a plain pointer to the body, so the body must leave it before being freed. The
// mesh reference is given back last.
ClothImpl::~ClothImpl()
{
    if (inWorld)
        scene->world->removeSoftBody(body.get());
    body.reset();
    ReleasePhysicsClothMesh(mesh);
}

// Carries the description's stiffness, damping, friction and pressure to the library. It can be
// called at any time after the edge material exists and does not change which links there are.
void ClothImpl::ApplyMaterial()
{
    btSoftBody::Config& cfg = body->m_cfg;
    cfg.piterations = std::max(desc.solverIterations, 1) * kIterationsPerSolverIteration;
    // The library's damping slows every particle, as air would; ours damps the edges' stretching (DampLinks)
    // and slows the particles only a little, so that a swinging cloth comes to rest.
    cfg.kDP = (desc.flags & kPhysicsClothDamping) ? std::clamp(desc.dampingCoefficient, 0.0f, 1.0f) * kAirDamping : 0;
    cfg.kDF = desc.friction;
    cfg.kPR = (desc.flags & kPhysicsClothPressure) ? desc.pressure : 0;
    cfg.kAHR = 1;
    edgeMaterial->m_kLST = desc.stretchingStiffness;
    // A bending stiffness of zero becomes 0.001, as the library divides by it. With bending off
    // the value may be 0, because RebuildLinks then makes no link of this material.
    if (bendMaterial != nullptr)
        bendMaterial->m_kLST = (desc.flags & kPhysicsClothBending) ? std::max(desc.bendingStiffness, 0.001f) : 0;
    // Asks the library to recompute the link constants it caches; without it a new stiffness would
    // not reach existing links.
    body->m_bUpdateRtCst = true;
}

void ClothImpl::ApplyActivation()
{
    // An awake cloth is kept from being deactivated by the library, so that sleep begins and ends
    // only through our own flag. The forced call is needed because the ordinary one does not
    // replace DISABLE_DEACTIVATION.
    body->forceActivationState(sleeping || IsStatic() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

// Both ends are mapped to their parents before the lookup. A pair that was no edge of the original
// mesh has no entry and gets its present distance.
float ClothImpl::RestLength(int a, int b) const
{
    const int pa = parents[size_t(a)], pb = parents[size_t(b)];
    auto found = restLengths.find({std::min(pa, pb), std::max(pa, pb)});
    if (found != restLengths.end())
        return found->second;
    return float((body->m_nodes[a].m_x - body->m_nodes[b].m_x).length());
}

// Derives all links anew from the present faces. Needed whenever the faces' particles change or
// bending is switched, since old links could join the wrong particles.
void ClothImpl::RebuildLinks()
{
    body->m_links.resize(0);
    btSoftBody::Node* first = &body->m_nodes[0];
    std::vector<std::pair<int, int>> edges;
    edges.reserve(size_t(body->m_faces.size()) * 3);
    for (int f = 0; f < body->m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body->m_faces[f];
        for (int k = 0; k < 3; ++k)
        {
            // The faces store pointers; subtracting the array's start turns them back into
            // indices.
            const int i = int(face.m_n[k] - first), j = int(face.m_n[(k + 1) % 3] - first);
            edges.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(edges.begin(), edges.end());
    // A shared edge appears once per triangle, and a doubled link would be solved twice. Triangles
    // (0,1,2) and (0,2,3) give six sides but five links, as 0-2 is shared.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (const auto& [i, j] : edges)
    {
        body->appendLink(i, j, edgeMaterial);
        // appendLink measures the particles where they are now; the recorded length replaces that.
        body->m_links[body->m_links.size() - 1].m_rl = RestLength(i, j);
    }
    // The library finds pairs two links apart by walking the existing links, so this must follow
    // the edge links.
    if (bendMaterial != nullptr && (desc.flags & kPhysicsClothBending))
        body->generateBendingConstraints(2, bendMaterial);
    body->m_bUpdateRtCst = true;
}

// The order matters: velocities are changed first, then pinned particles are placed, and only then
// is the stretch at the attachments measured.
void ClothImpl::PreStep(float step)
{
    if (sleeping || IsStatic())
        return;
    btVector3 acceleration = externalAcceleration;
    // The library adds the world's gravity to every soft body, so a cloth without gravity gets the
    // opposite. With gravity (0, -9.81, 0) and no external acceleration this adds (0, 9.81, 0) *
    // step.
    if ((desc.flags & kPhysicsClothGravity) == 0)
        acceleration -= scene->world->getWorldInfo().m_gravity;
    if (!acceleration.fuzzyZero())
        body->addVelocity(acceleration * step);
    if (desc.flags & kPhysicsClothDamping)
        DampLinks(std::clamp(desc.dampingCoefficient, 0.0f, 1.0f));
    FollowPins(step);
    // Measured before the solve: what the holding bodies' moves stretched.
    if (!tearableHolds.empty())
        TearAttachments();
}

// Puts each pinned particle at its stored place on its body. PreStep passes the step, so that the
// particle moves along with the body; PostStep passes 0 to put it exactly on the body's new pose,
// at rest.
void ClothImpl::FollowPins(float step)
{
    for (const Pin& pin : pins)
    {
        btSoftBody::Node& n = body->m_nodes[pin.node];
        const btVector3 at = pin.body->getWorldTransform() * pin.local;
        // m_q is the position the library measures movement from, so both are set to keep the jump
        // from turning into velocity.
        n.m_x = n.m_q = at;
        // The library moves a particle of no mass by its velocity through the step.
        n.m_v = step > 0 ? pin.body->getVelocityInLocalPoint(at - pin.body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    }
}

// Changes only the speed along each edge, so swinging and turning are left alone. The changes are
// equal and opposite once weighed by mass, which keeps the total momentum. Links are handled in
// turn, each seeing the velocities the previous ones left.
void ClothImpl::DampLinks(float coefficient)
{
    // The share of each edge's stretching speed taken away, split by the particles' inverse masses.
    for (int i = 0; i < body->m_links.size(); ++i)
    {
        btSoftBody::Link& link = body->m_links[i];
        btSoftBody::Node& a = *link.m_n[0];
        btSoftBody::Node& b = *link.m_n[1];
        const btScalar inverse = a.m_im + b.m_im;
        btVector3 along = b.m_x - a.m_x;
        const btScalar length = along.length();
        // Two particles without mass cannot be moved, and an edge of no length has no direction;
        // both would divide by zero.
        if (inverse <= 0 || length < SIMD_EPSILON)
            continue;
        along /= length;
        // With inverse masses of 1 each, a stretching speed of 2 and a coefficient of 0.5, the
        // change is 2 * 0.5 / 2 = 0.5. One end gains it and the other loses it, leaving a speed of
        // 1.
        const btVector3 change = along * ((b.m_v - a.m_v).dot(along) * coefficient / inverse);
        a.m_v += change * a.m_im;
        b.m_v -= change * b.m_im;
    }
}

// Keeps each particle within a sphere around its skinned target. Particles added after the targets
// were set have no entry and stay free.
void ClothImpl::HoldToTargets()
{
    const int count = std::min(int(targetPositions.size()), body->m_nodes.size());
    for (int i = 0; i < count; ++i)
    {
        btSoftBody::Node& n = body->m_nodes[i];
        const btVector3& target = targetPositions[size_t(i)];
        // Without a coefficient the reach is 0, which fixes the particle to its target. A negative
        // distance is treated as 0 below.
        const float reach = size_t(i) < coefficients.size() ? coefficients[size_t(i)].maxDistance : 0.0f;
        const btVector3 offset = n.m_x - target;
        const float distance = float(offset.length());
        if (distance <= std::max(reach, 0.0f))
            continue;
        const btVector3 out = distance > 1e-6f ? offset / distance : btVector3(0, 0, 0);
        // With a reach of 0.1 and a distance of 0.3, the particle returns to 0.1 from the target
        // in the same direction. Only the outward speed is removed, so it can still slide along
        // the sphere or fall back in.
        n.m_x = target + out * std::max(reach, 0.0f);
        const btScalar outward = n.m_v.dot(out);
        if (outward > 0)
            n.m_v -= out * outward;
    }
}

// Tearing can add particles and redirect faces, so the buffers are written last. A sleeping or
// static cloth returns early and leaves them as they were.
void ClothImpl::PostStep(float)
{
    if (sleeping || IsStatic())
        return;
    FollowPins(0);
    if (!targetPositions.empty())
        HoldToTargets();
    if (desc.flags & kPhysicsClothTearable)
        Tear();
    WriteMeshData();
}

// Copies particles, faces and parents to the caller's buffers, each cut to its capacity. The
// optional groups are skipped when a pointer is null; positions and the vertex count are required
// by IsValid.
void ClothImpl::WriteMeshData()
{
    const PhysicsClothMeshData& md = desc.meshData;
    body->updateNormals();
    const int count = std::min(body->m_nodes.size(), int(md.maxVertices));
    for (int i = 0; i < count; ++i)
    {
        const btSoftBody::Node& n = body->m_nodes[i];
        Put(md.positions, md.positionStride, size_t(i), FromBt(n.m_x));
        if (md.normals != nullptr)
            Put(md.normals, md.normalStride, size_t(i), FromBt(n.m_n));
    }
    if (md.indices != nullptr && md.numIndices != nullptr)
    {
        const btSoftBody::Node* first = &body->m_nodes[0];
        // Only whole triangles are written: room for 10 indices gives 3 faces and a count of 9.
        const int faces = std::min(body->m_faces.size(), int(md.maxIndices / 3));
        for (int f = 0; f < faces; ++f)
            for (int k = 0; k < 3; ++k)
                Put(md.indices, md.indexStride, size_t(f) * 3 + size_t(k),
                    uint16_t(body->m_faces[f].m_n[k] - first));
        *md.numIndices = uint32_t(faces) * 3;
    }
    if (md.parentIndices != nullptr && md.numParentIndices != nullptr)
    {
        const int parentCount = std::min(count, int(md.maxParentIndices));
        for (int i = 0; i < parentCount; ++i)
            Put(md.parentIndices, md.parentIndexStride, size_t(i), parents[size_t(i)]);
        *md.numParentIndices = uint32_t(parentCount);
    }
    *md.numVertices = uint32_t(count);
}

// Lets go of tearable attachments whose particle has an edge stretched beyond the attachment tear
// factor. An edge of rest length 0.1 now 0.25 long has a ratio of 2.5 and lets go at a factor of
// 2.
void ClothImpl::TearAttachments()
{
    // The longest stretch of each particle's edges, against its rest length.
    std::vector<float> stretch(size_t(body->m_nodes.size()), 0.0f);
    for (int l = 0; l < body->m_links.size(); ++l)
    {
        const btSoftBody::Link& link = body->m_links[l];
        // Bending links are no edges of the cloth, and a rest length of zero gives no ratio.
        if (link.m_bbending || link.m_rl <= 0)
            continue;
        const float ratio = float((link.m_n[0]->m_x - link.m_n[1]->m_x).length() / link.m_rl);
        for (const btSoftBody::Node* node : link.m_n)
        {
            float& longest = stretch[size_t(node - &body->m_nodes[0])];
            longest = std::max(longest, ratio);
        }
    }
    // Running backwards keeps the indices still to be visited valid after an erase. The hold is
    // copied because the erase would overwrite a reference to it.
    for (size_t h = tearableHolds.size(); h-- > 0;)
    {
        const TearableHold hold = tearableHolds[h];
        btSoftBody::Node& n = body->m_nodes[hold.node];
        if (!(stretch[size_t(hold.node)] > desc.attachmentTearFactor))
            continue;
        tearableHolds.erase(tearableHolds.begin() + std::ptrdiff_t(h));
        if (!n.m_battach)
            continue; // its body went; the particle was let go then
        pins.erase(std::remove_if(pins.begin(), pins.end(), [&](const Pin& pin) { return pin.node == hold.node; }),
                   pins.end());
        for (int a = body->m_anchors.size() - 1; a >= 0; --a)
            if (body->m_anchors[a].m_node == &n)
            {
                // Swapping with the last anchor and popping removes it without shifting the rest.
                // The anchor swapped in comes from a higher index and has already been looked at.
                body->m_anchors.swap(a, body->m_anchors.size() - 1);
                body->m_anchors.pop_back();
            }
        n.m_battach = 0;
        // Restores the mass that AttachToShape took away. A particle that had none before stays
        // fixed.
        if (hold.mass > 0)
            body->setMass(hold.node, hold.mass);
        --attachedCount;
    }
}

// Must run before the body is destroyed, because pins and anchors hold plain pointers to it and
// would be followed on the next step.
void ClothImpl::ForgetBody(const btCollisionObject* object)
{
    // A particle whose body went stays where it was.
    pins.erase(std::remove_if(pins.begin(), pins.end(), [&](const Pin& pin) { return pin.body == object; }),
               pins.end());
    for (int i = body->m_anchors.size() - 1; i >= 0; --i)
        if (body->m_anchors[i].m_body == object)
        {
            body->m_anchors[i].m_node->m_battach = 0;
            body->m_anchors.swap(i, body->m_anchors.size() - 1);
            body->m_anchors.pop_back();
        }
    // appendAnchor was told to switch off collision with the anchored body, which puts the body on
    // this list; its pointer has to leave too.
    body->m_collisionDisabledObjects.remove(object);
}

PhysicsScene& PhysicsCloth::GetScene() const
{
    return *ClothImplOf(*this).scene;
}

void* PhysicsCloth::GetUserData() const
{
    return ClothImplOf(*this).desc.userData;
}

PhysicsClothMesh* PhysicsCloth::GetClothMesh() const
{
    return ClothImplOf(*this).mesh;
}

int PhysicsCloth::GetParticleCount() const
{
    return ClothImplOf(*this).body->m_nodes.size();
}

uint32_t PhysicsCloth::GetFlags() const
{
    return ClothImplOf(*this).desc.flags;
}

// Applies only what the changed bits call for. The new flags are stored first because
// RebuildLinks, ApplyMaterial and ApplyActivation read them from the description.
void PhysicsCloth::SetFlags(uint32_t flags)
{
    ClothImpl& c = ClothImplOf(*this);
    const uint32_t changed = c.desc.flags ^ flags;
    c.desc.flags = flags;
    // A cloth created without bending has no bending material yet. It is made once and kept when
    // bending is switched off again.
    if ((changed & kPhysicsClothBending) && (flags & kPhysicsClothBending) && c.bendMaterial == nullptr)
        c.bendMaterial = c.body->appendMaterial();
    if (changed & kPhysicsClothBending)
        c.RebuildLinks();
    c.ApplyMaterial();
    if (changed & kPhysicsClothStatic)
        c.ApplyActivation();
    if (changed & kPhysicsClothDisableCollision)
        c.scene->MarkFilterDirty();
}

float PhysicsCloth::GetDensity() const
{
    return ClothImplOf(*this).desc.density;
}

float PhysicsCloth::GetTearFactor() const
{
    return ClothImplOf(*this).desc.tearFactor;
}

float PhysicsCloth::GetPressure() const
{
    return ClothImplOf(*this).desc.pressure;
}

float PhysicsCloth::GetFriction() const
{
    return ClothImplOf(*this).desc.friction;
}

float PhysicsCloth::GetThickness() const
{
    return ClothImplOf(*this).desc.thickness;
}

// The value is kept even while bending is off and takes effect when the flag is set.
void PhysicsCloth::SetBendingStiffness(float value)
{
    ClothImplOf(*this).desc.bendingStiffness = value;
    ClothImplOf(*this).ApplyMaterial();
}

void PhysicsCloth::SetStretchingStiffness(float value)
{
    ClothImplOf(*this).desc.stretchingStiffness = value;
    ClothImplOf(*this).ApplyMaterial();
}

// Stored as given; the limit to 0..1 is applied where it is used, in ApplyMaterial and PreStep.
void PhysicsCloth::SetDampingCoefficient(float value)
{
    ClothImplOf(*this).desc.dampingCoefficient = value;
    ClothImplOf(*this).ApplyMaterial();
}

void PhysicsCloth::SetFriction(float value)
{
    ClothImplOf(*this).desc.friction = value;
    ClothImplOf(*this).ApplyMaterial();
}

void PhysicsCloth::SetPressure(float value)
{
    ClothImplOf(*this).desc.pressure = value;
    ClothImplOf(*this).ApplyMaterial();
}

void PhysicsCloth::SetTearFactor(float value)
{
    ClothImplOf(*this).desc.tearFactor = value;
}

void PhysicsCloth::SetAttachmentTearFactor(float value)
{
    ClothImplOf(*this).desc.attachmentTearFactor = value;
}

// The thickness is also the tolerance AttachToShape uses, so later attachments reach as far as the
// new value.
void PhysicsCloth::SetThickness(float value)
{
    ClothImpl& c = ClothImplOf(*this);
    c.desc.thickness = value;
    c.body->getCollisionShape()->setMargin(value);
}

void PhysicsCloth::SetSelfCollisionThickness(float value)
{
    ClothImplOf(*this).desc.selfCollisionThickness = value;
}

void PhysicsCloth::SetCollisionResponseCoefficient(float value)
{
    ClothImplOf(*this).desc.collisionResponseCoefficient = value;
}

// Read when a two-way attachment is made, so existing anchors keep the influence they got.
void PhysicsCloth::SetAttachmentResponseCoefficient(float value)
{
    ClothImplOf(*this).desc.attachmentResponseCoefficient = value;
}

PhysicsVec3 PhysicsCloth::GetExternalAcceleration() const
{
    return FromBt(ClothImplOf(*this).externalAcceleration);
}

void PhysicsCloth::SetExternalAcceleration(const PhysicsVec3& acceleration)
{
    ClothImplOf(*this).externalAcceleration = ToBt(acceleration);
}

// Attaches every free particle touching the shape at its present position. Two-way attachment to a
// dynamic actor uses an anchor, so the cloth pulls back; one-way pins the particle to follow; a
// shape whose actor is not dynamic simply fixes it.
void PhysicsCloth::AttachToShape(PhysicsShape& shape, uint32_t attachmentFlags)
{
    ClothImpl& c = ClothImplOf(*this);
    const ShapeImpl& s = PhysicsKitDetail::Impl(shape);
    // Shapes of another scene are ignored, as their bodies belong to another world.
    if (s.actor->scene != c.scene)
        return;
    auto* rigid = s.actor->dynamic ? static_cast<btRigidBody*>(s.actor->object.get()) : nullptr;
    const float influence =
        (attachmentFlags & kPhysicsClothAttachmentTwoWay) ? c.desc.attachmentResponseCoefficient : 0.0f;
    for (int i = 0; i < c.body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& n = c.body->m_nodes[i];
        // An attached particle is skipped, so repeated calls or overlapping shapes neither attach
        // nor count it twice.
        if (n.m_battach || !Contains(s, n.m_x, c.desc.thickness))
            continue;
        // The mass is noted before setMass(i, 0) below destroys it, since TearAttachments needs it
        // to free the particle.
        if (attachmentFlags & kPhysicsClothAttachmentTearable)
            c.tearableHolds.push_back({i, n.m_im > 0 ? 1 / n.m_im : btScalar(0)});
        if (rigid != nullptr && (attachmentFlags & kPhysicsClothAttachmentTwoWay))
        {
            const btVector3 local = rigid->getWorldTransform().inverse() * n.m_x;
            // The influence is at least 0.01, so a response coefficient of 0 still gives a weak
            // anchor. appendAnchor marks the particle as attached itself; the other two branches
            // do it by hand.
            c.body->appendAnchor(i, rigid, local, true, std::max(influence, 0.01f));
        }
        else if (rigid != nullptr)
        {
            c.pins.push_back({i, rigid, rigid->getWorldTransform().inverse() * n.m_x});
            // Without mass the solver cannot move the particle, so only FollowPins does.
            c.body->setMass(i, 0);
            n.m_battach = 1;
        }
        else
        {
            // A static shape holds the particle where it is.
            c.body->setMass(i, 0);
            n.m_battach = 1;
        }
        ++c.attachedCount;
    }
}

int PhysicsCloth::GetAttachedParticleCount() const
{
    return ClothImplOf(*this).attachedCount;
}

bool PhysicsCloth::IsSleeping() const
{
    return ClothImplOf(*this).sleeping;
}

void PhysicsCloth::WakeUp(float)
{
    ClothImpl& c = ClothImplOf(*this);
    c.sleeping = false;
    c.ApplyActivation();
}

// Velocities are cleared so that the cloth does not resume its old motion when woken.
void PhysicsCloth::PutToSleep()
{
    ClothImpl& c = ClothImplOf(*this);
    c.sleeping = true;
    for (int i = 0; i < c.body->m_nodes.size(); ++i)
        c.body->m_nodes[i].m_v.setZero();
    c.ApplyActivation();
}

// Takes world positions, one per current particle. After tearing that is more than the mesh's
// vertex count, so the buffer must be sized by GetParticleCount.
void PhysicsCloth::SetPositions(const void* buffer, uint32_t stride)
{
    ClothImpl& c = ClothImplOf(*this);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    for (int i = 0; i < c.body->m_nodes.size(); ++i)
    {
        float p[3];
        std::memcpy(p, bytes + size_t(stride) * size_t(i), sizeof(p));
        btSoftBody::Node& n = c.body->m_nodes[i];
        // Setting m_q as well makes this a jump without speed.
        n.m_x = n.m_q = btVector3(p[0], p[1], p[2]);
        n.m_v.setZero();
    }
}

// Once targets are set, PostStep holds the particles to them after each step. With no coefficients
// given, every particle with a target is placed right on it.
void PhysicsCloth::SetConstrainPositions(const void* buffer, uint32_t stride)
{
    ClothImpl& c = ClothImplOf(*this);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    c.targetPositions.resize(size_t(c.body->m_nodes.size()));
    for (size_t i = 0; i < c.targetPositions.size(); ++i)
    {
        float p[3];
        std::memcpy(p, bytes + size_t(stride) * i, sizeof(p));
        c.targetPositions[i] = btVector3(p[0], p[1], p[2]);
    }
}

void PhysicsCloth::SetConstrainNormals(const void* buffer, uint32_t stride)
{
    ClothImpl& c = ClothImplOf(*this);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    c.targetNormals.resize(size_t(c.body->m_nodes.size()));
    for (size_t i = 0; i < c.targetNormals.size(); ++i)
    {
        float p[3];
        std::memcpy(p, bytes + size_t(stride) * i, sizeof(p));
        c.targetNormals[i] = btVector3(p[0], p[1], p[2]);
    }
}

// Copies one whole constraint per current particle; the stride may exceed the structure's size
// when it sits among other vertex data.
void PhysicsCloth::SetConstrainCoefficients(const PhysicsClothConstraint* coefficients, uint32_t stride)
{
    ClothImpl& c = ClothImplOf(*this);
    const auto* bytes = reinterpret_cast<const uint8_t*>(coefficients);
    c.coefficients.resize(size_t(c.body->m_nodes.size()));
    for (size_t i = 0; i < c.coefficients.size(); ++i)
        std::memcpy(&c.coefficients[i], bytes + size_t(stride) * i, sizeof(PhysicsClothConstraint));
}

// The scene owns the cloth, and the returned pointer stays valid until ReleaseCloth or the scene's
// end. Storing it by unique_ptr means growth of the list does not move it.
PhysicsCloth* PhysicsScene::CreateCloth(const PhysicsClothDesc& desc)
{
    SceneImpl& s = Impl(*this);
    if (!desc.IsValid())
    {
        ReportKitError("Cloth descriptor is invalid");
        return nullptr;
    }
    s.cloths.push_back(std::make_unique<ClothImpl>(s, desc));
    return s.cloths.back().get();
}

// Destroys the cloth, which also takes its body out of the world. A cloth of another scene is not
// found and nothing happens. Later cloths move down one index.
void PhysicsScene::ReleaseCloth(PhysicsCloth& cloth)
{
    SceneImpl& s = Impl(*this);
    auto it = std::find_if(s.cloths.begin(), s.cloths.end(), [&](const auto& c) { return c.get() == &cloth; });
    if (it != s.cloths.end())
        s.cloths.erase(it);
}

int PhysicsScene::GetClothCount() const
{
    return int(Impl(*this).cloths.size());
}

PhysicsCloth* PhysicsScene::GetCloth(int index) const
{
    const SceneImpl& s = Impl(*this);
    // Null for an index out of range, negative ones included.
    return index >= 0 && index < int(s.cloths.size()) ? s.cloths[size_t(index)].get() : nullptr;
}
