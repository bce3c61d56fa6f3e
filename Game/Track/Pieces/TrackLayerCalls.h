#pragma once

#include "Game/Track/DecorationLevel.h"

#include <cstdint>

namespace OrrinEngine
{
class ScriptBehaviour;
class Transform;
}

// What a piece asks of a layer prefab. The layer classes come with the track objects; until then a piece reaches
// its layers through their metadata, by member name, here and nowhere else.

namespace Game
{

class TrackBase;
struct IThemedAssetPool;

class TrackLayerCalls
{
public:
    static void TestBuildLayer(OrrinEngine::ScriptBehaviour* layer, TrackBase* pTrack, IThemedAssetPool* pAssFactory,
                               DecorationLevel pDecorationLevel, OrrinEngine::Transform* pTargetTransform);
    static int32_t DynamicFillMode(OrrinEngine::ScriptBehaviour* layer);
    static int32_t DynamicLength(OrrinEngine::ScriptBehaviour* layer);
};

}
