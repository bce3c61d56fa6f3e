/*
 * Cooks triangle meshes and point sets into a stream of tag, version and counted data, then reads
 * such streams back into reference-counted meshes. Cooking checks its input before the first
 * write, so a refused mesh leaves the stream untouched. Creation checks again as it reads and
 * returns null at the first bad value, with the stream part read. The storing and reading sides
 * must keep the same order of fields, so a change to one needs the other and a new version. A
 * separate part derives an inner radius from a mesh's faces for continuous collision.
 */
#include "Platform/Physics/PhysicsKitPrivate.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PhysicsKitDetail;

namespace
{
constexpr uint32_t kTriangleMeshTag = 0x4D525447; // "GTRM"
constexpr uint32_t kConvexMeshTag = 0x58564347;   // "GCVX"
constexpr uint32_t kCookedVersion = 1;
// Cooked meshes are made from 16-bit indexed meshes; counts past these are damage.
constexpr uint32_t kMaxCookedVertices = 1u << 20;
constexpr uint32_t kMaxCookedTriangles = 1u << 22;

bool FinitePoints(const float* points, uint32_t count)
{
    for (uint32_t i = 0; i < count * 3; ++i)
        if (!std::isfinite(points[i]))
            return false;
    return true;
}

void StorePoints(PhysicsStream& stream, const float* points, uint32_t count)
{
    stream.StoreDword(count);
    for (uint32_t i = 0; i < count * 3; ++i)
        stream.StoreFloat(points[i]);
}

// The count is checked before the resize, so a damaged one cannot ask for more than 1,048,576
// points, 12 MiB of floats. Zero points, NaN and infinity are refused too.
bool ReadPoints(PhysicsStream& stream, std::vector<float>& points)
{
    const uint32_t count = stream.ReadDword();
    if (count == 0 || count > kMaxCookedVertices)
        return false;
    points.resize(size_t(count) * 3);
    for (float& p : points)
        p = stream.ReadFloat();
    return FinitePoints(points.data(), count);
}
} // namespace

namespace PhysicsKitDetail
{
void RetainMesh(TriangleMeshImpl* mesh)
{
    ++mesh->references;
}

void RetainMesh(ConvexMeshImpl* mesh)
{
    ++mesh->references;
}
} // namespace PhysicsKitDetail

bool CookPhysicsTriangleMesh(const PhysicsTriangleMeshDesc& desc, PhysicsStream& stream)
{
    if (desc.triangleCount == 0 || desc.vertexCount == 0 || desc.points == nullptr || desc.triangles == nullptr ||
        desc.vertexCount > kMaxCookedVertices || desc.triangleCount > kMaxCookedTriangles ||
        !FinitePoints(desc.points, desc.vertexCount))
        return false;
    for (uint32_t i = 0; i < desc.triangleCount * 3; ++i)
        if (desc.triangles[i] >= desc.vertexCount)
            return false;
    stream.StoreDword(kTriangleMeshTag).StoreDword(kCookedVersion);
    StorePoints(stream, desc.points, desc.vertexCount);
    stream.StoreDword(desc.triangleCount);
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        // Keeping the first index and swapping the other two reverses the order: 4, 5, 6 is stored
        // as 4, 6, 5. The 16-bit indices widen to dwords here, the size that creation reads back.
        const uint16_t* tri = desc.triangles + t * 3;
        // Flipping the winding turns the normals round for a mirrored mesh.
        stream.StoreDword(tri[0]).StoreDword(desc.flipNormals ? tri[2] : tri[1]).StoreDword(desc.flipNormals ? tri[1] : tri[2]);
    }
    return true;
}

bool CookPhysicsConvexMesh(const float* points, uint32_t pointCount, PhysicsStream& stream)
{
    if (points == nullptr || pointCount == 0 || pointCount > kMaxCookedVertices || !FinitePoints(points, pointCount))
        return false;
    btConvexHullComputer hull;
    // The stride is in bytes, and the two zeros ask for no shrinking, so the hull passes through
    // the outermost points. Points inside it drop out: a cube's eight corners and its centre come
    // back as eight vertices.
    hull.compute(points, int(3 * sizeof(float)), int(pointCount), 0, 0);
    std::vector<float> vertices;
    for (int i = 0; i < hull.vertices.size(); ++i)
        for (int k = 0; k < 3; ++k)
            vertices.push_back(float(hull.vertices[i][k]));
    // Points on one plane or line give no solid hull; they stay as they are.
    if (vertices.empty())
        vertices.assign(points, points + size_t(pointCount) * 3);
    stream.StoreDword(kConvexMeshTag).StoreDword(kCookedVersion);
    StorePoints(stream, vertices.data(), uint32_t(vertices.size() / 3));
    return true;
}

PhysicsTriangleMesh* CreatePhysicsTriangleMesh(PhysicsStream& stream)
{
    if (stream.ReadDword() != kTriangleMeshTag || stream.ReadDword() != kCookedVersion)
        return nullptr;
    auto mesh = std::make_unique<TriangleMeshImpl>();
    if (!ReadPoints(stream, mesh->points))
        return nullptr;
    const uint32_t vertexCount = uint32_t(mesh->points.size() / 3);
    const uint32_t triangles = stream.ReadDword();
    if (triangles == 0 || triangles > kMaxCookedTriangles)
        return nullptr;
    mesh->indices.resize(size_t(triangles) * 3);
    for (int32_t& index : mesh->indices)
    {
        const uint32_t value = stream.ReadDword();
        if (value >= vertexCount)
            return nullptr;
        index = int32_t(value);
    }
    // Bullet keeps these pointers and strides instead of copying the data, so both vectors must
    // stay unresized while the shape lives. That is why points and indices are complete before
    // this line.
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(int(triangles), mesh->indices.data(),
                                                               int(3 * sizeof(int32_t)), int(vertexCount),
                                                               mesh->points.data(), int(3 * sizeof(float)));
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
    return mesh.release();
}

PhysicsConvexMesh* CreatePhysicsConvexMesh(PhysicsStream& stream)
{
    if (stream.ReadDword() != kConvexMeshTag || stream.ReadDword() != kCookedVersion)
        return nullptr;
    auto mesh = std::make_unique<ConvexMeshImpl>();
    if (!ReadPoints(stream, mesh->points))
        return nullptr;
    return mesh.release();
}

// Drops one reference and deletes the mesh when none is left, so a holder that called RetainMesh
// keeps it alive past its creator's release. Null is ignored.
void ReleasePhysicsTriangleMesh(PhysicsTriangleMesh* mesh)
{
    auto* impl = static_cast<TriangleMeshImpl*>(mesh);
    if (impl != nullptr && --impl->references == 0)
        delete impl;
}

void ReleasePhysicsConvexMesh(PhysicsConvexMesh* mesh)
{
    auto* impl = static_cast<ConvexMeshImpl*>(mesh);
    if (impl != nullptr && --impl->references == 0)
        delete impl;
}

uint32_t PhysicsTriangleMesh::GetTriangleCount() const
{
    return uint32_t(static_cast<const TriangleMeshImpl*>(this)->indices.size() / 3);
}

uint32_t PhysicsTriangleMesh::GetVertexCount() const
{
    return uint32_t(static_cast<const TriangleMeshImpl*>(this)->points.size() / 3);
}

// Widening to size_t keeps a huge index from wrapping back into range. Past the end the three
// outputs are 0: index 4 on a mesh of four triangles asks for entries 12 to 14, and the last one
// is 11.
void PhysicsTriangleMesh::GetTriangle(uint32_t index, uint32_t out[3]) const
{
    const auto& indices = static_cast<const TriangleMeshImpl*>(this)->indices;
    for (int k = 0; k < 3; ++k)
        out[k] = size_t(index) * 3 + k < indices.size() ? uint32_t(indices[size_t(index) * 3 + k]) : 0;
}

const float* PhysicsTriangleMesh::GetPoints() const
{
    return static_cast<const TriangleMeshImpl*>(this)->points.data();
}

uint32_t PhysicsConvexMesh::GetVertexCount() const
{
    return uint32_t(static_cast<const ConvexMeshImpl*>(this)->points.size() / 3);
}

const float* PhysicsConvexMesh::GetPoints() const
{
    return static_cast<const ConvexMeshImpl*>(this)->points.data();
}

namespace
{
class CCDSkeletonImpl : public PhysicsCCDSkeleton
{
public:
    float innerRadius = 0;
};
} // namespace

// Measures how far the origin lies from the planes of the faces and keeps the smallest distance. A
// plane is never further away than the triangle on it, so a sphere of that radius reaches through
// none of those faces. A cube of side 2 about the origin gives 1.
PhysicsCCDSkeleton* CreatePhysicsCCDSkeleton(const PhysicsSimpleTriangleMesh& mesh)
{
    if (mesh.vertexCount == 0 || mesh.triangleCount == 0 || mesh.points == nullptr || mesh.triangles == nullptr ||
        !FinitePoints(mesh.points, mesh.vertexCount))
        return nullptr;
    // The sweep is a sphere about the shape's origin: the nearest face plane bounds it.
    float inner = std::numeric_limits<float>::max();
    for (uint32_t t = 0; t < mesh.triangleCount; ++t)
    {
        const uint32_t* index = mesh.triangles + 3 * t;
        if (index[0] >= mesh.vertexCount || index[1] >= mesh.vertexCount || index[2] >= mesh.vertexCount)
            return nullptr;
        const btVector3 a(mesh.points[3 * index[0]], mesh.points[3 * index[0] + 1], mesh.points[3 * index[0] + 2]);
        const btVector3 b(mesh.points[3 * index[1]], mesh.points[3 * index[1] + 1], mesh.points[3 * index[1] + 2]);
        const btVector3 c(mesh.points[3 * index[2]], mesh.points[3 * index[2] + 1], mesh.points[3 * index[2] + 2]);
        const btVector3 normal = (b - a).cross(c - a);
        const btScalar length = normal.length();
        // The cross product's length is twice the triangle's area; a sliver near zero has no
        // usable normal and is skipped.
        if (length <= btScalar(1e-12))
            continue;
        inner = std::min(inner, float(std::fabs(normal.dot(a)) / length));
    }
    // A value still at its start means that no face gave a plane, so there is no radius to return.
    if (!(inner < std::numeric_limits<float>::max()))
        return nullptr;
    auto* skeleton = new CCDSkeletonImpl();
    skeleton->innerRadius = inner;
    return skeleton;
}

void ReleasePhysicsCCDSkeleton(PhysicsCCDSkeleton* skeleton)
{
    delete static_cast<CCDSkeletonImpl*>(skeleton);
}

float PhysicsCCDSkeleton::GetInnerRadius() const
{
    return static_cast<const CCDSkeletonImpl*>(this)->innerRadius;
}
