/*
 * Previews a jump arc while a track is being authored, both as pickup models and as coloured lines
 * for different speeds. Building loads one visualiser per coin path plus one for the placeholder
 * and keeps them in fields; drawing recomputes the arc from the record each time and picks a
 * visualiser for each slot. Drawing before building is harmless for the boost slots, which are
 * skipped while they have no visualiser. The preview speed and upgrade level are static, so all
 * views share them.
 */
#include "Game/Track/Objects/JumpPathLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/CoinJumpUpgrade.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/TrackObjectKindLayerViews.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"

#include <cfloat>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;
using PositionList = System::Collections::Generic::List<Vector3>;
using RotationList = System::Collections::Generic::List<Quaternion>;

namespace
{
} // namespace

JumpPathData* JumpPathLayerView::get_jumpData()
{
    // Null when the view has no jump record. ArcPositions and VisualiserAt use the result
    // unchecked, so their callers test it first.
    return ScriptRuntime::As<JumpPathData>(reinterpret_cast<System::Object*>(get_data()));
}

float JumpPathLayerView::get_viewVelocity()
{
    IRunnerView* hero = TrackLayer::GetGrumController();
    // Blends between the hero's slowest and fastest speed: with 10 and 30, a percentage of 0.5
    // gives 20.
    return hero != nullptr ? OrrinEngine::Mathf::Lerp(hero->MinVelocity(), hero->MaxVelocity(), viewVelocityPercentage)
                           : 0.0f;
}

System::String* JumpPathLayerView::KindTypeName()
{
    JumpPathData* jump = get_jumpData();
    // A view without a jump record falls through to the plain name.
    if (jump != nullptr && jump->get_jumpType() == eJumpType::SkyJump)
        return ScriptRuntime::Literal<"JumpSky">();
    if (jump != nullptr && jump->get_jumpType() == eJumpType::BoostJump)
        return ScriptRuntime::Literal<"JumpBoost">();
    return ScriptRuntime::Literal<"Jump">();
}

void JumpPathLayerView::JumpBuildVisualisation()
{
    BaseBuildVisualisation();
    TrackLayer* layer = get_parent();
    JumpPathData* jump = get_jumpData();
    if (pickupVisualisers == nullptr)
        pickupVisualisers = ScriptRuntime::New<VisualiserMap>();
    IRunnerPickups* pickups = TrackLayer::GetPickupManager();
    ScriptRuntime::ArrayOf<CoinJumpUpgrade*>* upgrades = pickups != nullptr ? pickups->CoinJumpUpgrades() : nullptr;
    if (ObjectAlive(layer) && upgrades != nullptr)
        for (CoinJumpUpgrade* upgrade : *upgrades)
        {
            if (upgrade == nullptr || upgrade->m_Pickups == nullptr)
                continue;
            for (CoinJumpPickup* entry : *upgrade->m_Pickups)
            {
                System::String* path = entry != nullptr ? entry->m_PickupPath : nullptr;
                // Upgrade levels can share a path, and an earlier build may have filled the map
                // already, so a known path is not loaded again.
                if (System::String::IsNullOrEmpty(path) || pickupVisualisers->ContainsKey(path))
                    continue;
                OrrinEngine::GameObject* model = layer->LoadThemedPrefab(path);
                if (!ObjectAlive(model))
                {
                    // A path that fails to load is logged and left out of the map, so one bad
                    // entry doesn't stop the rest and the next build tries it again.
                    GameLogError("Couldn't load pickup:" + TrackText(path),
                                 reinterpret_cast<System::Object*>(get_gameObject().Get()));
                    continue;
                }
                auto* made = ScriptRuntime::New<MeshVisualiser>();
                // The matrix expresses the model relative to its own root; where it stands is
                // decided for each slot at draw time.
                made->BuildGameObject(model, model->get_transform()->get_worldToLocalMatrix());
                pickupVisualisers->Add(path, made);
            }
        }
    if (placeholderPickupVisualiser == nullptr)
        placeholderPickupVisualiser = ScriptRuntime::New<MeshVisualiser>();
    // The map and the placeholder visualiser exist by now even if there is no layer or record to
    // fill them from.
    if (!ObjectAlive(layer) || jump == nullptr)
        return;
    // The slot's fallback at the bottom, its candidates stacked above it.
    auto* candidates = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    if (!System::String::IsNullOrEmpty(jump->fallbackPlaceholderPickup))
        candidates->Add(jump->fallbackPlaceholderPickup);
    if (jump->placeholderPickups != nullptr)
        for (int32_t i = 0; i < jump->placeholderPickups->get_Count(); ++i)
            candidates->Add(jump->placeholderPickups->get_Item(i));
    PlaceholderPickupLayerView::BuildPlaceholderPickupMeshVisualiser(placeholderPickupVisualiser, layer, candidates);
}

void JumpPathLayerView::JumpDestroyVisualisation()
{
    BaseDestroyVisualisation();
    if (placeholderPickupVisualiser != nullptr)
        placeholderPickupVisualiser->DestroyMeshes();
    if (pickupVisualisers != nullptr)
    {
        // Meshes go before the map is cleared, because clearing drops the references needed to
        // reach them. The emptied map makes the next build load every path afresh, while the
        // placeholder's visualiser object is kept for refilling.
        for (MeshVisualiser* made : *pickupVisualisers->get_Values())
            made->DestroyMeshes();
        pickupVisualisers->Clear();
    }
}

void JumpPathLayerView::ArcPositions(float velocity, float maxDist, PositionList* positions, RotationList* rotations)
{
    // Works on the layer's own spline, hence offset 0 and scale 1. Pickups at or past maxDist keep
    // their local values, so FLT_MAX places everything from distance 0 onward on the spline.
    get_jumpData()->CalcSplineJumpPositions(positions, rotations, velocity, FindCachedLocalSpline(), 0.0f, maxDist,
                                            1.0f);
}

MeshVisualiser* JumpPathLayerView::VisualiserAt(int32_t i, int32_t n)
{
    // Standard and sky jumps repeat one model, so every slot gets the visualiser inherited from
    // the base view.
    if (get_jumpData()->get_jumpType() != eJumpType::BoostJump)
        return visualiser;
    // Tested first, which also keeps a single-slot arc from dividing by zero further down.
    if (i == n - 1)
        return placeholderPickupVisualiser;
    // The slot before the placeholder stays empty as a gap. With n at 11, slot 10 is the
    // placeholder, slot 9 is blank and slot 4 asks the coin table for fraction 0.4.
    if (i == n - 2 || pickupVisualisers == nullptr)
        return nullptr;
    IRunnerPickups* pickups = TrackLayer::GetPickupManager();
    // The fraction runs over the pickups left after trimming, not over the whole jump.
    System::String* path =
        pickups != nullptr ? pickups->CoinJumpPickup(viewCoinJumpUpgradeLevel, float(i) / float(n - 1)) : nullptr;
    MeshVisualiser* found = nullptr;
    if (!System::String::IsNullOrEmpty(path))
        pickupVisualisers->TryGetValue(path, found);
    // Still null when the table gives no path or the path was never loaded; the caller then skips
    // the slot.
    return found;
}

void JumpPathLayerView::DrawJumpVisualisation(bool drawMeshNotGizmo)
{
    TrackLayer* layer = get_parent();
    JumpPathData* jump = get_jumpData();
    if (!ObjectAlive(layer) || !ObjectAlive(layer->get_refTrack()) || jump == nullptr ||
        FindCachedLocalSpline() == nullptr)
        return;
    IRunnerView* hero = TrackLayer::GetGrumController();
    // A sky jump is drawn at the rocket boost's speed, so the preview percentage doesn't affect
    // it.
    const float speed = jump->get_jumpType() == eJumpType::SkyJump ? (hero != nullptr ? hero->RocketBoostSpeed() : 0.0f)
                                                                    : get_viewVelocity();
    auto* positions = ScriptRuntime::New<PositionList>();
    auto* rotations = ScriptRuntime::New<RotationList>();
    ArcPositions(speed, FLT_MAX, positions, rotations);
    const OrrinEngine::Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    const int32_t n = positions->get_Count();
    for (int32_t i = 0; i < n; ++i)
    {
        MeshVisualiser* drawn = VisualiserAt(i, n);
        if (drawn == nullptr)
            continue;
        // Arc positions are local to the layer, so its matrix comes first to carry them into the
        // world.
        const OrrinEngine::Matrix4x4 placement =
            toWorld * OrrinEngine::Matrix4x4::TRS(positions->get_Item(i), rotations->get_Item(i), Vector3(1.0f, 1.0f, 1.0f));
        if (drawMeshNotGizmo)
            drawn->DrawMeshes(placement);
        else
            drawn->DrawGizmos(placement);
    }
}

void JumpPathLayerView::JumpDrawGizmos(bool selected)
{
    TrackLayer* layer = get_parent();
    JumpPathData* jump = get_jumpData();
    IBendyBaked* spline = FindCachedLocalSpline();
    if (!ObjectAlive(layer) || jump == nullptr || spline == nullptr)
        return;
    const float length = ScriptRuntime::Ref<IBendyBaked>(spline)->get_Length();
    IRunnerView* hero = TrackLayer::GetGrumController();
    // The lines are drawn from layer-local points, so the gizmo matrix has to carry the layer's
    // placement while they are drawn.
    OrrinEngine::Gizmos::set_matrix(layer->get_transform()->get_localToWorldMatrix());
    auto* positions = ScriptRuntime::New<PositionList>();
    auto* rotations = ScriptRuntime::New<RotationList>();
    // One pair of lists serves every arc, because each calculation clears them before filling.
    auto arc = [&](float velocity, OrrinEngine::Color colour)
    {
        ArcPositions(velocity, length, positions, rotations);
        OrrinEngine::Gizmos::set_color(colour);
        TrackLayer::GizmosDrawLine(positions);
    };
    if (hero != nullptr && jump->get_jumpType() == eJumpType::SkyJump)
        arc(hero->RocketBoostSpeed(), OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    else if (hero != nullptr)
    {
        // Green marks the slowest speed, red the fastest and grey the chosen preview speed, so the
        // spread between them shows how far the arc shifts as the hero speeds up.
        arc(hero->MinVelocity(), OrrinEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        arc(hero->MaxVelocity(), OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        arc(get_viewVelocity(), OrrinEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
    // The matrix is shared gizmo state and must be reset before the models are drawn: their
    // placements already contain the layer's matrix.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 0.0f, 1.0f, selected ? 0.5f : 0.01f));
    DrawJumpVisualisation(false);
}

}

SCRIPT_DEFINE_CLASS(Game::JumpPathLayerView, Game::TrackObjectLayerView, "", "JumpPathLayerView", Game::GetScriptImage)
{
    using Self = Game::JumpPathLayerView;
    using namespace ScriptRuntime;
    // The visualisers are left out of serialization and are made again by JumpBuildVisualisation.
    SCRIPT_FIELD(placeholderPickupVisualiser, kFieldNotSerialized);
    SCRIPT_FIELD(pickupVisualisers, kFieldNotSerialized);
    builder.StaticField<&Self::viewVelocityPercentage>("viewVelocityPercentage");
    builder.StaticField<&Self::viewCoinJumpUpgradeLevel>("viewCoinJumpUpgradeLevel");
    SCRIPT_METHOD(get_jumpData);
    SCRIPT_METHOD(get_viewVelocity);
    SCRIPT_METHOD(DrawJumpVisualisation);
    builder.Override<&Self::KindTypeName>("GetTrackObjectTypeName");
    builder.Override<&Self::JumpBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::JumpDestroyVisualisation>("DestroyVisualisation");
    builder.Override<&Self::JumpDrawVisualisation>("DrawVisualisation");
    builder.Override<&Self::JumpDrawGizmos>("DrawGizmos");
}
