#pragma once

#include <cstdint>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Navigation/Core/NavMeshTypes.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Transform;

// Joins two places of the navigation mesh that its polygons do not join: the positions of two transforms. Either
// it controls an off-mesh connection baked into the tiles (m_DtPolyRef), or it adds a run-time link between the
// polygons nearest its ends and rebuilds it when the mesh changes or, with m_AutoUpdatePositions, its ends move.
class OffMeshLink : public Behaviour
{
    DECLARE_OBJECT_CLASS(OffMeshLink, Behaviour, 191)
    DECLARE_TRANSFER_FUNCTIONS()

    OffMeshLink(MemLabelId label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    bool CreateLink();
    void DetachLink(bool unregister);
    void Rebuild();
    bool EndPointsMoved() const;
    void UpdateLink();
    void ForgetLink() { m_RuntimeRef = 0; }
    void MarkForRebuild()
    {
        m_RuntimeRef = 0;
        m_NeedsRebuild = true;
    }

    dtPolyHandle GetRuntimeRef() const { return m_RuntimeRef; }
    bool NeedsRebuild() const { return m_NeedsRebuild; }
    int& ManagerHandle() { return m_ManagerHandle; }

    uint32_t m_NavMeshLayer = 0;
    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_DtPolyRef = 0;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;
    bool m_AutoUpdatePositions = false;

private:
    void Register();

    dtPolyHandle m_RuntimeRef = 0;
    int m_ManagerHandle = -1;
    bool m_NeedsRebuild = false;
};
