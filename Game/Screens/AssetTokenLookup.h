#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// A pooled instance in use and the pool it goes back to.

namespace Game
{

class AssetPool;
class AssetToken;

class AssetTokenLookup : public System::Object
{
    SCRIPT_CLASS(AssetTokenLookup)
public:
    AssetTokenLookup() {}
    AssetTokenLookup(AssetToken* pToken, AssetPool* pPool) : token(pToken), pool(pPool) {}

    AssetToken* token = nullptr;
    AssetPool* pool = nullptr;
};

}
