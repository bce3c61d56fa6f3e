#pragma once

#include "Runtime/Core/Component.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Mesh;

// Holds the mesh a game object shows and hands it to the game object's mesh renderer.
class MeshFilter : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(MeshFilter, Orrin::Component, 33)
    DECLARE_TRANSFER_FUNCTIONS()

    MeshFilter(MemLabelId label, ObjectCreationMode mode);
    ~MeshFilter() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void SetSharedMesh(int meshInstanceID);
    int GetSharedMeshID() const { return m_Mesh.GetInstanceID(); }
    Mesh* GetSharedMesh() const;
    // The filter's own copy of its mesh, made on first use and kept as its mesh.
    Mesh* GetInstantiatedMesh();
    void PushMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};
