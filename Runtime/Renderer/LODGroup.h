#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Renderer;

// One authored detail level: its renderers are drawn while the group's size on screen, over the screen's
// height, is at least screenRelativeHeight.
struct LODLevel
{
    float screenRelativeHeight = 0.0f;
    std::vector<PPtr<Renderer>> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A level-of-detail group: while active and enabled it keeps one record in the LOD group manager, made from its
// levels, its size and its reference point, and ties the levels' renderers to it, so that culling keeps each
// renderer only while its level is the one the group's distance to the camera picks.
struct LODGroup : public Behaviour, public LODGroupData
{
    DECLARE_OBJECT_CLASS(LODGroup, Behaviour, 205)
    DECLARE_TRANSFER_FUNCTIONS()

    LODGroup(MemLabelId label, ObjectCreationMode mode);
    ~LODGroup() override;

    // Follows the game object's moves.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransformChanged();

    // The record the manager keeps for the group as it now stands.
    LODGroupRecord MakeRecord() const;

    // Point in the game object's space whose distance to the camera picks the level.
    Vector3f m_LocalReferencePoint = Vector3f(0, 0, 0);
    // The group's extent in the game object's space; scaled by the largest axis of its world scale.
    float m_Size = 1.0f;
    // Relative distance (world size over screen height) over which a level fades into the next; 0 = none.
    float m_FadeWidth = 0.0f;
    std::vector<LODLevel> m_LODs;

private:
    void AttachRenderers();
    void DetachRenderers();
    void RefreshRendererNodes();
};
