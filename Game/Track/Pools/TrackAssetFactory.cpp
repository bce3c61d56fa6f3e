/*
 * Creates tokens from a shuffled array of variants, stepping through it with pos and reshuffling
 * when it runs out. The array is the factory's own copy, so later changes to the list passed in
 * have no effect.
 */
#include "Game/Track/Pools/TrackAssetFactory.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Object.h"

#include <utility>

namespace Game
{

using TrackAssetReferences = ScriptRuntime::ArrayOf<OrrinEngine::Object*>;

TrackAssetFactory::TrackAssetFactory(System::Collections::Generic::List<OrrinEngine::Object*>* pReferences)
{
    ScriptRuntime::Ref<System::Collections::Generic::List<OrrinEngine::Object*>> list(pReferences);
    references = TrackAssetReferences::New(list->get_Count());
    for (int32_t i = 0; i < list->get_Count(); ++i)
        (*references)[i] = list->get_Item(i);
    Random_Shuffle::Shuffle(references);
}

int32_t TrackAssetFactory::get_referenceCount()
{
    return references->get_Length();
}

// The index refers to the current shuffled order, so the same index can give another variant after
// Create reshuffles.
OrrinEngine::Object* TrackAssetFactory::GetReference(int32_t pRefIdx)
{
    return (*references)[pRefIdx];
}

AssetToken* TrackAssetFactory::Create(IAssetPool* pRequestingPool, int32_t pInstanceId)
{
    // Starting from -1, the first call uses index 0. An empty array also ends at index 0, which
    // raises the index error.
    ++pos;
    if (pos >= references->get_Length())
    {
        if (references->get_Length() >= 2)
        {
            OrrinEngine::Object* last = (*references)[pos - 1];
            Random_Shuffle::Shuffle(references);
            // If C was handed out last and the shuffle gives C A B, the swap makes it B A C. A
            // single variant skips this and simply repeats.
            if ((*references)[0] == last)
                std::swap((*references)[0], (*references)[references->get_Length() - 1]);
        }
        // Reset only now, because the lookup of the last variant needs the old position.
        pos = 0;
    }
    return AssetToken::InstantiateFromReference(pRequestingPool, (*references)[pos], pInstanceId);
}

}

SCRIPT_DEFINE_CLASS(Game::TrackAssetFactory, System::Object, "", "TrackAssetFactory", Game::GetScriptImage)
{
    builder.Implements<Game::IAssetFactory>();
    builder.Constructor<System::Collections::Generic::List<OrrinEngine::Object*>*>();
    SCRIPT_FIELD(references, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(pos, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_referenceCount);
    SCRIPT_METHOD(GetReference);
    SCRIPT_METHOD(Create);
}
