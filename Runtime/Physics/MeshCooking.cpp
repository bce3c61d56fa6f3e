/*
 * Turns a render mesh into collision data that the physics kit can load. ExtractCollisionData
 * flattens the submeshes into one 16-bit triangle list and welds it; CookMeshIntoStream scales the
 * points, picks the convex or triangle cooker and writes the result to a stream. The two functions
 * after it differ in what they keep: one hands back the cooked stream, the other reads it at once
 * into a kit mesh and drops it. Failure travels up as false, then as null.
 */
#include "Runtime/Physics/MeshCooking.h"

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/VertexWelding.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Unrolls a strip into separate triangles. From 0, 1, 2, 3 the first is (0, 1, 2) and the second,
// after the swap, (2, 1, 3), so both face the same way. A strip of fewer than three indices adds
// nothing.
void AppendStrip(const std::vector<int32_t>& strip, std::vector<uint16_t>& out)
{
    for (size_t i = 0; i + 2 < strip.size(); ++i)
    {
        int32_t a = strip[i], b = strip[i + 1];
        const int32_t c = strip[i + 2];
        // Repeated indices give a triangle without area. Skipping it still advances i, so the
        // winding of later triangles stays in step.
        if (a == b || b == c || a == c)
            continue;
        // Every other strip triangle runs the other way round.
        if ((i & 1) != 0)
            std::swap(a, b);
        out.push_back(uint16_t(a));
        out.push_back(uint16_t(b));
        out.push_back(uint16_t(c));
    }
}
} // namespace

bool ExtractCollisionData(Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    if (!mesh.IsReadable())
    {
        ErrorStringObject("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                          mesh.GetInstanceID());
        return false;
    }
    vertices.resize(vertexCount);
    mesh.GetVertices(vertices.data());
    indices.clear();
    std::vector<int32_t> subMeshIndices;
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        mesh.GetIndices(subMeshIndices, s);
        switch (mesh.GetSubMesh(s).topology)
        {
            case kTopologyTriangles:
                for (int32_t index : subMeshIndices)
                    indices.push_back(uint16_t(index));
                break;
            case kTopologyTriangleStrip:
                AppendStrip(subMeshIndices, indices);
                break;
            default:
                // One submesh of another topology fails the whole mesh, and the output lists may
                // by then be partly filled.
                ErrorString("Failed to extract collision data: non-triangle mesh.");
                return false;
        }
    }
    // Checked before welding, which then gets only indices that name a vertex.
    for (uint16_t index : indices)
        if (index >= vertexCount)
            return false;
    WeldVertices(vertices, remap, indices);
    return true;
}

bool CookMeshIntoStream(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleKind, PhysicsStream& stream)
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint16_t> remap;
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    if (scaleKind != 0)
        for (Vector3f& v : vertices)
            v = matrix.MultiplyVector3(v);
    // The cooker wants more than one triangle.
    if (indices.size() == 3)
        indices.insert(indices.end(), {indices[0], indices[1], indices[2]});
    const float* points = &vertices[0].x;
    // The convex cooker gets the points alone, so the triangle list and its winding matter only
    // below.
    if (convex)
        return CookPhysicsConvexMesh(points, uint32_t(vertices.size()), stream);
    PhysicsTriangleMeshDesc desc;
    desc.vertexCount = uint32_t(vertices.size());
    desc.triangleCount = uint32_t(indices.size() / 3);
    desc.points = points;
    desc.triangles = indices.data();
    desc.flipNormals = (scaleKind & 4) != 0;
    return CookPhysicsTriangleMesh(desc, stream);
}

MemoryStream* CookMeshIntoNewMemoryStream(Mesh& mesh, bool convex)
{
    MemoryStream* stream = new MemoryStream(0);
    if (CookMeshIntoStream(mesh, convex, Matrix4x4f::identity, 0, *stream))
        return stream;
    delete stream;
    return nullptr;
}

void* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleKind)
{
    MemoryStream stream(0);
    if (!CookMeshIntoStream(mesh, convex, matrix, scaleKind, stream))
        return nullptr;
    if (convex)
        return CreatePhysicsConvexMesh(stream);
    return CreatePhysicsTriangleMesh(stream);
}
