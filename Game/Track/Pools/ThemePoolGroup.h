#pragma once

#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class Stack;
}

// One pool group per theme and a stack of theme contexts: the themed pool the track-object views take their
// models through. A take looks the path up from the most specific theme of the context back to "Core".

namespace Game
{

class TrackAssetPoolGroup;
class YieldTimer;

class ThemePoolGroup : public OrrinEngine::ScriptBehaviour, public IThemedAssetPool
{
    SCRIPT_CLASS(ThemePoolGroup)
public:
    using ThemedPools = System::Collections::Generic::Dictionary<System::String*, TrackAssetPoolGroup*>;
    using ProgressReport = System::Action<float>;

    ThemePoolGroup();

    // Reading or popping an empty stack raises the empty-stack error.
    Context* get_currentContext();
    void PushThemeContext(Context* state);
    void PopThemeContext();
    int32_t get_stateStackCount();
    int32_t get_themedPoolCount();
    ThemedPools* GetThemedPoolEnumerator() { return themedPools; }
    bool TryGetAssetPoolGroup(System::String* pTheme, TrackAssetPoolGroup*& pPool);
    // A group on an object "PoolGroup:<theme>" under this one; a second group for a theme raises the
    // duplicate-key error.
    TrackAssetPoolGroup* CreatePoolGroup(System::String* theme);
    void ResetAllTargetInstances();
    // Updates the theme groups one after another; progress runs from 0 to 1 across them.
    ScriptRuntime::Enumerator UpdatePoolInstanceCounts(UpdateType pUpdateType, YieldTimer* pYieldTimer,
                                                       ProgressReport* pOnProgressReport);

    // True with a null token when the pool holding the path has none free; false when no theme of the context
    // pools the path. A theme of the context without a group is skipped with an error line.
    bool TryTakeWithContext(System::String* pAssetPath, Context* state, AssetToken*& pAssetToken);
    bool TryTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    void Take(System::String* pAssetPath, AssetToken*& pAssetToken);

    bool BaseTryTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    void BaseTake(System::String* pAssetPath, AssetToken*& pAssetToken);
    Context* BaseCurrentContext();

    ThemedPools* themedPools = nullptr;
    System::Collections::Generic::Stack<Context*>* contextStack = nullptr;
};

}
