/*
 * Keeps the track object records of one layer together with the list of configurations they can
 * belong to. A configuration's index in that list is also its bit in each record's activeConfigs
 * mask, so methods that reorder or remove configurations must rewrite the masks as well.
 * FindOrderedTrackData picks and sorts the records for a mask and a decoration level; the
 * Construct methods build on it to work out how many assets and views a pool needs, scaled by
 * track length and distance. The remainder mirrors configurations, builds a test copy of the
 * layer, loads themed prefabs and tests ranges.
 */
#include "Game/Track/Objects/TrackLayer.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Game
{

void TrackLayerConfiguration::CopyFrom(TrackLayerConfiguration* pSrc)
{
    ScriptRuntime::Ref<TrackLayerConfiguration> src(pSrc);
    name = src->name;
    ignore = src->ignore;
    minSpeed = src->minSpeed;
    maxSpeed = src->maxSpeed;
    mirrorable = src->mirrorable;
}

// Creates the list on first use. Read the list through this method, as the field itself may still
// be null.
TrackLayer::ConfigurationList* TrackLayer::Configurations()
{
    if (configurations == nullptr)
        configurations = ScriptRuntime::New<ConfigurationList>();
    return configurations;
}

int32_t TrackLayer::get_configurationCount()
{
    return Configurations()->get_Count();
}

TrackLayerConfiguration* TrackLayer::GetConfiguration(int32_t pConfigurationIdx)
{
    return Configurations()->get_Item(pConfigurationIdx);
}

bool TrackLayer::get_isRefTrackDynamic()
{
    return ScriptRuntime::As<DynamicTrackRef>(reinterpret_cast<System::Object*>(_refTrack)) != nullptr;
}

// Finds or creates the child again whenever the kept reference tests false, so calling this getter
// can change the hierarchy.
OrrinEngine::Transform* TrackLayer::get_trackObjects()
{
    if (!OrrinEngine::Object::op_Implicit(_trackObjects))
        _trackObjects = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(
            get_transform().Get(), ScriptRuntime::Literal<"Track Objects">());
    return _trackObjects;
}

bool TrackLayer::IsTrackCompatible(TrackBase* track)
{
    return OrrinEngine::Object::op_Equality(reinterpret_cast<OrrinEngine::Object*>(_refTrack),
                                            reinterpret_cast<OrrinEngine::Object*>(
                                                ScriptRuntime::Ref<TrackBase>(track)->get_reference()));
}

// Turns the level, which is a bit position, into a flag: level 2 becomes 4.
ScriptRuntime::ArrayOf<ITrackObjectData*>* TrackLayer::FindOrderedTrackData(int32_t pLayerConfigFlags,
                                                                            DecorationLevel pDecorationLevel)
{
    return FindOrderedTrackData(pLayerConfigFlags, int32_t(1u << int32_t(pDecorationLevel)));
}

// Returns a new array of the records that are active and carry all the requested configuration and
// quality bits, nearest first. On a dynamic track the sort key is the distance stored along the
// spline; otherwise it is the straight-line distance from the layer's own position.
ScriptRuntime::ArrayOf<ITrackObjectData*>* TrackLayer::FindOrderedTrackData(int32_t pLayerConfigFlags,
                                                                            int32_t pDecorationLevelFlag)
{
    struct Keyed
    {
        float key;
        ITrackObjectData* record;
    };
    // The records stay reachable through the hierarchy while they sit in this scratch vector.
    std::vector<Keyed> kept;
    const bool dynamic = get_isRefTrackDynamic();
    const OrrinEngine::Vector3 origin = get_transform()->get_position();
    TrackObjectData::ForEachRecord(get_trackObjects(), [&](ITrackObjectData* record) {
        if (!record->get_gameObject()->get_activeSelf())
            return;
        // All requested bits must be present: a request for 0b101 rejects a record with 0b001, and
        // a request of 0 accepts any record.
        if ((record->get_activeConfigs() & pLayerConfigFlags) != pLayerConfigFlags)
            return;
        if ((int32_t(record->get_activeQualityFlags()) & pDecorationLevelFlag) != pDecorationLevelFlag)
            return;
        const float key = dynamic ? record->get_layerSplineDist()
                                  : OrrinEngine::Vector3::Distance(record->get_transform()->get_position(), origin);
        kept.push_back({key, record});
    });
    // A stable sort leaves records with equal keys in the order they were visited, so the result
    // does not vary between calls on the same hierarchy.
    std::stable_sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    auto* result = ScriptRuntime::ArrayOf<ITrackObjectData*>::New(int32_t(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        (*result)[int32_t(i)] = kept[i].record;
    return result;
}

// Both ends of a speed range are included, so two ranges that meet at 20 both match a speed of 20.
// A layer with no configurations matches no speed.
bool TrackLayer::HasConfigurationsForSpeed(float pSpeed)
{
    ConfigurationList* list = Configurations();
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackLayerConfiguration> config(list->get_Item(i));
        if (config->minSpeed <= pSpeed && pSpeed <= config->maxSpeed)
            return true;
    }
    return false;
}

// A zero category mask sets no condition. One shared bit is enough to satisfy the required mask,
// and one shared bit is enough to be excluded; the difficulty limits are inclusive.
bool TrackLayer::MeetsLayerRequirements(float pMinDifficulty, float pMaxDifficulty, LayerCategory pLayerCatsRequire,
                                        LayerCategory pLayerCatsExclude)
{
    const int32_t flags = int32_t(categoryFlags);
    if (int32_t(pLayerCatsRequire) != 0 && (int32_t(pLayerCatsRequire) & flags) == 0)
        return false;
    if (int32_t(pLayerCatsExclude) != 0 && (int32_t(pLayerCatsExclude) & flags) != 0)
        return false;
    return pMinDifficulty <= difficultyRating && difficultyRating <= pMaxDifficulty;
}

// Asks for all the given bits, unlike the required mask in MeetsLayerRequirements: with flags
// 0b010, a request for 0b110 fails here but passes there.
bool TrackLayer::HasCategories(LayerCategory pCat)
{
    return (int32_t(categoryFlags) & int32_t(pCat)) == int32_t(pCat);
}

TrackLayerConfiguration* TrackLayer::GetFirstActiveConfiguration()
{
    return GetFirstActiveConfiguration(visualisationConfigMask);
}

// Gives null when the mask has no bit set that belongs to an existing configuration.
TrackLayerConfiguration* TrackLayer::GetFirstActiveConfiguration(int32_t pConfigurationMask)
{
    const int32_t index = GetFirstActiveConfigurationIdx(pConfigurationMask);
    return index < 0 ? nullptr : GetConfiguration(index);
}

// Finds the lowest set bit that has a configuration behind it, or -1. Bits past the end of the
// list are passed over, and the limit of 32 keeps the shift within the width of the mask.
int32_t TrackLayer::GetFirstActiveConfigurationIdx(int32_t pConfigurationMask)
{
    const int32_t count = get_configurationCount();
    for (int32_t i = 0; i < count && i < 32; ++i)
        if ((uint32_t(pConfigurationMask) >> i) & 1u)
            return i;
    return -1;
}

// Leaves a single configuration visible, the one after the lowest visible now. With four
// configurations, 0b0110 becomes 0b0100, and 0b1000 wraps round to 0b0001. If none is visible, the
// index of -1 makes the first one next.
void TrackLayer::CycleConfiguration()
{
    const int32_t count = get_configurationCount();
    if (count == 0)
        return;
    const int32_t next = GetFirstActiveConfigurationIdx(visualisationConfigMask) + 1;
    visualisationConfigMask = next < count ? int32_t(1u << next) : 1;
}

// Appends the configuration and, when an index is given, moves it down by swaps of neighbours so
// that the records' bits follow. Inserting at 1 into a list of three adds it at 3, then swaps 3
// with 2 and 2 with 1; the old 1 and 2 end up at 2 and 3. Both -1 and the current count append.
// The result is the final index.
int32_t TrackLayer::AddConfiguration(System::String* pName, int32_t pIndex)
{
    ConfigurationList* list = Configurations();
    const int32_t last = list->get_Count();
    // Checked before anything is added, so a refused index leaves the list as it was.
    if (pIndex < -1 || pIndex > last)
        ScriptRuntime::RaiseArgumentOutOfRangeException("pIndex");
    auto* config = ScriptRuntime::New<TrackLayerConfiguration>();
    config->name = pName;
    config->maxSpeed = 100.0f;
    list->Add(config);
    if (pIndex < 0)
        return last;
    for (int32_t i = last; i > pIndex; --i)
        SwapConfiguration(i, i - 1);
    return pIndex;
}

// Swaps the two list entries, then the matching bits in the records and in the view mask. These
// belong together: with the list swapped alone, each record in just one of the two would change
// configuration.
void TrackLayer::SwapConfiguration(int32_t pConfigIdxA, int32_t pConfigIdxB)
{
    ConfigurationList* list = Configurations();
    TrackLayerConfiguration* a = list->get_Item(pConfigIdxA);
    TrackLayerConfiguration* b = list->get_Item(pConfigIdxB);
    list->set_Item(pConfigIdxA, b);
    list->set_Item(pConfigIdxB, a);
    TrackObjectData::ForEachRecord(this, [&](ITrackObjectData* record) {
        record->set_activeConfigs(SwapBit(record->get_activeConfigs(), pConfigIdxA, pConfigIdxB));
    });
    visualisationConfigMask = SwapBit(visualisationConfigMask, pConfigIdxA, pConfigIdxB);
}

// Removing an entry moves the later configurations down by one index, so the records' masks lose
// that bit and have the higher ones shifted to match.
void TrackLayer::RemoveConfiguration(int32_t pConfigurationIdx)
{
    Configurations()->RemoveAt(pConfigurationIdx);
    TrackObjectData::ForEachRecord(this, [&](ITrackObjectData* record) {
        record->set_activeConfigs(MaskWithoutConfiguration(record->get_activeConfigs(), pConfigurationIdx));
    });
}

// Takes a mask, not an index: configuration 3 is cleared by passing 8. Other bits are kept.
void TrackLayer::ClearAllObjectsConfigFlags(int32_t pConfigFlag)
{
    TrackObjectData::ForEachRecord(this, [&](ITrackObjectData* record) {
        record->set_activeConfigs(record->get_activeConfigs() & ~pConfigFlag);
    });
}

// Takes a mask like ClearAllObjectsConfigFlags, and adds to the bits already set rather than
// replacing them.
void TrackLayer::SetAllObjectsConfigFlags(int32_t pConfigFlag)
{
    TrackObjectData::ForEachRecord(this, [&](ITrackObjectData* record) {
        record->set_activeConfigs(record->get_activeConfigs() | pConfigFlag);
    });
}

// The two maxima are found separately and may come from different caches: 4 iterations over 100
// and 2 over 250 give 4 and 250. An empty map gives zeros, which ScaleCount turns into a count of
// zero.
void TrackLayer::GetMaxIterationsAndLength(CacheMap* pTrackCaches, int32_t& pMaxIterations, float& pMaxLength)
{
    pMaxIterations = 0;
    pMaxLength = 0.0f;
    ScriptRuntime::Ref<CacheMap>(pTrackCaches)->ForEach([&](System::String* const&, TrackLayerCache* const& cache) {
        ScriptRuntime::Ref<TrackLayerCache> entry(cache);
        if (entry->iterations > pMaxIterations)
            pMaxIterations = entry->iterations;
        if (entry->trackLength > pMaxLength)
            pMaxLength = entry->trackLength;
    });
}

// Lets each selected record add its needs to a raw table, then scales every entry into a second
// one. The keys come from a dictionary and are therefore unique, so Add cannot meet a duplicate.
TrackLayer::AssetCounts* TrackLayer::ConstructAssetCounts(int32_t pConfigMask, DecorationLevel pDecorationLevel,
                                                          CacheMap* pTrackCaches, float pMaxViewableDistance)
{
    auto* raw = ScriptRuntime::New<AssetCounts>();
    ScriptRuntime::ArrayOf<ITrackObjectData*>* records = FindOrderedTrackData(pConfigMask, pDecorationLevel);
    for (ITrackObjectData* record : *records)
        record->AddAssetPoolRequirements(raw, reinterpret_cast<System::Object*>(pTrackCaches), pMaxViewableDistance);
    int32_t maxIterations = 0;
    float maxLength = 0.0f;
    GetMaxIterationsAndLength(pTrackCaches, maxIterations, maxLength);
    auto* scaled = ScriptRuntime::New<AssetCounts>();
    raw->ForEach([&](System::String* const& path, const int32_t& count) {
        scaled->Add(path, ScaleCount(count, maxIterations, maxLength, pMaxViewableDistance));
    });
    return scaled;
}

// Runs the overload above for one configuration at a time and keeps the largest count per path
// instead of the sum. If one configuration needs 3 of an asset and another needs 5, the result is
// 5. The counts arrive already scaled.
TrackLayer::AssetCounts* TrackLayer::ConstructAssetCounts(DecorationLevel level, CacheMap* pTrackCaches,
                                                          float pMaxViewableDistance)
{
    auto* result = ScriptRuntime::New<AssetCounts>();
    for (int32_t b = 0; b < get_configurationCount() && b < 32; ++b)
    {
        AssetCounts* counts = ConstructAssetCounts(int32_t(1u << b), level, pTrackCaches, pMaxViewableDistance);
        counts->ForEach([&](System::String* const& path, const int32_t& count) {
            int32_t known = 0;
            if (!result->TryGetValue(path, known) || count > known)
                result->set_Item(path, count);
        });
    }
    return result;
}

// Counts views by type for one mask, without any scaling; the overload below scales after merging.
TrackLayer::ObjectCounts* TrackLayer::ConstructObjectCounts(int32_t pConfigMask, DecorationLevel level,
                                                            CacheMap* pTrackCaches)
{
    auto* counts = ScriptRuntime::New<ObjectCounts>();
    ScriptRuntime::ArrayOf<ITrackObjectData*>* records = FindOrderedTrackData(pConfigMask, level);
    for (ITrackObjectData* record : *records)
    {
        // A record without a run-time view still adds what it needs of other kinds.
        System::Type* view = TrackObjectTrackViewFactory::get_Instance()->ViewTypeForData(record);
        if (view != nullptr)
        {
            // Starting from zero makes the first record of a type count as one.
            int32_t known = 0;
            counts->TryGetValue(view, known);
            counts->set_Item(view, known + 1);
        }
        record->AddObjectTypeRequirements(counts, reinterpret_cast<System::Object*>(pTrackCaches));
    }
    return counts;
}

// Merges the unscaled counts by their maximum over the configurations and scales once at the end,
// whereas the asset version merges counts that are already scaled.
TrackLayer::ObjectCounts* TrackLayer::ConstructObjectCounts(DecorationLevel level, CacheMap* pTrackCaches,
                                                            float pMaxObjectDistance)
{
    int32_t maxIterations = 0;
    float maxLength = 0.0f;
    GetMaxIterationsAndLength(pTrackCaches, maxIterations, maxLength);
    auto* merged = ScriptRuntime::New<ObjectCounts>();
    for (int32_t b = 0; b < get_configurationCount() && b < 32; ++b)
        ConstructObjectCounts(int32_t(1u << b), level, pTrackCaches)->ForEach([&](System::Type* type, int32_t count) {
            int32_t known = 0;
            if (!merged->TryGetValue(type, known) || count > known)
                merged->set_Item(type, count);
        });
    auto* scaled = ScriptRuntime::New<ObjectCounts>();
    merged->ForEach([&](System::Type* type, int32_t count) {
        scaled->Add(type, ScaleCount(count, maxIterations, maxLength, pMaxObjectDistance));
    });
    return scaled;
}

// A dynamic track qualifies at once. Any other needs exactly one input and one output that agree
// in lane count, in alignment and in each lane by index; a missing reference track or connection
// list gives false.
bool TrackLayer::IsMirrorable()
{
    if (get_isRefTrackDynamic())
        return true;
    if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(_refTrack)))
        return false;
    TrackRefBase::ConnectionPointList* inputs = _refTrack->inputs;
    TrackRefBase::ConnectionPointList* outputs = _refTrack->outputs;
    if (inputs == nullptr || outputs == nullptr || inputs->get_Count() != 1 || outputs->get_Count() != 1)
        return false;
    ScriptRuntime::Ref<TrackRefConnectionPoint> in(inputs->get_Item(0));
    ScriptRuntime::Ref<TrackRefConnectionPoint> out(outputs->get_Item(0));
    if (in->get_laneCount() != out->get_laneCount() || in->GetAlignment() != out->GetAlignment())
        return false;
    for (int32_t i = 0; i < in->get_laneCount(); ++i)
        if (in->GetLane(i) != out->GetLane(i))
            return false;
    return true;
}

// Adds a mirrored twin for each mirrorable configuration and returns how many were added. With
// configurations 0 and 2 of three mirrorable, the twins become 3 and 4; a record with mask 0b101
// keeps it and gets one copy with 0b11000.
int32_t TrackLayer::MirrorConfigs()
{
    // The records and the count are taken before anything is added, so neither the copies nor the
    // twins are mirrored in turn.
    ScriptRuntime::ArrayOf<ITrackObjectData*>* records = TrackObjectData::FindRecords(this);
    const int32_t count = get_configurationCount();
    // Records to their mirrored copies; both stay reachable through the hierarchy.
    std::unordered_map<ITrackObjectData*, ITrackObjectData*> mirrored;
    int32_t added = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        TrackLayerConfiguration* source = GetConfiguration(i);
        if (!source->mirrorable)
            continue;
        // Appending causes no swaps, so the index i and the bits of the earlier configurations
        // stay valid during the loop.
        const int32_t j = AddConfiguration(System::String::GetEmpty(), -1);
        TrackLayerConfiguration* twin = GetConfiguration(j);
        twin->CopyFrom(source);
        twin->name = System::String::Concat(source->name, ScriptRuntime::Literal<"(Mirrored)">());
        ++added;
        const int32_t bit = int32_t(1u << j);
        for (ITrackObjectData* record : *records)
        {
            // Appending a configuration does not touch the records' masks, so a bit already set at
            // the new index is cleared first, even on records outside the source configuration.
            record->set_activeConfigs(record->get_activeConfigs() & ~bit);
            if ((record->get_activeConfigs() & int32_t(1u << i)) == 0)
                continue;
            System::String* spline = record->get_splineName();
            // Only an empty spline name or one that starts with "Align" is mirrored. Any other
            // record is logged and skipped, and the twin has no copy of it.
            if (!System::String::IsNullOrEmpty(spline) && !spline->StartsWith(ScriptRuntime::Literal<"Align">()))
            {
                GameLogError("[TrackBuilder] Mirroring will probably not be about the track center if the object's "
                             "spline:" +
                                 TrackText(spline) + " is not a central alignment spline. TrackObjectData: " +
                                 TrackText(record->get_name()) + " in layer:" + TrackText(get_name()),
                             reinterpret_cast<System::Object*>(record->get_gameObject().Get()));
                continue;
            }
            // The lookup inserts null for a new record and the reference fills that slot, so a
            // record in several mirrored configurations is copied once and its copy collects their
            // bits.
            ITrackObjectData*& copy = mirrored[record];
            if (copy == nullptr)
                copy = MirroredCopy(record);
            copy->set_activeConfigs(copy->get_activeConfigs() | bit);
        }
    }
    return added;
}

// Clones the record's object beside the original and returns the clone's record. The clone starts
// in no configuration, since the original's bits came along with it; the caller adds the bits of
// the twins.
ITrackObjectData* TrackLayer::MirroredCopy(ITrackObjectData* record)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> original = record->get_transform();
    auto* object = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(
        reinterpret_cast<OrrinEngine::Object*>(record->get_gameObject().Get())));
    object->set_name(record->get_name());
    ScriptRuntime::Ref<OrrinEngine::Transform> placed = object->get_transform();
    // The parent is set before the world position and rotation, so that these are the last word on
    // the pose. Mirroring comes after them because it has to start from the original's place.
    placed->SetParent(original->get_parent());
    placed->set_position(original->get_position());
    placed->set_rotation(original->get_rotation());
    ITrackObjectData* copy = (*TrackObjectData::FindRecords(placed.Get()))[0];
    copy->set_activeConfigs(0);
    copy->MirrorAboutSpline();
    return copy;
}

// Equal bits need no change; different ones are exchanged by flipping both. Swapping bits 0 and 2
// turns 0b001 into 0b100. Both indices must lie between 0 and 31 for the shifts to be defined.
int32_t TrackLayer::SwapBit(int32_t pValue, int32_t pBitA, int32_t pBitB)
{
    const uint32_t value = uint32_t(pValue);
    const uint32_t a = (value >> pBitA) & 1u;
    const uint32_t b = (value >> pBitB) & 1u;
    if (a == b)
        return pValue;
    return int32_t(value ^ ((1u << pBitA) | (1u << pBitB)));
}

// Drops one bit and moves the higher ones down by one place. Removing index 1 from 0b1011 keeps
// 0b0001, shifts 0b1000 to 0b0100 and gives 0b0101. Bits 16 and up stay where they are, and an
// index outside 0 to 15 returns the mask unchanged.
int32_t TrackLayer::MaskWithoutConfiguration(int32_t pMask, int32_t pConfigurationIdx)
{
    const uint32_t mask = uint32_t(pMask);
    if (pConfigurationIdx < 0 || pConfigurationIdx > 15)
        return pMask;
    const uint32_t bit = 1u << pConfigurationIdx;
    // Bits k + 1 to 15; only the first 16 configurations are renumbered.
    const uint32_t higher = 0xFFFFu & ~((bit << 1) - 1u);
    return int32_t((mask & ~higher & ~bit) | ((mask & higher) >> 1));
}

// Spreads the count for all iterations over the track length, multiplies by the distance and
// rounds up. A raw count of 3 with 4 iterations, length 100 and distance 30 gives 3.6, and adding
// 0.999 before the cut makes it 4. A length that is zero, negative or NaN gives 0.
int32_t TrackLayer::ScaleCount(int32_t pRaw, int32_t pMaxIterations, float pMaxLength, float pDistance)
{
    if (!(pMaxLength > 0.0f))
        return 0;
    // Multiplied in 64 bits, because the product of two 32-bit counts may not fit in 32.
    const int64_t product = int64_t(pRaw) * int64_t(pMaxIterations);
    return int32_t(float(product) / pMaxLength * pDistance + 0.999f);
}

// An empty path gives null silently, while missing themes or a missing resource manager give null
// with a logged error.
OrrinEngine::GameObject* TrackLayer::LoadThemedPrefab(System::String* resManPath)
{
    if (System::String::IsNullOrEmpty(resManPath))
        return nullptr;
    ResMan* resources = ResMan::get_Instance();
    if (visualisationThemeContext != nullptr && visualisationThemeContext->get_count() > 0 && resources != nullptr)
    {
        // The context applies to this one load. The pop has to follow each push, so put no return
        // between them.
        resources->PushThemeContext(visualisationThemeContext);
        OrrinEngine::GameObject* loaded = resources->LoadObject<OrrinEngine::GameObject>(resManPath);
        resources->PopThemeContext();
        return loaded;
    }
    GameLogError("TrackLayer has no visualisationThemeContext setup to load objects from: " + TrackText(get_name()),
                 reinterpret_cast<System::Object*>(get_gameObject().Get()));
    return nullptr;
}

// Builds one new object with a view for every active record and iteration, under the target
// transform. The decoration level is not used, and configuration masks are not consulted, so
// records of all of them are built together.
void TrackLayer::TestBuildLayer(TrackBase* pTrack, IThemedAssetPool* pAssFactory, DecorationLevel,
                                OrrinEngine::Transform* pTargetTransform)
{
    auto* cache = ScriptRuntime::New<TrackLayerCache>(System::String::GetEmpty(), this, System::String::GetEmpty(),
                                                      pTrack, pTrack);
    const float length = get_isRefTrackDynamic() ? float(get_dynamicLength()) : 0.0f;
    constexpr float kEverything = std::numeric_limits<float>::max();
    ScriptRuntime::ArrayOf<ITrackObjectData*>* records = TrackObjectData::FindRecords(get_trackObjects());
    for (ITrackObjectData* record : *records)
    {
        if (!record->get_gameObject()->get_activeSelf())
            continue;
        for (int32_t k = 0; k < cache->iterations; ++k)
        {
            auto* object = ScriptRuntime::New<OrrinEngine::GameObject>(record->get_name());
            object->get_transform()->set_parent(pTargetTransform);
            ITrackObjectTrackView* view = TrackObjectTrackViewFactory::get_Instance()->AddViewForData(object, record);
            ScriptRuntime::Ref<ITrackObjectTrackView> placed(view);
            // Iteration k starts at k times the scaled length: a length of 20 at scale 0.5 gives
            // 0, 10, 20. A layer whose track is not dynamic has a length of 0 here, so its start
            // is 0.
            placed->OnAppliedToTrackV2(pTrack, pAssFactory, cache, record, length * (float(k) * cache->scale),
                                       cache->trackLength, cache->scale);
            // The view must have been applied to the track before this call; the largest float in
            // both directions puts no practical limit on the range.
            placed->UpdateAssetsInRangeV2(0.0f, kEverything, kEverything);
        }
    }
}

// Throws unless there is at least one theme, which is the same condition LoadThemedPrefab needs in
// order to load.
void TrackLayer::RunValidation()
{
    if (visualisationThemeContext != nullptr && visualisationThemeContext->get_count() > 0)
        return;
    ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(
        ScriptRuntime::Literal<"Track Layer doesn't have a visualisationThemeContext set. Track Objects won't be "
                               "visible when editing unless you specify the themes to use and their order in "
                               "visualisationThemeContext">(),
        reinterpret_cast<OrrinEngine::Object*>(get_gameObject().Get()), nullptr));
}

// Adds the view to the record's own object, unlike TestBuildLayer, which makes a new one, and
// moves that object under the track objects. The local pose is reset after the parent is set
// because it is relative to that parent.
ITrackObjectLayerView* TrackLayer::AddLayerViewForData(ITrackObjectData* data)
{
    ScriptRuntime::Ref<ITrackObjectData> record(data);
    ITrackObjectLayerView* view =
        TrackObjectLayerViewFactory::get_Instance()->AddViewForData(record->get_gameObject().Get(), record.Get());
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(record->get_transform());
    transform->set_parent(get_trackObjects());
    transform->set_localPosition(OrrinEngine::Vector3());
    transform->set_localRotation(OrrinEngine::Quaternion::get_identity());
    return view;
}

void TrackLayer::RefreshDataImmediately()
{
    // The splines are rebuilt before the views refresh, so that a view reading them during its
    // refresh finds the new ones.
    BuildCachedSplines();
    auto* views = GameObject_GetInterfacesInChildren::GetInterfacesInChildren<ITrackObjectLayerView>(
        get_gameObject().Get(), true);
    for (int32_t i = 0; i < views->get_Length(); ++i)
        ScriptRuntime::Ref<ITrackObjectLayerView>((*views)[i])->RefreshAll(true);
}

IRunnerView* TrackLayer::GetGrumController()
{
    return GetRunnerView();
}

IRunnerPickups* TrackLayer::GetPickupManager()
{
    return GetRunnerPickups();
}

// The object's name serves as its path; an object that tests false gives null.
System::String* TrackLayer::TryGetPrefabPath(OrrinEngine::Object* pSceneObj)
{
    return OrrinEngine::Object::op_Implicit(pSceneObj) ? pSceneObj->get_name() : nullptr;
}

System::String* TrackLayer::TryGetPrefabPathForGameObject(OrrinEngine::GameObject* pGameObject)
{
    return TryGetPrefabPath(reinterpret_cast<OrrinEngine::Object*>(pGameObject));
}

// Scales the asset's ends, but not the distances around the viewer, and compares strictly. An
// asset from 10 to 20 at scale 2 covers 20 to 40; a viewer at 30 with 5 ahead and 15 behind sees
// 15 to 35. Partial accepts this overlap, while the other case needs the whole asset inside and
// rejects it, as 35 is short of 40.
bool TrackLayer::IsInRange(float pAssetStart, float pAssetEnd, float pTrackLayerScale, float pDistToGrum,
                           float pRangeAhead, float pRangeBehind, RangeType pRangeType)
{
    const float start = pAssetStart * pTrackLayerScale;
    const float end = pAssetEnd * pTrackLayerScale;
    const float back = pDistToGrum - pRangeBehind;
    const float front = pDistToGrum + pRangeAhead;
    if (pRangeType == RangeType::Partial)
        return back < end && front > start;
    return back < start && front > end;
}

// Passes the record's pooling range on unscaled; the overload above applies the layer scale, so
// callers must not scale it first.
bool TrackLayer::IsInRange(ITrackObjectData* pData, float pTrackLayerScale, float pDistToGrum, float pRangeAhead,
                           float pRangeBehind, RangeType pRangeType)
{
    ScriptRuntime::Ref<ITrackObjectData> data(pData);
    return IsInRange(data->get_poolingRangeMin(), data->get_poolingRangeMax(), pTrackLayerScale, pDistToGrum,
                     pRangeAhead, pRangeBehind, pRangeType);
}

}
