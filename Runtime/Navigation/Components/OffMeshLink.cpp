/*
 * Manages one off-mesh connection, either by setting the cost and state of a baked one or by
 * attaching a run-time link to the scene's mesh. Loading picks the path: a baked link with fixed
 * ends is configured directly, any other is registered and marked, and UpdateLink later rebuilds
 * it. Rebuild detaches the old link before CreateLink attaches a new one, so at most one run-time
 * link exists per component. m_RuntimeRef is 0 while there is none.
 */
#include "Runtime/Navigation/Components/OffMeshLink.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Navigation/Components/NavMeshLayers.h"
#include "Runtime/Navigation/Components/NavMeshManager.h"
#include "Runtime/Navigation/Components/NavMeshSettings.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(OffMeshLink)

namespace
{
constexpr uint32_t kPolyRefMetaFlag = 1;

dtNavMesh* SceneMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}
} // namespace

OffMeshLink::OffMeshLink(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

OffMeshLink::~OffMeshLink()
{
    DetachLink(true);
}

template <class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    TRANSFER(m_NavMeshLayer);
    TRANSFER(m_Start);
    TRANSFER(m_End);
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", kPolyRefMetaFlag);
    TRANSFER(m_CostOverride);
    transfer.Align();
    TRANSFER(m_BiDirectional);
    TRANSFER(m_Activated);
    TRANSFER(m_AutoUpdatePositions);
}

IMPLEMENT_TRANSFER_FUNCTIONS(OffMeshLink)

void OffMeshLink::Register()
{
    // CreateLink comes here on each attempt, so a held handle must not be registered a second
    // time.
    if (m_ManagerHandle != -1)
        return;
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterOffMeshLink(*this, m_ManagerHandle);
}

void OffMeshLink::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_NeedsRebuild = true;
        Register();
        return;
    }
    // A baked link with fixed ends needs no updates, so an earlier registration and run-time link
    // are dropped.
    DetachLink(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    // The user id goes first as a probe: if the mesh refuses it, the ref names no usable
    // connection and the rest is skipped.
    if (settings != nullptr && settings->SetOffMeshLinkUserId(m_DtPolyRef, GetInstanceID()))
    {
        settings->SetOffMeshLinkCost(m_DtPolyRef, m_CostOverride);
        settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef != 0)
    {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    }
    else
        Rebuild();
}

void OffMeshLink::RemoveFromManager()
{
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    DetachLink(true);
}

// Rebuild passes false to stay registered for later updates; leaving for good passes true. The ref
// is cleared even when the mesh is gone, since it then names nothing.
void OffMeshLink::DetachLink(bool unregister)
{
    if (unregister && m_ManagerHandle != -1)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(m_ManagerHandle);
    if (m_RuntimeRef != 0)
        if (dtNavMesh* mesh = SceneMesh())
            mesh->detachRuntimeLink(m_RuntimeRef);
    m_RuntimeRef = 0;
}

void OffMeshLink::Rebuild()
{
    // Returns with m_NeedsRebuild still set, so a link on an inactive object is built at an update
    // after it becomes active.
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy())
        return;
    // Switches the baked connection off, so that it does not stay open beside the run-time link.
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkActive(m_DtPolyRef, false);
    DetachLink(false);
    CreateLink();
    // Cleared even when CreateLink failed. With m_AutoUpdatePositions the next update tries again,
    // because EndPointsMoved reports a missing link as moved; otherwise it waits for another mark.
    m_NeedsRebuild = false;
}

bool OffMeshLink::CreateLink()
{
    Register();
    if (m_RuntimeRef != 0)
        return true;
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    dtNavMesh* mesh = SceneMesh();
    // These cases are not errors: the link stays registered but unattached.
    if (!m_Activated || start == nullptr || end == nullptr || m_NavMeshLayer == uint32_t(NavMeshLayers::kNotWalkable) ||
        mesh == nullptr)
        return false;
    const Vector3f a = start->GetPosition();
    const Vector3f b = end->GetPosition();
    m_RuntimeRef = mesh->attachRuntimeLink(a.GetPtr(), b.GetPtr(), uint32_t(GetInstanceID()), m_BiDirectional ? 1 : 0,
                                           int(m_NavMeshLayer & 0xff));
    if (m_RuntimeRef == 0)
        return false;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetOffMeshLinkCost(m_RuntimeRef, m_CostOverride);
    return true;
}

bool OffMeshLink::EndPointsMoved() const
{
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    dtNavMesh* mesh = SceneMesh();
    if (start == nullptr || end == nullptr || mesh == nullptr)
        return false;
    if (m_RuntimeRef == 0)
        return true;
    const dtRuntimeOffMeshLink* link = mesh->runtimeLinkOf(m_RuntimeRef);
    if (link == nullptr)
        return true;
    const Vector3f a = start->GetPosition();
    const Vector3f b = end->GetPosition();
    // Each end may drift by less than the link's radius before a rebuild: with radius 1, a move of
    // 0.9 keeps the link and 1.0 replaces it.
    return Distance(a, Vector3f(link->start)) >= link->radius || Distance(b, Vector3f(link->end)) >= link->radius;
}

void OffMeshLink::UpdateLink()
{
    if (!m_NeedsRebuild && m_AutoUpdatePositions)
        m_NeedsRebuild = EndPointsMoved();
    if (m_NeedsRebuild)
        Rebuild();
}
