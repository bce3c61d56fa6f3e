/*
 * Walks the float curves of an animator's clips and resolves each blend-shape curve by hand, from
 * path to transform, renderer, mesh and channel. Failures are gathered as messages and the walk
 * goes on, so one call reports them all; an empty result means nothing failed to resolve.
 */
#include "Tools/DataBuilder/Content/BlendShapeCurveChecks.h"

#include <cstring>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Utilities/WordUtilities.h"

std::vector<std::string> CheckBlendShapeCurves(Object& object)
{
    static constexpr const char* kPrefix = "blendShape.";
    std::vector<std::string> errors;
    auto* animator = dynamic_pptr_cast<Animator>(&object);
    Orrin::GameObject* owner = animator != nullptr ? animator->GetGameObjectPtr() : nullptr;
    Transform* root = owner != nullptr ? owner->GetTransformComponent() : nullptr;
    RuntimeAnimatorController* controller = root != nullptr ? animator->GetRuntimeAnimatorController() : nullptr;
    // Covers an object that is no animator as well as one without a game object, transform or
    // controller: nothing to check is not an error.
    if (controller == nullptr)
        return errors;
    for (const PPtr<AnimationClip>& pointer : controller->GetAnimationClips())
    {
        AnimationClip* clip = pointer.Get();
        if (clip == nullptr)
            continue;
        for (const AnimationClip::FloatCurve& curve : clip->GetFloatCurves())
        {
            if (curve.classID != SkinnedMeshRenderer::kClassID || !StartsWith(curve.attribute, kPrefix))
                continue;
            // The prefix test above makes this cut valid: "blendShape.Smile" leaves "Smile".
            const std::string channel = curve.attribute.substr(std::strlen(kPrefix));
            const std::string where = "the clip '" + std::string(clip->GetName()) + "' weights the blend shape '" +
                                      channel + "' of '" + curve.path + "'";
            // An empty path means the animator's own transform.
            Transform* target = curve.path.empty() ? root : root->FindByPath(curve.path.c_str());
            Orrin::GameObject* holder = target != nullptr ? target->GetGameObjectPtr() : nullptr;
            auto* renderer = holder != nullptr ? holder->QueryComponent<SkinnedMeshRenderer>() : nullptr;
            Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
            // A null at any step above is carried down to here, so a wrong path, a missing
            // renderer and a missing mesh share one message.
            if (mesh == nullptr)
                errors.push_back(where + ", which is no skinned mesh renderer with a mesh under the animator");
            else if (mesh->GetBlendShapeData().FindChannelByName(channel) < 0)
                errors.push_back(where + ", whose mesh '" + std::string(mesh->GetName()) + "' has no such channel");
        }
    }
    return errors;
}
