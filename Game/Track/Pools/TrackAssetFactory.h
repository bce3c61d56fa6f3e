#pragma once

#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Object;
}

// Makes a pool's instances from variants of one asset: each variant once per cycle in a shuffled order, and
// never the same one twice in a row across a reshuffle.

namespace Game
{

class TrackAssetFactory : public System::Object, public IAssetFactory
{
    SCRIPT_CLASS(TrackAssetFactory)
public:
    explicit TrackAssetFactory(System::Collections::Generic::List<OrrinEngine::Object*>* pReferences);

    int32_t get_referenceCount();
    // Out of range raises the runtime's index error.
    OrrinEngine::Object* GetReference(int32_t pRefIdx);
    AssetToken* Create(IAssetPool* pRequestingPool, int32_t pInstanceId);

    ScriptRuntime::ArrayOf<OrrinEngine::Object*>* references = nullptr;
    int32_t pos = -1;
};

}
