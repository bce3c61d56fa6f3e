#pragma once

#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Tests/Support/ObjectTestSupport.h"

// A registered mesh made from code, destroyed with the fixture.
class MeshFixture
{
public:
    MeshFixture()
    {
        EnsureEngineClassesRegistered();
        mesh = CreateObjectFromCode<Mesh>();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    ~MeshFixture() { DestroyObjectNow(mesh); }
    MeshFixture(const MeshFixture&) = delete;
    MeshFixture& operator=(const MeshFixture&) = delete;

    // A unit quad in the xy plane: four vertices, two triangles.
    void MakeQuad()
    {
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh->SetVertices(positions, 4);
        mesh->SetTriangles(triangles, 6, 0);
    }

    Mesh* mesh = nullptr;
};
