#pragma once

#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// A themed source that pools nothing: each take loads the path through the resource manager in its context
// and clones it, and each return destroys the clone. Single pieces show their layers this way without pools.

namespace Game
{

class ThemedAssetFactory : public System::Object, public IAssetPool, public IThemedAssetPool
{
    SCRIPT_CLASS(ThemedAssetFactory)
public:
    explicit ThemedAssetFactory(Context* pThemeContext) : themeContext(pThemeContext) {}

    void Return(AssetToken* pToken);
    bool TryTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    void Take(System::String* pAssetPath, AssetToken*& pAssetToken);
    Context* get_currentContext();

    void BaseReturn(AssetToken* pToken);
    bool BaseTryTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    void BaseTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    Context* BaseCurrentContext() { return themeContext; }

    Context* themeContext = nullptr;
};

}
