/*
 * Switches a breakable track object between its intact and broken looks. Taking the model caches
 * the components found on the pooled assets and subscribes to the collision's event; the first hit
 * then changes the state, swaps the visible parts and may play particles. The state field outlives
 * the pooled assets, so each take applies it again, while a new application to a track resets it.
 */
#include "Game/Track/Objects/BreakableObjectTrackView.h"

#include "Game/GameImage.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Objects/BreakableObject.h"
#include "Game/Track/Objects/TrackParticleMgr.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

namespace
{
// Subscribing and unsubscribing both build their handler here, so the two name the same view and
// the same member function.
BreakableCollision* BreakableHandler(BreakableObjectTrackView* view)
{
    return BreakableCollision::FromMember<&BreakableObjectTrackView::OnBreakableCollision, BreakableCollision>(
        reinterpret_cast<System::Object*>(view));
}
}

void BreakableObjectTrackView::BreakableOnAppliedToTrackV2(TrackBase* pTrack, IThemedAssetPool* pGlobalAssetPool,
                                                           TrackLayerCache* pLayerCache, ITrackObjectData* pData,
                                                           float pTrackLayerDistanceOffset,
                                                           float pTrackLayerDistanceMax, float pTrackLayerScale)
{
    BaseOnAppliedToTrackV2(pTrack, pGlobalAssetPool, pLayerCache, pData, pTrackLayerDistanceOffset,
                           pTrackLayerDistanceMax, pTrackLayerScale);
    // A view that was broken in an earlier placement has to start intact again.
    state = BreakableObjectState::Original;
    UpdateActive(BreakableObjectState::Original);
}

void BreakableObjectTrackView::BreakableTakeModel()
{
    BaseTakeModel();
    // Either token can be null after the base call; the matching component is then null as well,
    // and the code below skips it.
    breakableModel = modelToken != nullptr ? modelToken->GetCachedComponent<BreakableObjectModel>() : nullptr;
    breakableCollision =
        collisionToken != nullptr ? collisionToken->GetCachedComponent<BreakableObjectCollision>() : nullptr;
    if (breakableCollision != nullptr)
        breakableCollision->add_OnBreakableCollision(BreakableHandler(this));
    // A placement that broke before its assets went back to the pool must look broken again: with
    // state Broken this turns the collision and the original part off and the broken part on.
    UpdateActive(state);
}

void BreakableObjectTrackView::BreakableReturnModel()
{
    // Unsubscribing comes first, while the component is still at hand; otherwise it would keep a
    // handler to this view after going back to the pool.
    if (breakableCollision != nullptr)
        breakableCollision->remove_OnBreakableCollision(BreakableHandler(this));
    breakableModel = nullptr;
    breakableCollision = nullptr;
    BaseReturnModel();
}

// The collision follows the argument but the two model parts follow the state field, so callers
// set state first and pass the same value.
void BreakableObjectTrackView::UpdateActive(BreakableObjectState activeState)
{
    if (collisionToken != nullptr)
        ScriptRuntime::Ref<OrrinEngine::GameObject>(collisionToken->assetGameObject)
            ->SetActive(activeState == BreakableObjectState::Original);
    if (breakableModel == nullptr)
        return;
    if (OrrinEngine::Object::op_Implicit(breakableModel->original))
        breakableModel->original->SetActive(state == BreakableObjectState::Original);
    if (OrrinEngine::Object::op_Implicit(breakableModel->broken))
        breakableModel->broken->SetActive(state == BreakableObjectState::Broken);
}

void BreakableObjectTrackView::OnBreakableCollision(BreakableObjectCollision*, bool pWasGrum)
{
    // Later contacts end here, so a placement plays its particles once at most.
    if (state == BreakableObjectState::Broken)
        return;
    state = BreakableObjectState::Broken;
    UpdateActive(BreakableObjectState::Broken);
    if (breakableModel == nullptr || System::String::IsNullOrEmpty(breakableModel->particlesName))
        return;
    TrackParticleMgr* particles = TrackParticleMgr::get_Instance();
    if (!OrrinEngine::Object::op_Implicit(particles))
        return;
    // A hit by Grum plays the effect on Grum; another hit plays it at the placeholder's position
    // and rotation, or not at all if the model has no placeholder.
    if (pWasGrum)
        particles->PlayParticlesOnGrum(breakableModel->particlesName);
    else if (OrrinEngine::Object::op_Implicit(breakableModel->particlePlaceholder))
        particles->PlayAtPoint(breakableModel->particlesName, breakableModel->particlePlaceholder->get_position(),
                               breakableModel->particlePlaceholder->get_rotation());
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, BreakableObjectState, "BreakableObjectTrackView", "eState", Game::GetScriptImage,
                         GRUM_ENUM_BreakableObjectState)

SCRIPT_DEFINE_CLASS(Game::BreakableObjectTrackView, Game::TrackObjectTrackView, "", "BreakableObjectTrackView",
                    Game::GetScriptImage)
{
    using Self = Game::BreakableObjectTrackView;
    SCRIPT_FIELD(state, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(breakableModel, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(breakableCollision, ScriptRuntime::kFieldNotSerialized);
    builder.Override<&Self::BreakableOnAppliedToTrackV2>("OnAppliedToTrackV2");
    builder.Override<&Self::BreakableTakeModel>("TakeModel");
    builder.Override<&Self::BreakableReturnModel>("ReturnModel");
    SCRIPT_METHOD(UpdateActive);
    SCRIPT_METHOD(OnBreakableCollision);
}
