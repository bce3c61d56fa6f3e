#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

class BaseRenderer;
struct SceneCullParameters;

constexpr int kMaximumLODLevels = 8;

// One group as culling sees it. Distances are relative: the distance to the camera scaled by the camera's
// field-of-view factor.
struct LODGroupRecord
{
    Vector3f worldReferencePoint = Vector3f(0, 0, 0);
    float cullDistanceSqr = 0.0f;
    float lodDistances[kMaximumLODLevels] = {};
    int32_t lodCount = 0;
    // Relative distance over which a level fades into the next; 0 = no fading.
    float fadeWidth = 0.0f;
    // When not 0, the level mask used regardless of distance.
    int32_t forcedMask = 0;
};

// What a group owner keeps: its levels (each a list of renderer instance ids), its member renderers and its
// index in the manager's records.
struct LODGroupData
{
    std::vector<std::vector<int32_t>> levels;
    std::vector<BaseRenderer*> members;
    int32_t groupIndex = 0;
};

// The level-of-detail groups: one record per group, and per cull the mask of levels each shows and its fade.
// Record 0 stands for "no group" and is never evaluated.
class LODGroupManager
{
public:
    // Takes the bias and lowest level of the quality level applied last.
    LODGroupManager();

    int GetLODGroupCount() const { return int(m_Groups.size()); }
    // Adds a record and returns its index (1 or more).
    int AddLODGroup(const LODGroupRecord& record);
    LODGroupRecord& GetLODGroup(int index) { return m_Groups[size_t(index)]; }
    // Takes the last record into the freed slot; returns the index of the record that moved there (0 when none).
    int RemoveLODGroup(int index);

    // One mask (bit i: level i shown) and fade per group, for the cull's reference position.
    void ComputeLODs(const SceneCullParameters& sceneCull, uint8_t* masks, float* fades);

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int GetMaximumLOD() const { return m_MaximumLOD; }
    void SetMaximumLOD(int level) { m_MaximumLOD = level; }

private:
    void TakeAppliedQualityValues();

    std::vector<LODGroupRecord> m_Groups;
    float m_LODBias = 1.0f;
    int32_t m_MaximumLOD = 0;
    int m_SeenQualityApplyCount = -1;
};

// The instance, or null outside engine start-up and shutdown.
LODGroupManager* GetLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();

// The renderer's group index and its level mask (bit i: listed in level i), as its scene node keeps them.
void GetRendererLODMembership(const LODGroupData& group, int rendererInstanceID, int& groupIndex, uint32_t& mask);
// Drops a renderer from the group's members (the last member takes its place); nothing when it is not one.
void RemoveRendererFromLODGroup(LODGroupData& group, BaseRenderer& renderer);
