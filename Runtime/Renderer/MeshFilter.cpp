/*
 * Stores a reference to the game object's mesh and passes its instance ID on to the mesh renderer
 * beside it. The reference here is the serialized one; the renderer receives it on load, when
 * SetSharedMesh is called and when a component is added, so the order in which the two components
 * arrive does not matter.
 */
#include "Runtime/Renderer/MeshFilter.h"

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr uint32_t kMeshMetaFlags = 2048;

MeshRenderer* FindMeshRenderer(const Orrin::Component& component)
{
    Orrin::GameObject* go = component.GetGameObjectPtr();
    // The exact class is asked for, which makes the cast valid. Null means no game object or no
    // mesh renderer.
    return go != nullptr ? static_cast<MeshRenderer*>(go->FindComponentOfExactClass(MeshRenderer::kClassID)) : nullptr;
}
} // namespace

IMPLEMENT_OBJECT_CLASS(MeshFilter)

MeshFilter::MeshFilter(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

MeshFilter::~MeshFilter() = default;

void MeshFilter::InitializeClass()
{
    // Data that still names the field m_LodMesh is read into m_Mesh.
    RegisterFieldNameConversion("MeshFilter", "m_LodMesh", "m_Mesh");
    if (kOnDidAddComponent.index >= 0)
        AddMessageCallback(kClassID, kOnDidAddComponent,
                           &MessageHandlerNoPayload<MeshFilter, &MeshFilter::PushMeshToRenderer>, Orrin::Component::kClassID);
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshMetaFlags);
}

IMPLEMENT_TRANSFER_FUNCTIONS(MeshFilter)

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PushMeshToRenderer();
}

void MeshFilter::SetSharedMesh(int meshInstanceID)
{
    m_Mesh.SetInstanceID(meshInstanceID);
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(meshInstanceID);
}

Mesh* MeshFilter::GetSharedMesh() const
{
    return m_Mesh.Get();
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::Instantiate(m_Mesh.Get(), *this);
    // If the mesh that comes back is the one already held, nothing is set; a new copy also goes to
    // the renderer.
    if (mesh != nullptr && mesh->GetInstanceID() != m_Mesh.GetInstanceID())
        SetSharedMesh(mesh->GetInstanceID());
    return mesh;
}

void MeshFilter::PushMeshToRenderer()
{
    MeshRenderer* renderer = FindMeshRenderer(*this);
    // Skips an unchanged ID, so that repeated pushes cost the renderer nothing.
    if (renderer != nullptr && renderer->GetSharedMeshID() != m_Mesh.GetInstanceID())
        renderer->SetSharedMesh(m_Mesh.GetInstanceID());
}
