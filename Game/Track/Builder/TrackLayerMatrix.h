#pragma once

#include "Game/Track/DecorationLevel.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
class Type;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace OrrinEngine
{
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Which object layers fit which track pieces, worked out once from the authored table: one meta per usable layer
// with a cache per piece it fits, and the pool sizes the layers can need at once.

namespace Game
{

class Context;
class LayerEntry;
class TrackLayer;
class TrackLayerMatrixData;
class TrackLayerMeta;
class TrackNodePool;
class TrackObjectData;
class YieldTimer;

class AssetRequirement : public System::Object
{
    SCRIPT_CLASS(AssetRequirement)
public:
    AssetRequirement();

    System::String* assetPath = nullptr;
    int32_t maxInstances = 0;
    System::Collections::Generic::Dictionary<System::String*, int32_t>* layerInstanceMap = nullptr;
};

class TypeRequirement : public System::Object
{
    SCRIPT_CLASS(TypeRequirement)
public:
    TypeRequirement();

    System::Type* type = nullptr;
    int32_t maxInstances = 0;
    System::Collections::Generic::Dictionary<System::String*, int32_t>* layerInstanceMap = nullptr;
};

// Object records gathered at one point of a track; declared with the matrix types, filled by no step of the builder.
class Bucket : public System::Object
{
    SCRIPT_CLASS(Bucket)
public:
    Bucket() {}

    OrrinEngine::Vector3 trackPos;
    ScriptRuntime::ArrayOf<TrackObjectData*>* datas = nullptr;
};

class TrackLayerMatrix;

// A theme's base-mesh and decoration matrices and the group object they hang under.
class ThemedLayerMatrices : public System::Object
{
    SCRIPT_CLASS(ThemedLayerMatrices)
public:
    ThemedLayerMatrices() {}

    Context* theme = nullptr;
    OrrinEngine::Transform* group = nullptr;
    TrackLayerMatrix* baseMesh = nullptr;
    TrackLayerMatrix* decorations = nullptr;
};

class TrackLayerMatrix : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackLayerMatrix)
public:
    using PoolMap = System::Collections::Generic::Dictionary<System::String*, TrackNodePool*>;
    using MetaList = System::Collections::Generic::List<TrackLayerMeta*>;
    using MetaMap = System::Collections::Generic::Dictionary<System::String*, TrackLayerMeta*>;
    using MatrixList = System::Collections::Generic::List<TrackLayerMatrix*>;
    using AssetReqMap = System::Collections::Generic::Dictionary<System::String*, AssetRequirement*>;
    using TypeReqMap = System::Collections::Generic::Dictionary<System::Type*, TypeRequirement*>;
    using ProgressReport = System::Action<float>;

    // A layer can hold at most this many views on one node.
    static constexpr int32_t kMaxViewsPerLayer = 1024;

    TrackLayerMatrix() {}

    // Inactive, so the layer instances under it are too.
    OrrinEngine::Transform* get_layerInstanceGroup();
    // Layers that do not load, fit no piece, repeat a path or need more views than a node holds are reported and
    // left out.
    void SetData(TrackLayerMatrixData* pData, PoolMap* pTrackPool, DecorationLevel pDecorationLevel);
    // Gives the meta a cache for each pooled track of the sets the entry enables that the layer fits; the
    // SkippedReason bits of the entry, or of the last track refused after the last fit (0 right after a fit).
    static int32_t FitLayerToTracks(TrackLayerMatrixData* pData, LayerEntry* entry, TrackLayer* layer,
                                    TrackLayerMeta* meta, PoolMap* pTrackPool);
    void GenerateDictionaries();
    bool TryGetMeta(System::String* pLayerPath, TrackLayerMeta*& pMeta);
    bool HasMeta(System::String* pLayerPath);
    TrackLayerMeta* FindLayerEntry(System::String* pLayerPath);
    void ResetPoolRequirements();
    // Within one matrix a requirement is the largest single layer's demand.
    ScriptRuntime::Enumerator BuildPoolRequirements(DecorationLevel pLevel, float pMaxViewableDistance,
                                                    float pMaxObjectDistance, YieldTimer* pYieldTimer,
                                                    ProgressReport* pOnProgressReport);
    // Across matrices the demands add up.
    static AssetReqMap* CombineAssetRequirements(MatrixList* matrices);
    static TypeReqMap* CombineTypeRequirements(MatrixList* matrices);

    OrrinEngine::Transform* _layerInstanceGroup = nullptr;
    MetaList* layerMeta = nullptr;
    MetaMap* layerMetaDict = nullptr;
    DecorationLevel level = DecorationLevel::Fastest;
    System::Collections::Generic::List<AssetRequirement*>* assetReqs = nullptr;
    System::Collections::Generic::List<TypeRequirement*>* objReqs = nullptr;

private:
    void AddLayer(TrackLayerMatrixData* pData, int32_t pEntryIdx, PoolMap* pTrackPool, DecorationLevel pDecorationLevel);
};

}
