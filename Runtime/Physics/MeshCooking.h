#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;
class Mesh;
class MemoryStream;
class PhysicsStream;
class PhysicsTriangleMesh;
class PhysicsConvexMesh;

// A mesh's positions and triangles as plain arrays, welded: remap gives each mesh vertex its welded index.
bool ExtractCollisionData(Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& remap);
// Scale kind bit 4 (a mirroring scale) flips the triangles' winding.
bool CookMeshIntoStream(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleKind, PhysicsStream& stream);
// Null on failure; the caller owns the stream.
MemoryStream* CookMeshIntoNewMemoryStream(Mesh& mesh, bool convex);
// The kit mesh (a PhysicsConvexMesh or a PhysicsTriangleMesh), or null.
void* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleKind);
