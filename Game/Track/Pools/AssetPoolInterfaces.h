#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// The faces of pooling: a pool takes tokens back, a factory makes a pool's instances, components on pooled
// objects hear when their token is taken and returned, and when the loading shows them once before the first run.

namespace Game
{

class AssetToken;

struct IAssetPool
{
    SCRIPT_INTERFACE(IAssetPool)
    void Return(AssetToken* pToken);
};

struct IAssetFactory
{
    SCRIPT_INTERFACE(IAssetFactory)
    // One new instance for the requesting pool, numbered pInstanceId.
    AssetToken* Create(IAssetPool* pRequestingPool, int32_t pInstanceId);
};

struct IAssetTokenMessages
{
    SCRIPT_INTERFACE(IAssetTokenMessages)
    void OnTakenFromPool();
    void OnReturnToPool();
};

// The loading's warm-up shows every pooled asset once: a component can bring out what it keeps hidden (all of its
// variants) so that everything reaches the device, and hide it again once that frame was drawn.
struct ILoadPresentMessages
{
    SCRIPT_INTERFACE(ILoadPresentMessages)
    void OnWillPresentForLoad();
    void OnDidPresentForLoad();
};

}
