/*
 * Edits a terrain's trees at Start and, if asked, its ground. Start clears trees, plants one and
 * logs it, then RaiseMound rewrites the height samples under the clearing and applies them.
 * PlantedTreeHeight is read before and after that edit, so the log shows whether the tree followed
 * the ground.
 */
#include "ScriptApi/Behaviours/TreePlanter.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OrrinEngine
{

namespace
{
// The height above the terrain of the tree nearest the point (normalised coordinates), in world units.
float PlantedTreeHeight(::TerrainData& data, const Vector2& at)
{
    const ::TreeInstance* nearest = nullptr;
    float best = 0;
    // A linear search over all trees, measured in x and z only. On a tie the earlier tree wins,
    // and an empty database gives a height of 0.
    for (const ::TreeInstance& tree : data.GetTreeDatabase().GetInstances())
    {
        // The point is a Vector2, so its y holds the terrain's z.
        const float d = std::hypot(tree.m_Position.x - at.x, tree.m_Position.z - at.y);
        if (nearest == nullptr || d < best)
            nearest = &tree, best = d;
    }
    // Tree positions are normalised, so y is multiplied by the heightmap's vertical scale to give
    // world units.
    return nearest != nullptr ? nearest->m_Position.y * data.GetHeightmap().GetScale().y : 0.0f;
}
}

void TreePlanter::Start()
{
    ScriptRuntime::Ref<Terrain> terrain = get_gameObject()->GetComponent<Terrain>();
    if (!Object::op_Implicit(terrain.Get()))
        return;
    // Clearing comes before planting; the other way round, a tree planted inside the radius could
    // be removed again.
    terrain->RemoveTrees(clearing, clearingRadius, -1);
    TreeInstance tree;
    // The height is the terrain's: the tree is seated on the ground where it is planted.
    tree.m_Position = Vector3(plantAt.x, 0, plantAt.y);
    tree.m_WidthScale = tree.m_HeightScale = 1;
    tree.m_Color = tree.m_LightmapColor = Color32(255, 255, 255, 255);
    tree.m_Index = prototypeIndex;
    terrain->AddTreeInstance(tree);
    LogString(FormatToString("[TreePlanter] cleared a radius of %.2f around (%.2f, %.2f), planted prototype %d at "
                             "(%.2f, %.2f)",
                             clearingRadius, clearing.x, clearing.y, prototypeIndex, plantAt.x, plantAt.y));
    // Any non-zero value passes, so a negative height digs a hollow instead.
    if (moundHeight != 0)
        RaiseMound(terrain.Get());
}

// A cosine bump over the clearing, written as one delayed edit; applying it recomputes the touched patches and
// re-seats every tree on the new ground.
void TreePlanter::RaiseMound(Terrain* terrain)
{
    ::TerrainData* data =
        terrain->m_TerrainData != nullptr ? ResolveTerrainData(terrain->m_TerrainData->GetInstanceID()) : nullptr;
    if (data == nullptr || data->GetHeightmap().IsEmpty())
        return;
    Heightmap& heightmap = data->GetHeightmap();
    // Normalised 0 to 1 spans the first to the last sample, hence the minus one: on a map 513
    // samples wide, 0.5 falls on sample 256.
    const int lastX = heightmap.GetWidth() - 1, lastZ = heightmap.GetHeight() - 1;
    const float cx = clearing.x * float(lastX), cz = clearing.y * float(lastZ);
    // Measured in samples along x. The minimum of one sample keeps the division by radius below
    // from dividing by zero.
    const float radius = std::max(1.0f, clearingRadius * float(lastX));
    // Rounding outwards takes in partly covered samples, and clamping keeps the rectangle on the
    // map when the clearing overlaps an edge.
    const int x0 = std::clamp(int(std::floor(cx - radius)), 0, lastX);
    const int x1 = std::clamp(int(std::ceil(cx + radius)), 0, lastX);
    const int z0 = std::clamp(int(std::floor(cz - radius)), 0, lastZ);
    const int z1 = std::clamp(int(std::ceil(cz + radius)), 0, lastZ);
    // Converts world units to sample steps, where 32766 stands for the full vertical scale. A 3
    // unit mound on a scale of 60 gives a rise of about 1638.
    const float rise = moundHeight / heightmap.GetScale().y * 32766.0f;
    std::vector<int16_t> samples;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
        {
            // The distance runs from 0 at the centre to 1 at the rim and is capped there. The
            // centre gets the full rise, halfway gets half, and the rectangle's corners beyond the
            // rim get none, so the mound meets the old ground smoothly.
            const float d = std::min(1.0f, std::hypot(float(x) - cx, float(z) - cz) / radius);
            const float height = heightmap.GetHeight(x, z) / heightmap.GetScale().y * 32766.0f +
                                 rise * 0.5f * (1.0f + std::cos(d * 3.14159265f));
            // Clamped before narrowing to 16 bits, so a mound too high for the terrain flattens at
            // the top rather than wrapping to a negative sample.
            samples.push_back(int16_t(std::clamp(std::lround(height), 0l, 32766l)));
        }
    // Must be read before the edit is applied, because applying it moves the trees.
    const float before = PlantedTreeHeight(*data, plantAt);
    // If the heightmap refuses the samples, nothing is applied or logged.
    if (!heightmap.SetHeightsDelayLOD(x0, z0, x1 - x0 + 1, z1 - z0 + 1, samples))
        return;
    terrain->ApplyDelayedHeightmapModification();
    LogString(FormatToString("[TreePlanter] raised the clearing by %.2f: the planted tree went from %.2f to %.2f, "
                             "on ground at %.2f",
                             moundHeight, before, PlantedTreeHeight(*data, plantAt),
                             heightmap.GetInterpolatedHeight(plantAt.x, plantAt.y)));
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::TreePlanter, OrrinEngine::ScriptBehaviour, "OrrinEngine", "TreePlanter",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TreePlanter;
    SCRIPT_FIELD(clearing);
    SCRIPT_FIELD(clearingRadius);
    SCRIPT_FIELD(plantAt);
    SCRIPT_FIELD(prototypeIndex);
    SCRIPT_FIELD(moundHeight);
    builder.Constructor<>();
    builder.Method<&TreePlanter::Start>("Start", ScriptRuntime::kMethodPrivate);
}
