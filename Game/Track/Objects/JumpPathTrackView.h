#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The run-time view of a jump arc on a live piece: the arc is computed once per placement at the speed the
// hero will have there, and each arc position holds its pooled pickup while it lies inside the hero's window.

namespace Game
{

struct IBendyBaked;
struct ITrackObjectData;

class AssetToken;
class IRunnerView;
class JumpPathData;
class PickupStateChanged;

#define GRUM_ENUM_PlaceholderPickupState(ENTRY) \
    ENTRY(PendingSelection, 0) \
    ENTRY(PickupChosen, 1) \
    ENTRY(NoPickup, 2)
enum class PlaceholderPickupState : int32_t
{
    GRUM_ENUM_PlaceholderPickupState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PlaceholderPickupState);

// Whether the arc has been computed for the current placement.
#define GRUM_ENUM_JumpPathState(ENTRY) \
    ENTRY(Pending, 0) \
    ENTRY(Created, 1)
enum class JumpPathState : int32_t
{
    GRUM_ENUM_JumpPathState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(JumpPathState);

// Not a TrackObjectTrackView: an arc holds a model per arc position, not one model and one collision.
class JumpPathTrackView : public OrrinEngine::ScriptBehaviour, public ITrackObjectTrackView
{
    SCRIPT_CLASS(JumpPathTrackView)
public:
    static constexpr int32_t kMaxModels = 128;
    // A path the rules hide keeps its coins this long, so a pickup that ends under the hero does not snatch them.
    static constexpr float kDeactivateTime = 1.0f;

    JumpPathTrackView();

    void OnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool, TrackLayerCache* pLayerCache,
                            ITrackObjectData* pData, float pTrackLayerDistanceOffset, float pTrackLayerDistanceMax,
                            float pTrackLayerScale);
    void OnRemovalFromTrackV2();
    void UpdateAssetsInRangeV2(float pDistViewToGrum, float pAssetRangeAhead, float pAssetRangeBehind);
    bool HasAssetsInRange(float pDistToGrum, float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    // Places the pooled model of the path on arc position i, turned along the arc when useSplineRot is set.
    void TakeModel(System::String* modelPath, int32_t i, bool useSplineRot);
    void ReturnModel(int32_t idx);
    // A show takes effect at once, a hide after kDeactivateTime, when the rules are asked again.
    void OnPickupStateChanged(ePickups pPickup, bool pNewState);
    void UpdatePickupBehvaiours();
    void Awake();
    // What each of count arc positions carries: a coin (0), nothing (1) or the placeholder (2). A boost jump
    // keeps its last two positions from coins and puts a chosen placeholder on the last.
    static int32_t SlotContent(bool boostJump, bool placeholderChosen, int32_t index, int32_t count);

    JumpPathData* data = nullptr;
    float trackLayerDistanceOffset = 0.0f;
    float trackLayerDistanceMax = 0.0f;
    float trackLayerScale = 1.0f;
    float trackSplineTf = 0.0f;
    OrrinEngine::Transform* _transform = nullptr;
    OrrinEngine::GameObject* _gameObject = nullptr;
    ScriptRuntime::ArrayOf<AssetToken*>* modelTokens = nullptr;
    System::Collections::Generic::List<OrrinEngine::Vector3>* localJumpPos = nullptr;
    System::Collections::Generic::List<OrrinEngine::Quaternion>* localJumpRot = nullptr;
    TrackBase* parentTrack = nullptr;
    IBendyBaked* spline = nullptr;
    IThemedAssetPool* globalAssetPool = nullptr;
    PlaceholderPickupState pickupState = PlaceholderPickupState::NoPickup;
    JumpPathState jumpPathState = JumpPathState::Pending;
    System::String* placeholderPickup = nullptr;
    // Made on the first binding and kept: removal needs the same callback.
    PickupStateChanged* pickupCallback = nullptr;

private:
    // Asks the placeholder chooser once the landing is within the selection range ahead of the hero.
    void ChoosePlaceholder(IRunnerView* hero, float landingToHero, float pAssetRangeAhead);
    // The coin-jump table's path for a boost jump's coin slot; the upgrade is read on first need (-1 until then).
    System::String* CoinJumpPath(int32_t& upgrade, int32_t index, int32_t coinSlots);
};

}
