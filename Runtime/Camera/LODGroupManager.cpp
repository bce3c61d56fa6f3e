/*
 * Turns each group's distance to the camera into a mask of visible detail levels and a fade value.
 * ComputeLODs first picks up newly applied quality values, then walks the records and leaves the
 * level choice to ChooseLODLevel, unless a forced mask or the cull distance settles it. Records
 * sit in one dense array, so removing one moves another, and its owner has to follow the new
 * index.
 */
#include "Runtime/Camera/LODGroupManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Misc/QualitySettings.h"

namespace
{
LODGroupManager* s_LODGroupManager = nullptr;

// The first level from `first` whose distance lies beyond the relative distance, with its fade.
void ChooseLODLevel(const LODGroupRecord& group, int first, float relative, bool useSquares, float relativeSqr,
                    uint8_t& mask, float& fade)
{
    // These values stay when the distance lies beyond the last level's limit: nothing of the group
    // is shown.
    mask = 0;
    fade = 0.0f;
    uint32_t bit = 1u << first;
    for (int i = first; i < group.lodCount && i < kMaximumLODLevels; ++i, bit <<= 1)
    {
        const float limit = group.lodDistances[i];
        if (!(useSquares ? relativeSqr < limit * limit : relative < limit))
            continue;
        const float remaining = limit - relative;
        // With limits 10 and 20 and a fade width of 2, a relative distance of 9 leaves 1, so
        // levels 0 and 1 both show with fade 0.5. At level 7 the next bit falls outside the byte
        // and only level 7 remains.
        if (group.fadeWidth != 0.0f && remaining < group.fadeWidth)
        {
            mask = uint8_t(bit | (bit << 1));
            fade = remaining / group.fadeWidth;
        }
        else
        {
            mask = uint8_t(bit);
            fade = 1.0f;
        }
        return;
    }
}
} // namespace

LODGroupManager::LODGroupManager()
{
    m_Groups.emplace_back();
    TakeAppliedQualityValues();
}

void LODGroupManager::TakeAppliedQualityValues()
{
    const AppliedQualityValues& applied = GetAppliedQualityValues();
    if (applied.applyCount == m_SeenQualityApplyCount)
        return;
    // The seen count starts at -1, so the first call gets here even when nothing was applied, and
    // the default bias and level then stay.
    m_SeenQualityApplyCount = applied.applyCount;
    if (applied.applyCount == 0)
        return;
    m_LODBias = applied.lodBias;
    m_MaximumLOD = applied.maximumLODLevel;
}

int LODGroupManager::AddLODGroup(const LODGroupRecord& record)
{
    m_Groups.push_back(record);
    return int(m_Groups.size()) - 1;
}

int LODGroupManager::RemoveLODGroup(int index)
{
    // Index 0 is refused because record 0 must stay in place as the "no group" entry.
    if (index <= 0 || index >= int(m_Groups.size()))
        return 0;
    const int last = int(m_Groups.size()) - 1;
    m_Groups[size_t(index)] = m_Groups[size_t(last)];
    m_Groups.pop_back();
    return index != last ? index : 0;
}

void LODGroupManager::ComputeLODs(const SceneCullParameters& sceneCull, uint8_t* masks, float* fades)
{
    // A quality level applied since the last cull brings its bias and lowest level.
    TakeAppliedQualityValues();
    if (m_Groups.empty())
        return;
    const float h = sceneCull.orthographic ? sceneCull.orthographicSize
                                           : std::tan(sceneCull.fieldOfView / 360.0f * 2.0f * 3.14159265f * 0.5f);
    // A 60 degree view with bias 1 gives 2 * tan(30) = 1.155, so a group 10 units away has
    // relative distance 11.55. Bias 2 halves that and keeps detailed levels longer.
    const float f = 2.0f * h / m_LODBias;
    masks[0] = 0;
    fades[0] = 0.0f;
    // Levels below this one are skipped, so a near group starts at this level instead of level 0.
    const int first = std::clamp(m_MaximumLOD, 0, kMaximumLODLevels - 1);
    for (size_t g = 1; g < m_Groups.size(); ++g)
    {
        const LODGroupRecord& group = m_Groups[g];
        if (group.forcedMask != 0)
        {
            masks[g] = uint8_t(group.forcedMask & 0xFF);
            fades[g] = 1.0f;
            continue;
        }
        if (sceneCull.orthographic)
        {
            ChooseLODLevel(group, first, f, false, 0.0f, masks[g], fades[g]);
            continue;
        }
        const float r2 = f * f * SqrMagnitude(group.worldReferencePoint - sceneCull.lodReferencePosition);
        if (r2 > group.cullDistanceSqr)
        {
            masks[g] = 0;
            fades[g] = 0.0f;
            continue;
        }
        ChooseLODLevel(group, first, std::sqrt(r2), true, r2, masks[g], fades[g]);
    }
}

LODGroupManager* GetLODGroupManager()
{
    return s_LODGroupManager;
}

void CreateLODGroupManager()
{
    if (s_LODGroupManager == nullptr)
        s_LODGroupManager = new LODGroupManager();
}

void DestroyLODGroupManager()
{
    delete s_LODGroupManager;
    s_LODGroupManager = nullptr;
}

void GetRendererLODMembership(const LODGroupData& group, int rendererInstanceID, int& groupIndex, uint32_t& mask)
{
    groupIndex = group.groupIndex;
    mask = 0;
    for (size_t level = 0; level < group.levels.size() && level < size_t(kMaximumLODLevels); ++level)
    {
        const std::vector<int32_t>& ids = group.levels[level];
        if (std::find(ids.begin(), ids.end(), rendererInstanceID) != ids.end())
            mask |= 1u << level;
    }
}

void RemoveRendererFromLODGroup(LODGroupData& group, BaseRenderer& renderer)
{
    auto it = std::find(group.members.begin(), group.members.end(), &renderer);
    if (it == group.members.end())
        return;
    *it = group.members.back();
    group.members.pop_back();
}
