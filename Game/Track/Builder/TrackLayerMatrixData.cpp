/*
 * Keeps the authored table of track sets and layer rows rectangular and answers which track paths
 * a layer may use. Sets are columns and each row's enabled list holds one cell per set, matched by
 * index alone, so the edits to the set list make the same change in every row. Queries go the
 * other way: a layer path is looked up in a lazily built map, and the row's cells then pick the
 * sets whose paths are gathered. ValidateEntryCount checks the row lengths that the rest relies
 * on. The last part registers the types with the script runtime.
 */
#include "Game/Track/Builder/TrackLayerMatrixData.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

using ScriptRuntime::Ref;

TrackSetEntry::TrackSetEntry() : tracks(ScriptRuntime::New<TrackLayerMatrixData::TrackList>()) {}

// A new row has no cells yet; TrackLayerMatrixData::AddLayer pads it to the number of sets.
LayerEntry::LayerEntry() : enabled(ScriptRuntime::New<System::Collections::Generic::List<bool>>()) {}

TrackLayerMatrixData::TrackLayerMatrixData()
    : trackSets(ScriptRuntime::New<System::Collections::Generic::List<TrackSetEntry*>>()),
      layers(ScriptRuntime::New<System::Collections::Generic::List<LayerEntry*>>())
{
}

// Appending is an insert at the current count, so the matching cells are added by the same code as
// for any other position.
void TrackLayerMatrixData::AddTrackSet(TrackSetEntry* pTrack)
{
    InsertTrackSet(Ref<System::Collections::Generic::List<TrackSetEntry*>>(trackSets)->get_Count(), pTrack);
}

void TrackLayerMatrixData::InsertTrackSet(int32_t pIndex, TrackSetEntry* pTrack)
{
    Ref<System::Collections::Generic::List<TrackSetEntry*>>(trackSets)->Insert(pIndex, pTrack);
    // The new column starts switched off in every row. Cells at or after pIndex move up by one
    // together with their sets: inserting at 1 turns the cells [true, true] into [true, false,
    // true].
    for (int32_t i = 0; i < layers->get_Count(); ++i)
        Ref<LayerEntry>(layers->get_Item(i))->enabled->Insert(pIndex, false);
}

void TrackLayerMatrixData::RemoveTrackSet(int32_t pIndex)
{
    Ref<System::Collections::Generic::List<TrackSetEntry*>>(trackSets)->RemoveAt(pIndex);
    // Without this removal, cells after pIndex would pair with the set before their own.
    for (int32_t i = 0; i < layers->get_Count(); ++i)
        Ref<LayerEntry>(layers->get_Item(i))->enabled->RemoveAt(pIndex);
}

void TrackLayerMatrixData::SwapTrackSet(int32_t pIndexA, int32_t pIndexB)
{
    Ref<System::Collections::Generic::List<TrackSetEntry*>> sets(trackSets);
    TrackSetEntry* a = sets->get_Item(pIndexA);
    sets->set_Item(pIndexA, sets->get_Item(pIndexB));
    sets->set_Item(pIndexB, a);
    // The cells travel with their sets, so each layer stays enabled for the same sets and only the
    // column order changes.
    for (int32_t i = 0; i < layers->get_Count(); ++i)
    {
        Ref<System::Collections::Generic::List<bool>> cells(Ref<LayerEntry>(layers->get_Item(i))->enabled);
        const bool cell = cells->get_Item(pIndexA);
        cells->set_Item(pIndexA, cells->get_Item(pIndexB));
        cells->set_Item(pIndexB, cell);
    }
}

void TrackLayerMatrixData::AddLayer(System::String* pTrackLayerPath)
{
    auto* entry = ScriptRuntime::New<LayerEntry>();
    entry->trackLayerPath = pTrackLayerPath;
    // One cell per existing set, all off: a new layer fits nothing until a cell is switched on.
    for (int32_t i = 0; i < Ref<System::Collections::Generic::List<TrackSetEntry*>>(trackSets)->get_Count(); ++i)
        entry->enabled->Add(false);
    Ref<System::Collections::Generic::List<LayerEntry*>>(layers)->Add(entry);
}

void TrackLayerMatrixData::RemoveLayer(LayerEntry* entry)
{
    Ref<System::Collections::Generic::List<LayerEntry*>>(layers)->Remove(entry);
}

LayerEntry* TrackLayerMatrixData::FindLayerEntry(System::String* pTrackLayerPath)
{
    if (layersMap == nullptr)
    {
        auto* map = ScriptRuntime::New<LayerMap>();
        Ref<System::Collections::Generic::List<LayerEntry*>> rows(layers);
        for (int32_t i = 0; i < rows->get_Count(); ++i)
            map->Add(Ref<LayerEntry>(rows->get_Item(i))->trackLayerPath, rows->get_Item(i));
        // Stored only once complete, so if Add raises on a repeated path the field stays null and
        // the next call builds again.
        layersMap = map;
    }
    LayerEntry* entry = nullptr;
    if (pTrackLayerPath != nullptr)
        layersMap->TryGetValue(pTrackLayerPath, entry);
    return entry;
}

TrackLayerMatrixData::TrackList* TrackLayerMatrixData::GetTracksForLayer(System::String* pLayerPath)
{
    auto* result = ScriptRuntime::New<TrackList>();
    LayerEntry* row = FindLayerEntry(pLayerPath);
    // The switch for the whole row wins over its cells, which keep their values. Callers get an
    // empty list rather than null.
    if (row == nullptr || row->ignoreLayer)
        return result;
    Ref<System::Collections::Generic::List<TrackSetEntry*>> sets(trackSets);
    // Bounded by both lengths, so a row shorter than the set list is read only as far as its cells
    // go. With sets [p, q], [q], [r] and cells true, true, false the result is p, q, q.
    for (int32_t i = 0; i < sets->get_Count() && i < row->enabled->get_Count(); ++i)
    {
        if (!row->enabled->get_Item(i))
            continue;
        Ref<TrackList> tracks(Ref<TrackSetEntry>(sets->get_Item(i))->tracks);
        for (int32_t t = 0; t < tracks->get_Count(); ++t)
            result->Add(tracks->get_Item(t));
    }
    return result;
}

TrackLayerMatrixData::TracksByLayer* TrackLayerMatrixData::GetTracksForAllLayers()
{
    auto* result = ScriptRuntime::New<TracksByLayer>();
    Ref<System::Collections::Generic::List<LayerEntry*>> rows(layers);
    for (int32_t i = 0; i < rows->get_Count(); ++i)
    {
        System::String* path = Ref<LayerEntry>(rows->get_Item(i))->trackLayerPath;
        // An ignored row still gets a key here, with an empty list as its value.
        result->set_Item(path, GetTracksForLayer(path));
    }
    return result;
}

void TrackLayerMatrixData::ValidateEntryCount()
{
    if (layers == nullptr)
        return;
    // A missing set list counts as zero columns, so any row that has cells then fails the check.
    const int32_t sets = trackSets == nullptr ? 0 : trackSets->get_Count();
    for (int32_t i = 0; i < layers->get_Count(); ++i)
    {
        const int32_t cells = Ref<System::Collections::Generic::List<bool>>(Ref<LayerEntry>(layers->get_Item(i))->enabled)
                                  ->get_Count();
        if (cells == sets)
            continue;
        System::String* message = System::String::Concat(
            System::String::Concat(ScriptRuntime::Literal<"Track Set number(">(), ScriptRuntime::NumberToString(sets),
                                   ScriptRuntime::Literal<") does not match Layer entry information (">()),
            ScriptRuntime::NumberToString(cells),
            ScriptRuntime::Literal<")! Has SVN been merged? You will need to revert any merge, and re-apply your "
                                   "changes.">());
        // Stops at the first bad row, passing this component's game object along with the message.
        // Three sets and a row of two cells give "number(3)" and "information (2)".
        ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(message, get_gameObject().Get(), nullptr));
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackSetEntry, System::Object, "", "TrackSetEntry", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(tracks);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::LayerEntry, System::Object, "", "LayerEntry", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(trackLayerPath);
    SCRIPT_FIELD(ignoreLayer);
    SCRIPT_FIELD(enabled);
}

SCRIPT_DEFINE_CLASS(Game::TrackLayerMatrixData, OrrinEngine::ScriptBehaviour, "", "TrackLayerMatrixData",
                    Game::GetScriptImage)
{
    builder.Implements<Game::IValidatable>();
    SCRIPT_FIELD(trackSets);
    SCRIPT_FIELD(layers);
    // Left out of serialization because it is derived from layers and can be rebuilt on the first
    // lookup.
    SCRIPT_FIELD(layersMap, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(AddTrackSet);
    SCRIPT_METHOD(InsertTrackSet);
    SCRIPT_METHOD(RemoveTrackSet);
    SCRIPT_METHOD(SwapTrackSet);
    SCRIPT_METHOD(AddLayer);
    SCRIPT_METHOD(RemoveLayer);
    SCRIPT_METHOD(FindLayerEntry);
    SCRIPT_METHOD(GetTracksForLayer);
    SCRIPT_METHOD(GetTracksForAllLayers);
    SCRIPT_METHOD(RunValidation);
    SCRIPT_METHOD(ValidateEntryCount);
}
