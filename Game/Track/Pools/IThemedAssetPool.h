#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

// What a themed source of pooled assets offers its takers (the layer views take their models through it), and
// which way a pool update may move the pools.

namespace Game
{

class AssetToken;
class Context;

#define GRUM_ENUM_UpdateType(ENTRY) \
    ENTRY(Add, 1) \
    ENTRY(Destroy, 2) \
    ENTRY(All, 3)
enum class UpdateType : int32_t
{
    GRUM_ENUM_UpdateType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UpdateType);

inline bool HasUpdateType(UpdateType set, UpdateType flag)
{
    return (int32_t(set) & int32_t(flag)) != 0;
}

struct IThemedAssetPool
{
    SCRIPT_INTERFACE(IThemedAssetPool)
    // True with a null token when the path is pooled but none is free.
    bool TryTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    // Logs what went wrong and leaves the token null.
    void Take(System::String* pAssetPath, AssetToken*& pAssetToken);
    Context* get_currentContext();
};

}
