/*
 * Builds what AddTrack later draws on, as coroutines that share one timer and give the frame back
 * when it asks. BuildAll runs the chain: node pools and their path map, then the layer matrices,
 * which are given that map, then the requirements computed by each matrix, then the asset and
 * object pools sized from those requirements. Matrices are loaded for every theme in one list,
 * while assets are pooled only for the themes in a second list. `loadedAssetThemes` is written at
 * the very end of the pool update, so a theme counts as loaded only when its pools are filled.
 * Progress from each job is scaled into its share of the caller's range.
 */
#include "Game/Track/Builder/TrackBuilder.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Builder/TrackLayerMatrix.h"
#include "Game/Track/Builder/TrackLayerMatrixData.h"
#include "Game/Track/Builder/TrackNodePool.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ObjectPoolGroup.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/Pools/TrackAssetFactory.h"
#include "Game/Track/Pools/TrackAssetPoolGroup.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

namespace
{
using BuilderProgress = TrackBuilder::ProgressReport;
using MatrixList = System::Collections::Generic::List<TrackLayerMatrix*>;

// A sub-step's fraction p reported to the outer callback as p * scale + offset; none without an outer callback.
BuilderProgress* TrackBuilderSubProgress(BuilderProgress* outer, float scale, float offset)
{
    // Without an outer callback no wrapper is made, and the null travels down to
    // TrackBuilderReport, which ignores it.
    if (outer == nullptr)
        return nullptr;
    // With a scale of 0.25 and an offset of 0.5, an inner value of 0.4 is reported as 0.6.
    // Wrappers can be nested, each one mapping into the range of the one outside it.
    return BuilderProgress::FromLambda([outer, scale, offset](float p) { outer->Invoke(p * scale + offset); });
}

void TrackBuilderReport(BuilderProgress* report, float value)
{
    if (report != nullptr)
        report->Invoke(value);
}

// Parented without keeping the world pose, so the new object sits at its parent's origin instead
// of being offset to stay where it was created.
OrrinEngine::GameObject* TrackBuilderNewObject(System::String* name, OrrinEngine::Transform* parent)
{
    auto* object = ScriptRuntime::New<OrrinEngine::GameObject>(name);
    object->get_transform()->SetParent(parent, false);
    return object;
}
}

// Steps an inner job, giving the frame back only when the shared timer asks; the inner values are not passed on.
#define GRUM_TRACK_BUILDER_RUN(timer, job)                                                                      \
    {                                                                                                         \
        System::Collections::IEnumerator* inner_ = (job).GetEnumerator();                                     \
        while (inner_->MoveNext())                                                                            \
            if ((timer)->ShouldYieldAfter(inner_->get_Current()))                                                  \
            {                                                                                                 \
                co_yield YieldTimer::Forward(inner_->get_Current());                                          \
                (timer)->ResumedFromYield();                                                                  \
            }                                                                                                 \
    }

// Each of the four jobs gets a quarter of the progress range, and their order is fixed because
// each uses what the one before it left in the members. pAllThemes decides which matrices exist,
// pLoadThemes which assets are pooled. A theme only in the second list has no matrices, and the
// pool update passes over it when it computes targets.
ScriptRuntime::Enumerator TrackBuilder::BuildAll(ContextList* pAllThemes, ContextList* pLoadThemes,
                                                 DecorationLevel pDecorationLevel, YieldTimer* pYieldTimer,
                                                 ProgressReport* pOnProgress)
{
    ScriptRuntime::Ref<YieldTimer> timer(pYieldTimer);
    GRUM_TRACK_BUILDER_RUN(timer, BuildTrackPools(pYieldTimer, TrackBuilderSubProgress(pOnProgress, 0.25f, 0.0f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:0 compelete");
    // Has to follow the track pools, because NewMatrix hands `trackPoolsDict` to each matrix.
    // Halfway through this job the caller sees 0.5 * 0.25 + 0.25 = 0.375.
    GRUM_TRACK_BUILDER_RUN(timer, LoadAllLayerMatrices(pAllThemes, pDecorationLevel, pYieldTimer,
                                                       TrackBuilderSubProgress(pOnProgress, 0.25f, 0.25f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:1 compelete");
    // Reads the matrices and `_decorationLevel`, both set by the job before.
    GRUM_TRACK_BUILDER_RUN(timer, BuildPoolRequirements(pYieldTimer, TrackBuilderSubProgress(pOnProgress, 0.25f, 0.5f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:2 compelete");
    // The requirements computed just before are combined here into pool sizes, so this job comes
    // last.
    GRUM_TRACK_BUILDER_RUN(timer, UpdatePoolsForThemes(pLoadThemes, pYieldTimer,
                                                       TrackBuilderSubProgress(pOnProgress, 0.25f, 0.75f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:3 compelete");
    // Brings the caller to exactly 1 whatever the last value of the jobs was.
    TrackBuilderReport(pOnProgress, 1.0f);
}

// Makes one pool per track set entry that asks for instances, and warms each before the next is
// created. Pools are appended to `trackPools`, so a rebuild needs DestroyTrackPool first, or the
// old pools stay in the list.
ScriptRuntime::Enumerator TrackBuilder::BuildTrackPools(YieldTimer* pTimer, ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    ScriptRuntime::Ref<TrackBuilderData>(data)->RunValidation();
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    // The builder's own transform is reset so that it adds no offset, turn or scale to the groups
    // and pieces below it.
    self->set_localPosition(OrrinEngine::Vector3());
    self->set_localRotation(OrrinEngine::Quaternion::get_identity());
    self->set_localScale(OrrinEngine::Vector3(1.0f, 1.0f, 1.0f));
    TrackSet::EntryList* entries = ScriptRuntime::Ref<TrackSet>(data->trackSet)->entries;
    int32_t totalPools = 0;
    // Counted ahead of the loop so that progress is measured in real pools: entries asking for 3,
    // 0 and 2 instances make a total of 2. It also means that totalPools is at least 1 wherever it
    // is used as a divisor.
    for (int32_t i = 0; i < entries->get_Count(); ++i)
        totalPools += entries->get_Item(i)->instances != 0 ? 1 : 0;
    int32_t finished = 0;
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        TrackPrefabInfo* entry = entries->get_Item(i);
        if (entry->instances == 0)
            continue;
        OrrinEngine::GameObject* object = TrackBuilderNewObject(
            System::String::Concat(ScriptRuntime::Literal<"TrackPool: ">(), ResMan::PrettyAssetName(entry->trackPrefabPath)),
            get_trackPoolsGroup());
        TrackNodePool* pool = object->AddComponent<TrackNodePool>().Get();
        // The pool learns its builder and its entry before it is warmed, and
        // ConstructTrackPoolMaps later reads the path back from that entry.
        pool->Initialise(this, entry);
        trackPools->Add(pool);
        // For the third of four pools the scale is 0.25 and the offset 0.5, so its progress runs
        // from 0.5 to 0.75.
        GRUM_TRACK_BUILDER_RUN(timer, pool->WarmPools(pTimer, TrackBuilderSubProgress(pOnProgressReport, 1.0f / float(totalPools),
                                                                                     float(finished) / float(totalPools))));
        // Counts pools rather than entries; using the loop index would let skipped entries push
        // the offset too far.
        ++finished;
    }
    // On a first build TryGetPool knows no track until this point, even though the earlier pools
    // are already warm.
    ConstructTrackPoolMaps();
}

// Starts from a fresh map each time, so it can be run again whenever `trackPools` has changed.
void TrackBuilder::ConstructTrackPoolMaps()
{
    trackPoolsDict = ScriptRuntime::New<PoolMap>(trackPools->get_Count());
    for (int32_t i = 0; i < trackPools->get_Count(); ++i)
    {
        TrackNodePool* pool = trackPools->get_Item(i);
        System::String* path = pool->trackPrefabInfo->trackPrefabPath;
        // Tested beforehand because adding an existing key to the dictionary would throw. The
        // refused pool stays in `trackPools`, and its object goes with the group in
        // DestroyTrackPool.
        if (trackPoolsDict->ContainsKey(path))
        {
            GameLogError("[TrackBuilder] Track listed twice in the TrackSet, the second entry is not used: " +
                             TrackText(path),
                         reinterpret_cast<System::Object*>(get_gameObject().Get()));
            continue;
        }
        trackPoolsDict->Add(path, pool);
    }
}

// Loads the shared matrices, then one pair per theme, and asks the timer after each. A single
// theme is the smallest slice, as its two matrices are loaded without a break.
ScriptRuntime::Enumerator TrackBuilder::LoadAllLayerMatrices(ContextList* pThemes, DecorationLevel pDecorationLevel,
                                                             YieldTimer* pTimer, ProgressReport* pOnProgress)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    const int32_t n = ScriptRuntime::Ref<ContextList>(pThemes)->get_Count();
    // Comes first because it stores `_decorationLevel`, which LoadThemedMatrix reads for every
    // theme after it.
    LoadLaneItemTrackLayers(pDecorationLevel);
    TrackBuilderReport(pOnProgress, 1.0f / float(n + 1));
    // The timer is told when the coroutine continues, so that it can begin a new slice instead of
    // counting the time spent away.
    if (timer->ShouldYield())
    {
        co_yield nullptr;
        timer->ResumedFromYield();
    }
    for (int32_t i = 0; i < n; ++i)
    {
        LoadThemedTrackLayerMatrices(pThemes->get_Item(i));
        TrackBuilderReport(pOnProgress, float(i + 1) / float(n + 1));
        if (timer->ShouldYield())
        {
            co_yield nullptr;
            timer->ResumedFromYield();
        }
    }
}

// Returns null before any object is created when the data cannot be loaded, so a failure leaves no
// empty object under the parent. Both callers push a theme context on the resource manager before
// calling, and the load runs under it.
TrackLayerMatrix* TrackBuilder::NewMatrix(System::String* name, OrrinEngine::Transform* parent,
                                          System::String* dataPath, DecorationLevel level)
{
    TrackLayerMatrixData* matrixData = ScriptRuntime::Ref<ResMan>(ResMan::get_Instance())->LoadObject<TrackLayerMatrixData>(dataPath);
    if (!OrrinEngine::Object::op_Implicit(matrixData))
        return nullptr;
    matrixData->RunValidation();
    TrackLayerMatrix* matrix = TrackBuilderNewObject(name, parent)->AddComponent<TrackLayerMatrix>().Get();
    // The matrix is given the path map as it is at this moment, so the track pools have to be
    // mapped before any matrix is loaded.
    matrix->SetData(matrixData, trackPoolsDict, level);
    return matrix;
}

void TrackBuilder::LoadLaneItemTrackLayers(DecorationLevel pDecorationLevel)
{
    ScriptRuntime::Ref<TrackBuilderData> settings(data);
    // Both paths are needed: with one of them empty neither matrix is loaded, nothing is logged
    // and `_decorationLevel` keeps its former value.
    if (System::String::IsNullOrEmpty(settings->laneitemMatrixPath) ||
        System::String::IsNullOrEmpty(settings->boostLayerMatrixPath))
        return;
    _decorationLevel = pDecorationLevel;
    ScriptRuntime::Ref<ResMan> resMan(ResMan::get_Instance());
    // The shared matrices are loaded under a context with the single name Core, so what they
    // resolve to does not depend on the themes of the run.
    auto* names = ScriptRuntime::ArrayOf<System::String*>::New(1);
    (*names)[0] = ScriptRuntime::Literal<"Core">();
    resMan->PushThemeContext(ScriptRuntime::New<Context>(names));
    laneItemMatrix = NewMatrix(ScriptRuntime::Literal<"LaneItemMatrix">(), get_layerMatrixGroup(),
                               settings->laneitemMatrixPath, pDecorationLevel);
    boostLayerMatrix = NewMatrix(ScriptRuntime::Literal<"BoostLayerMatrix">(), get_layerMatrixGroup(),
                                 settings->boostLayerMatrixPath, pDecorationLevel);
    resMan->PopThemeContext();
    auto* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    // Reported only after both loads were tried and the context was popped, so one missing matrix
    // does not keep the other from loading. A matrix left null is tolerated later: ResolveMeta
    // gives no meta for it, and the requirement steps leave it out.
    if (laneItemMatrix == nullptr)
        GameLogError("[TrackBuilder] Cannot load laneitemMatrixPath: " + TrackText(settings->laneitemMatrixPath), self);
    if (boostLayerMatrix == nullptr)
        GameLogError("[TrackBuilder] Cannot load boostLayerMatrixPath: " + TrackText(settings->boostLayerMatrixPath),
                     self);
}

// Reads the group and the theme from the record, so the caller fills in both beforehand. The field
// name is only used in the message.
TrackLayerMatrix* TrackBuilder::LoadThemedMatrix(System::String* path, const char* field, ThemedLayerMatrices* record)
{
    // A matrix whose data fails to load is left out; the theme context is popped by the caller either way.
    TrackLayerMatrix* matrix = nullptr;
    // An empty path skips the load and ends in the same message as a failed one.
    if (!System::String::IsNullOrEmpty(path))
        matrix = NewMatrix(ResMan::PrettyAssetName(path), record->group, path, _decorationLevel);
    if (matrix == nullptr)
        GameLogError(std::string("TrackBuilder could not load ") + field + " supplied by TrackBuilder data: \n " +
                         field + ": " + TrackText(path) + "\n TrackBuilderData: " + TrackText(data->get_name()) +
                         "\n ThemeContext: " + TrackText(record->theme->ContextText()) + "\n",
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
    return matrix;
}

// Creates the theme's group, loads its two matrices under it and files the record under the theme.
// The context itself is the key that AddTrack and the pool update look up.
void TrackBuilder::LoadThemedTrackLayerMatrices(Context* matrixThemeContext)
{
    ScriptRuntime::Ref<Context> theme(matrixThemeContext);
    // Checked before anything is created, so a theme listed twice neither leaves a second group
    // behind nor makes the Add at the end throw.
    if (themedLayerMatrices->ContainsKey(theme.Get()))
    {
        GameLogError("[TrackBuilder] Theme context listed twice, its matrices are built once: " +
                         TrackText(theme->ContextText()),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        return;
    }
    auto* record = ScriptRuntime::New<ThemedLayerMatrices>();
    record->group = TrackBuilderNewObject(theme->ContextText(), get_layerMatrixGroup())->get_transform().Get();
    record->theme = theme.Get();
    ScriptRuntime::Ref<ResMan> resMan(ResMan::get_Instance());
    resMan->PushThemeContext(theme.Get());
    // The context pushed above has to come off even when a load throws, or later loads would run
    // under this theme. The exception then travels on, and the theme is not filed.
    try
    {
        record->baseMesh = LoadThemedMatrix(data->baseMeshMatrixPath, "baseMeshMatrixPath", record);
        record->decorations = LoadThemedMatrix(data->decorationMatrixPath, "decorationMatrixPath", record);
    }
    catch (...)
    {
        resMan->PopThemeContext();
        throw;
    }
    resMan->PopThemeContext();
    // The record is filed even if one of its matrices is null, which is why its readers test
    // baseMesh and decorations separately.
    themedLayerMatrices->Add(theme.Get(), record);
}

// Collects what one theme can draw from: the two shared matrices plus its own two, with missing
// ones left out. The list is new on each call, so the caller may keep or change it.
MatrixList* TrackBuilder::MatricesFor(ThemedLayerMatrices* themed)
{
    auto* list = ScriptRuntime::New<MatrixList>();
    if (laneItemMatrix != nullptr)
        list->Add(laneItemMatrix);
    if (boostLayerMatrix != nullptr)
        list->Add(boostLayerMatrix);
    if (themed != nullptr && themed->baseMesh != nullptr)
        list->Add(themed->baseMesh);
    if (themed != nullptr && themed->decorations != nullptr)
        list->Add(themed->decorations);
    return list;
}

// Lets every loaded matrix compute its requirements, for all themes and not only those about to be
// pooled. The shared matrices are added once here; going through MatricesFor per theme would
// repeat them for each.
ScriptRuntime::Enumerator TrackBuilder::BuildPoolRequirements(YieldTimer* pYieldTimer, ProgressReport* pProgessReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pYieldTimer);
    auto* matrices = ScriptRuntime::New<MatrixList>();
    if (laneItemMatrix != nullptr)
        matrices->Add(laneItemMatrix);
    if (boostLayerMatrix != nullptr)
        matrices->Add(boostLayerMatrix);
    themedLayerMatrices->ForEach([&](Context* theme, ThemedLayerMatrices* themed) {
        if (themed->baseMesh != nullptr)
            matrices->Add(themed->baseMesh);
        if (themed->decorations != nullptr)
            matrices->Add(themed->decorations);
        Vorrel::Log(System::String::New("[TrackBuilder] Building AssetRequirements for theme context " +
                                        TrackText(theme->ContextText())),
                    false);
    });
    const int32_t m = matrices->get_Count();
    // The lengths cover the range ahead plus the range behind with a tenth added to the latter.
    // With the header's defaults that is 100 + 1.1 * 50 = 155 for assets and 200 + 1.1 * 100 = 310
    // for objects. With no matrices the loop does not run, so there is no division by zero.
    for (int32_t i = 0; i < m; ++i)
        GRUM_TRACK_BUILDER_RUN(timer, matrices->get_Item(i)->BuildPoolRequirements(
                                          _decorationLevel, assetRangeAhead + 1.1f * assetRangeBehind,
                                          objectRangeAhead + 1.1f * objectRangeBehind, pYieldTimer,
                                          TrackBuilderSubProgress(pProgessReport, 1.0f / float(m), float(i) / float(m))));
}

// Moves the pools from one set of themes to another: new targets first, then surplus instances
// destroyed, unused assets unloaded, and missing instances added. Destroying and unloading before
// adding keeps the old and the new set from being in memory together in full.
ScriptRuntime::Enumerator TrackBuilder::UpdatePoolsForThemes(ContextList* pThemes, YieldTimer* pYieldTimer,
                                                             ProgressReport* pOnProgress)
{
    ScriptRuntime::Ref<YieldTimer> timer(pYieldTimer);
    // From here until the end no theme counts as loaded, so AddTrack refuses pieces while the
    // pools are changing.
    loadedAssetThemes = nullptr;
    GRUM_TRACK_BUILDER_RUN(timer, UpdatePoolTargetInstanceCounts(pThemes, get_assetPoolMultiplier(),
                                                                 get_objectPoolMultiplier(), pYieldTimer,
                                                                 TrackBuilderSubProgress(pOnProgress, 0.25f, 0.0f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:0 complete");
    // The count changes run with a timer that never asks for a yield, in place of pYieldTimer.
    GRUM_TRACK_BUILDER_RUN(timer, UpdatePoolActualInstanceCounts(UpdateType::Destroy, YieldTimer::get_NeverYield(),
                                                                 TrackBuilderSubProgress(pOnProgress, 0.25f, 0.25f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:1 complete");
    // Sits between the two count passes because assets can only be unloaded once the instances
    // using them are gone.
    GRUM_TRACK_BUILDER_RUN(timer, UnloadUnusedAssets(TrackBuilderSubProgress(pOnProgress, 0.25f, 0.5f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:2 complete");
    GRUM_TRACK_BUILDER_RUN(timer, UpdatePoolActualInstanceCounts(UpdateType::Add, YieldTimer::get_NeverYield(),
                                                                 TrackBuilderSubProgress(pOnProgress, 0.25f, 0.75f)));
    GameLog("[TrackBuilder] TrackBuilder: Job:3 complete");
    // Copied into an array of its own, so later changes to the caller's list do not alter which
    // themes count as loaded.
    const int32_t count = pThemes->get_Count();
    auto* loaded = ScriptRuntime::ArrayOf<Context*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*loaded)[i] = pThemes->get_Item(i);
    // Assigned only when the array is complete and the pools are filled, since this is what lets
    // AddTrack accept the themes.
    loadedAssetThemes = loaded;
    TrackBuilderReport(pOnProgress, 1.0f);
}

// Sets only the number each pool should reach; instances are made and destroyed in
// UpdatePoolActualInstanceCounts. The first pass handles assets, pooled per theme name and path,
// the second handles component types, pooled once for all themes. The pool groups are created on
// the first run and kept for later ones.
ScriptRuntime::Enumerator TrackBuilder::UpdatePoolTargetInstanceCounts(ContextList* pActiveThemes,
                                                                       int32_t pAssetPoolMultiplier,
                                                                       int32_t pObjectPoolMultiplier,
                                                                       YieldTimer* pYieldTimer,
                                                                       ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pYieldTimer);
    ScriptRuntime::Ref<ResMan> resMan(ResMan::get_Instance());
    const float n = float(themedLayerMatrices->get_Count());
    const int32_t active = ScriptRuntime::Ref<ContextList>(pActiveThemes)->get_Count();
    if (!OrrinEngine::Object::op_Implicit(layerAssetPools))
    {
        OrrinEngine::GameObject* object =
            TrackBuilderNewObject(ScriptRuntime::Literal<"Layer Asset Pools">(), get_transform().Get());
        layerAssetPools = object->AddComponent<ThemePoolGroup>().Get();
        // The group is inactive so that pooled instances below it stay switched off.
        object->SetActive(false);
    }
    else
        layerAssetPools->ResetAllTargetInstances();
    for (int32_t t = 0; t < active; ++t)
    {
        Context* theme = pActiveThemes->get_Item(t);
        ThemedLayerMatrices* themed = nullptr;
        // A theme without loaded matrices has no requirements, so there is nothing to pool for it.
        if (!themedLayerMatrices->TryGetValue(theme, themed))
            continue;
        TrackLayerMatrix::AssetReqMap* reqs = TrackLayerMatrix::CombineAssetRequirements(MatricesFor(themed));
        // A context holds several theme names, and each gets its group up front, so the lookup by
        // holder further down finds one.
        for (int32_t i = 0; i < theme->get_count(); ++i)
        {
            TrackAssetPoolGroup* group = nullptr;
            if (!layerAssetPools->TryGetAssetPoolGroup(theme->get_Item(i), group))
                layerAssetPools->CreatePoolGroup(theme->get_Item(i));
        }
        // The values are copied to an array because the loop below can yield, and an array does
        // not mind if the dictionary changes in the meantime.
        auto* list = ScriptRuntime::ArrayOf<AssetRequirement*>::New(reqs->get_Count());
        reqs->get_Values()->CopyTo(list, 0);
        const int32_t r = list->get_Length();
        for (int32_t a = 0; a < r; ++a)
        {
            AssetRequirement* req = (*list)[a];
            System::String* holder = nullptr;
            // Searches from the last name to the first, so later names override earlier ones. With
            // names A, B and C and the file present in A and B, the holder is B. If none has the
            // file the requirement gets no pool, but still counts towards progress.
            for (int32_t i = theme->get_count() - 1; i >= 0 && holder == nullptr; --i)
                if (resMan->HasFile(theme->get_Item(i), req->assetPath))
                    holder = theme->get_Item(i);
            if (holder != nullptr)
            {
                TrackAssetPoolGroup* group = nullptr;
                layerAssetPools->TryGetAssetPoolGroup(holder, group);
                AssetPool* pool = nullptr;
                // Pools are kept per holder and path, so two themes that find the asset under the
                // same name share one pool and load it once.
                if (!group->TryGetAssetPool(req->assetPath, pool))
                {
                    auto* references = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Object*>>();
                    auto* linked = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
                    // A result of -1 means the path carries no variation number, and the one asset
                    // is loaded as it is. Otherwise numbers 0 to 9 are tried and those that exist
                    // are gathered: files for 0, 1 and 3 give three references behind a single
                    // pool.
                    if (TrackSystemHelper::GetAssetPathVariation(req->assetPath) != -1)
                        for (int32_t v = 0; v <= 9; ++v)
                        {
                            System::String* varied = nullptr;
                            TrackSystemHelper::SetAssetPathVariation(req->assetPath, v, varied);
                            if (!resMan->HasFile(holder, varied))
                                continue;
                            references->Add(resMan->LoadObjectWithTheme(holder, varied,
                                                                        ScriptRuntime::TypeObjectOf<OrrinEngine::Object>()));
                            linked->Add(varied);
                        }
                    else
                        references->Add(resMan->LoadObjectWithTheme(holder, req->assetPath,
                                                                    ScriptRuntime::TypeObjectOf<OrrinEngine::Object>()));
                    pool = group->AddAssetPool(ScriptRuntime::New<TrackAssetFactory>(references), req->assetPath, 0);
                    // The other variations are mapped to the same pool, so asking for any of them
                    // ends up there. The requirement's own path is left out because the pool was
                    // just added under it.
                    for (int32_t l = 0; l < linked->get_Count(); ++l)
                        if (!System::String::Equals(linked->get_Item(l), req->assetPath))
                            group->AddAssetPoolMap(req->assetPath, linked->get_Item(l));
                }
                // The largest demand wins, not the sum. With a multiplier of 2, themes needing 3
                // and 5 of an asset give 6 and then 10, and the target ends at 10 in either order.
                const int32_t want = req->maxInstances * pAssetPoolMultiplier;
                pool->targetInstanceCount = want > pool->targetInstanceCount ? want : pool->targetInstanceCount;
            }
            // The asset pass reports in the lower half. With four themes that have matrices,
            // finishing the first gives (1 / 4 + 0) * 0.5 = 0.125.
            TrackBuilderReport(pOnProgressReport, (float(a + 1) / float(r) / n + float(t) / float(active)) * 0.5f);
            if (timer->ShouldYield())
            {
                co_yield nullptr;
                timer->ResumedFromYield();
            }
        }
    }
    if (!OrrinEngine::Object::op_Implicit(layerObjectPools))
    {
        OrrinEngine::GameObject* object =
            TrackBuilderNewObject(ScriptRuntime::Literal<"Layer Object Pools">(), get_transform().Get());
        layerObjectPools = object->AddComponent<ObjectPoolGroup>().Get();
        object->SetActive(false);
    }
    else
        layerObjectPools->ResetAllTargetInstances();
    // Component types are not tied to a theme name, so no holder is searched and a type needed by
    // several themes uses the same pool.
    for (int32_t t = 0; t < active; ++t)
    {
        ThemedLayerMatrices* themed = nullptr;
        if (!themedLayerMatrices->TryGetValue(pActiveThemes->get_Item(t), themed))
            continue;
        TrackLayerMatrix::TypeReqMap* reqs = TrackLayerMatrix::CombineTypeRequirements(MatricesFor(themed));
        auto* list = ScriptRuntime::ArrayOf<TypeRequirement*>::New(reqs->get_Count());
        reqs->get_Values()->CopyTo(list, 0);
        const int32_t r = list->get_Length();
        for (int32_t i = 0; i < r; ++i)
        {
            TypeRequirement* req = (*list)[i];
            AssetPool* pool = nullptr;
            if (!layerObjectPools->TryGetAssetPool(req->type, pool))
            {
                // There is no asset to load for a type, so an object with just that component is
                // made to serve as the pool's reference.
                OrrinEngine::GameObject* reference = ScriptRuntime::New<OrrinEngine::GameObject>(req->type->get_FullName());
                OrrinEngine::Component* component = reference->AddComponent(req->type);
                pool = layerObjectPools->AddAssetPool(req->type, reinterpret_cast<OrrinEngine::Object*>(component), 0);
                // The reference can only move below the pool once the pool exists. Its parent is
                // then switched off so that the reference does not run in the scene.
                reference->get_transform()->SetParent(pool->parentTransform, false);
                pool->parentTransform->get_gameObject()->SetActive(false);
            }
            const int32_t want = req->maxInstances * pObjectPoolMultiplier;
            pool->targetInstanceCount = want > pool->targetInstanceCount ? want : pool->targetInstanceCount;
            // The added 1 puts this pass in the upper half: with four themes, finishing the first
            // gives (1 / 4 + 0 + 1) * 0.5 = 0.625.
            TrackBuilderReport(pOnProgressReport, (float(i + 1) / float(r) / n + float(t) / n + 1.0f) * 0.5f);
            if (timer->ShouldYield())
            {
                co_yield nullptr;
                timer->ResumedFromYield();
            }
        }
    }
}

// Needs both pool groups, so UpdatePoolTargetInstanceCounts has to have run before. The update
// type reaches only the asset pools; the object pools are updated the same way in the destroy pass
// and in the add pass. They take the first fifth of the progress, so asset pools that are half
// done report 0.5 * 0.8 + 0.2 = 0.6.
ScriptRuntime::Enumerator TrackBuilder::UpdatePoolActualInstanceCounts(UpdateType pUpdateTypeX, YieldTimer* pTimer,
                                                                       ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    GRUM_TRACK_BUILDER_RUN(timer, layerObjectPools->UpdateInstanceCounts(pTimer, TrackBuilderSubProgress(pOnProgressReport, 0.2f, 0.0f)));
    GRUM_TRACK_BUILDER_RUN(timer, layerAssetPools->UpdatePoolInstanceCounts(pUpdateTypeX, pTimer,
                                                                            TrackBuilderSubProgress(pOnProgressReport, 0.8f, 0.2f)));
}

// Starts the engine's unload pass, gives it a frame, collects script garbage and then waits a
// fifth of a second of real time. It uses no member state and takes no timer, because it yields at
// fixed points.
ScriptRuntime::Enumerator TrackBuilder::UnloadUnusedAssets(ProgressReport* pOnProgress)
{
    OrrinEngine::Resources::UnloadUnusedAssets();
    // Every step gives the frame back: the pass completes in the next frame, and the wait below is of real time,
    // which moves only from frame to frame when the clock is virtual.
    co_yield YieldTimer::get_YieldToFrame();
    ScriptRuntime::Collect();
    // Read after the collection, so the time the collection takes does not shorten the wait.
    const float start = OrrinEngine::Time::get_realtimeSinceStartup();
    for (;;)
    {
        const float elapsed = OrrinEngine::Time::get_realtimeSinceStartup() - start;
        if (elapsed >= 0.2f)
            break;
        // The wait covers the upper half of the range: 0.1 seconds in, the value is (1 + 0.5) *
        // 0.5 = 0.75.
        TrackBuilderReport(pOnProgress, (1.0f + elapsed / 0.2f) * 0.5f);
        co_yield YieldTimer::get_YieldToFrame();
    }
}

}
