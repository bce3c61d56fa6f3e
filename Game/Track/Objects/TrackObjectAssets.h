#pragma once

// Small helpers the moving track objects share for their pooled assets and authored curves.

namespace OrrinEngine
{
class AnimationCurve;
class Transform;
}

namespace Game
{

class AssetToken;

// Parents a pooled asset to a view with an identity local pose and unit scale.
void AttachAssetToView(AssetToken* token, OrrinEngine::Transform* view);
// A curve counts only when it has keys.
bool CurveHasKeys(OrrinEngine::AnimationCurve* curve);
// The curve at t, or 0 for a curve without keys.
float CurveValueOrZero(OrrinEngine::AnimationCurve* curve, float t);

}
