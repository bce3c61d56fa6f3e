/*
 * Puts pooled assets under a view in a fixed local pose, and reads authored curves that may be
 * null or empty.
 */
#include "Game/Track/Objects/TrackObjectAssets.h"

#include "Game/Track/Pools/AssetToken.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void AttachAssetToView(AssetToken* token, OrrinEngine::Transform* view)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> asset(token->assetTransform);
    asset->SetParent(view, false);
    // Written after the parenting, so the pose is relative to the view and replaces any pose left
    // from earlier use.
    asset->set_localPosition(OrrinEngine::Vector3());
    asset->set_localRotation(OrrinEngine::Quaternion::get_identity());
    asset->set_localScale(OrrinEngine::Vector3(1.0f, 1.0f, 1.0f));
}

bool CurveHasKeys(OrrinEngine::AnimationCurve* curve)
{
    return curve != nullptr && curve->get_length() > 0;
}

float CurveValueOrZero(OrrinEngine::AnimationCurve* curve, float t)
{
    return CurveHasKeys(curve) ? curve->Evaluate(t) : 0.0f;
}

}
