#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

#include <cstdint>

// The three faces of pooling: a pool takes tokens back, a factory makes a pool's instances, and components on
// pooled objects hear when their token is taken and returned.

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

}
