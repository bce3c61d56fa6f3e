/*
 * Builds what tree tests stand on: shaders, then prefabs using them, then prototypes and tree
 * instances. SetUp makes the shaders, so a derived fixture must run it before making prefabs. A
 * tree refers to its prototype by index, which is the order of the AddPrototype calls.
 */
#pragma once

#include <string>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Tests/Runtime/Terrain/TerrainTest.h"

// Tree prefabs for the tree database and collider tests: a mesh of the given bounds under one material whose
// shader has a cutoff and a billboard dependency, and optionally a capsule collider.
class TreeTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        billboardShader = shaders.MakeShader("Shader \"Test/Tree Billboard\" { SubShader { " + ProgramPass() + " } }");
        // The dependency finds the billboard shader by name, so both strings must stay equal.
        treeShader = shaders.MakeShader(
            "Shader \"Test/Tree\" { Properties { _Color (\"Tint\", Color) = (1,1,1,1) _Cutoff (\"Cutoff\", Range(0,1)) "
            "= 0.25 } SubShader { " +
            ProgramPass() + " } Dependency \"BillboardShader\" = \"Test/Tree Billboard\" }");
        plainShader = shaders.MakeShader("Shader \"Test/Plain\" { SubShader { " + ProgramPass() + " } }");
    }

    Orrin::GameObject* MakePrefab(const char* name, const AABB& bounds, Shader* shader, bool withCapsule = false)
    {
        Orrin::GameObject* prefab = Make(name);
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        assets.push_back(mesh);
        // The mesh gets bounds but no vertices or triangles; a test that needs geometry must fill
        // it in.
        mesh->SetBounds(bounds);
        Add<MeshFilter>(prefab)->SetSharedMesh(mesh->GetInstanceID());
        auto* renderer = Add<MeshRenderer>(prefab);
        renderer->SetMaterialCount(1);
        // A null shader keeps the one material slot but leaves it with ID 0.
        renderer->SetMaterialAtIndex(0, shader != nullptr ? shaders.MakeMaterial(shader)->GetInstanceID() : 0);
        if (withCapsule)
            Add<CapsuleCollider>(prefab);
        return prefab;
    }
    static void AddPrototype(TerrainData& data, Orrin::GameObject* prefab, float bend = 1.0f)
    {
        TreePrototype prototype;
        prototype.prefab.SetInstanceID(prefab != nullptr ? prefab->GetInstanceID() : 0);
        prototype.bendFactor = bend;
        // Only appends; the renderer tests call RefreshPrototypes on the database afterwards,
        // before using it.
        data.GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    }
    static TreeInstance Tree(float x, float z, int prototype, float width = 1.0f, float height = 1.0f)
    {
        TreeInstance tree;
        // Positions are fractions of the terrain's size: on a 64 m terrain at the origin, x 0.5
        // and z 0.25 stand at (32, 0, 16).
        tree.m_Position = Vector3f(x, 0.0f, z);
        tree.m_WidthScale = width;
        tree.m_HeightScale = height;
        tree.m_Index = prototype;
        return tree;
    }

    Shader* billboardShader = nullptr;
    Shader* treeShader = nullptr;
    Shader* plainShader = nullptr;
};
