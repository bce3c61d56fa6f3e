/*
 * Poses an object from a clip by binding each curve on the spot and writing the sampled value
 * through the bound address. An Animator on the object gets the first chance; when there is none,
 * or it declines, the legacy path runs. That path writes rotations, then positions, then scales,
 * then float curves, and tells each written object, since a raw memory write gives it no notice.
 */
#include "Runtime/Animation/SampleAnimation.h"

#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationModuleConstants.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/LegacyCurveBinding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptAsset.h"

namespace
{
using AnimationModule::kTransformClassID;

bool BindTransformCurve(LegacyCurveBinder& binder, Transform& root, const std::string& path, const char* attribute,
                        BoundCurve& bound)
{
    // The key borrows the path's characters, so it must not outlive the string; the hash is
    // computed last because it is made from the path and attribute.
    CurveKey key;
    key.path = path.c_str();
    key.classID = kTransformClassID;
    key.attribute = attribute;
    key.ComputeHash();
    return binder.BindCurve(key, bound, root) && bound.Kind() != kUnboundCurve;
}
} // namespace

void SampleAnimation(Orrin::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    const std::pair<float, float> range = clip.GetRange();
    const float t = WrapAnimationTime(time, range.first, range.second, wrapMode);
    Transform* root = gameObject.GetTransformComponent();
    LegacyCurveBinder* binder = GetLegacyCurveBinder();
    if (root == nullptr || binder == nullptr)
        return;
    // An Animator poses the object through its own runtime, with the time as given.
    if (auto* animator = static_cast<Animator*>(gameObject.FindComponentDerivedFrom(Animator::kClassID)))
        if (animator->SampleClip(clip, time))
            return;

    for (AnimationClip::QuaternionCurve& record : clip.GetRotationCurves())
    {
        BoundCurve bound;
        // The kind is checked as well because the address is about to be written as a quaternion,
        // and any other target would be overwritten with the wrong type.
        if (record.curve.GetKeyCount() < 2 ||
            !BindTransformCurve(*binder, *root, record.path, "m_LocalRotation", bound) ||
            bound.Kind() != kBindTransformRotation)
            continue;
        const Quaternionf q = record.curve.EvaluateClamp(t);
        // An interpolated quaternion need not have unit length, so it is normalized; one too short
        // to divide by becomes identity.
        const float length = Magnitude(q);
        *static_cast<Quaternionf*>(bound.TargetAddress()) = length >= 0.00001f ? q / length : Quaternionf(0, 0, 0, 1);
        bound.targetObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Pass 0 handles positions and pass 1 scales, which share the same vector code.
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool scale = pass == 1;
        for (AnimationClip::Vector3Curve& record : scale ? clip.GetScaleCurves() : clip.GetPositionCurves())
        {
            BoundCurve bound;
            const uint32_t kind = scale ? kBindTransformScale : kBindTransformPosition;
            if (record.curve.GetKeyCount() < 2 ||
                !BindTransformCurve(*binder, *root, record.path, scale ? "m_LocalScale" : "m_LocalPosition",
                                    bound) ||
                bound.Kind() != kind)
                continue;
            *static_cast<Vector3f*>(bound.TargetAddress()) = record.curve.EvaluateClamp(t);
            bound.targetObject->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
    }
    for (AnimationClip::FloatCurve& record : clip.GetFloatCurves())
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        CurveKey key;
        key.path = record.path.c_str();
        key.classID = record.classID;
        key.attribute = record.attribute.c_str();
        key.script = record.script.Get();
        key.ComputeHash();
        // A fresh record per curve matters, because a failed bind leaves the record unfilled.
        BoundCurve bound;
        if (!binder->BindCurve(key, bound, *root))
            continue;
        const uint32_t kind = bound.Kind();
        // These kinds take a whole vector or quaternion, which one float cannot supply.
        if (kind >= kBindTransformPosition && kind <= kBindTransformScale)
            continue;
        // Reference kinds are refused by the setter, so the notice follows only a value that was
        // really written.
        if (LegacyCurveBinder::SetFloatValue(bound, record.curve.EvaluateClamp(t)))
            LegacyCurveBinder::NotifyAfterWrite(bound);
    }
}
