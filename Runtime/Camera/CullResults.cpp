/*
 * Creates, empties and frees the results of one cull. Initialising, destroying and the destructor
 * share one routine, which resets each pointer it frees, so it can run repeatedly on the same
 * object.
 */
#include "Runtime/Camera/CullResults.h"

#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Camera/ShadowCullData.h"

CullResults::CullResults() = default;

CullResults::~CullResults()
{
    DestroyCullResults(*this);
}

void InitCullResults(CullResults& results)
{
    DestroyCullResults(results);
}

void DestroyCullResults(CullResults& results)
{
    DestroyOcclusionQuerySet(results.occlusionQuery);
    results.occlusionQuery = nullptr;
    for (IndexList& list : results.visibleIndices)
    {
        list.indices.clear();
        // Clearing alone keeps the capacity; this asks for the memory back.
        list.indices.shrink_to_fit();
        list.size = 0;
    }
    results.visibleNodes = {};
    results.activeLights = ActiveLights();
    results.perObjectLightIndices = {};
    results.perObjectLightOffsets = {};
    results.shadowedLightIndices = {};
    results.sceneCull = SceneCullParameters();
    results.lodMaskArray = {};
    results.lodFadeArray = {};
    results.terrainNodes = {};
    results.terrainBounds = {};
    delete results.shadowCullData;
    results.shadowCullData = nullptr;
    // The shader is just referenced here, so it is forgotten and not deleted, unlike the shadow
    // data.
    results.replacementShader = nullptr;
    results.replacementTagID = 0;
    results.replacementHasTag = false;
    results.isValid = false;
}
