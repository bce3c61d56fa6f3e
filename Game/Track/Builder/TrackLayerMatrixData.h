#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

// The authored table of which object layers may go on which pieces: one column per named set of piece paths,
// one row per layer path, a cell per column, and a switch for the whole row. Every edit keeps each row as
// long as the list of sets.

namespace Game
{

class TrackSetEntry : public System::Object
{
    SCRIPT_CLASS(TrackSetEntry)
public:
    TrackSetEntry();

    System::String* name = nullptr;
    System::Collections::Generic::List<System::String*>* tracks = nullptr;
};

class LayerEntry : public System::Object
{
    SCRIPT_CLASS(LayerEntry)
public:
    LayerEntry();

    System::String* trackLayerPath = nullptr;
    bool ignoreLayer = false;
    System::Collections::Generic::List<bool>* enabled = nullptr;
};

class TrackLayerMatrixData : public OrrinEngine::ScriptBehaviour, public IValidatable
{
    SCRIPT_CLASS(TrackLayerMatrixData)
public:
    using TrackList = System::Collections::Generic::List<System::String*>;
    using LayerMap = System::Collections::Generic::Dictionary<System::String*, LayerEntry*>;
    using TracksByLayer = System::Collections::Generic::Dictionary<System::String*, TrackList*>;

    TrackLayerMatrixData();

    void AddTrackSet(TrackSetEntry* pTrack);
    void InsertTrackSet(int32_t pIndex, TrackSetEntry* pTrack);
    void RemoveTrackSet(int32_t pIndex);
    void SwapTrackSet(int32_t pIndexA, int32_t pIndexB);
    void AddLayer(System::String* pTrackLayerPath);
    void RemoveLayer(LayerEntry* entry);
    // The lookup is built on the first call and not refreshed; two rows with one path raise then.
    LayerEntry* FindLayerEntry(System::String* pTrackLayerPath);
    // The paths of every enabled set, in set order (repeats kept); empty for an ignored or unknown row.
    TrackList* GetTracksForLayer(System::String* pLayerPath);
    TracksByLayer* GetTracksForAllLayers();
    void RunValidation() { ValidateEntryCount(); }
    // Raises for the first row whose cells do not match the sets.
    void ValidateEntryCount();

    System::Collections::Generic::List<TrackSetEntry*>* trackSets = nullptr;
    System::Collections::Generic::List<LayerEntry*>* layers = nullptr;
    LayerMap* layersMap = nullptr;
};

}
