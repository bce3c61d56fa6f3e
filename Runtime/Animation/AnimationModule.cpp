/*
 * Describes the animation module to the engine: its classes, script bindings, frame steps and
 * cleanup. GetAnimationModule hands all of these out in one descriptor, while
 * RegisterAnimationModule passes on only the class list. Running that list first creates the
 * binding cache and the legacy curve binder, which CleanupAnimation later destroys.
 */
#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationBindings.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Animation/LegacyCurveBinding.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/StaticModuleTable.h"

namespace
{
// Registers the classes by ID, with null for a callback that a class does not supply.
// AnimationClip passes its field conversions in the position where other classes pass
// InitializeClass, and the last argument is the class cleanup, given here for Animation and
// Animator.
void AnimationModuleClassList()
{
    // The cache exists before any class initialisation, so the renderers and scripts can register with it.
    AnimationBindingCache::Create();
    CreateLegacyCurveBinder();
    ClassRegistry::AddClassRegistration(Motion::kClassID, &Motion::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AnimationClip::kClassID, &AnimationClip::RegisterClass,
                                        &AnimationClip::RegisterFieldConversions, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Avatar::kClassID, &Avatar::RegisterClass, &Avatar::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(RuntimeAnimatorController::kClassID, &RuntimeAnimatorController::RegisterClass,
                                        nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AnimatorController::kClassID, &AnimatorController::RegisterClass,
                                        &AnimatorController::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(AnimatorOverrideController::kClassID,
                                        &AnimatorOverrideController::RegisterClass,
                                        &AnimatorOverrideController::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Animation::kClassID, &Animation::RegisterClass, &Animation::InitializeClass,
                                        nullptr, &Animation::CleanupClass);
    ClassRegistry::AddClassRegistration(Animator::kClassID, &Animator::RegisterClass, &Animator::InitializeClass,
                                        nullptr, &Animator::CleanupClass);
}

// Takes down in reverse order what AnimationModuleClassList created: the binder first, then the
// cache.
void CleanupAnimation()
{
    DestroyLegacyCurveBinder();
    AnimationBindingCache::Destroy();
}

// Pairs a player loop slot with the function to run there; hookSlot makes the link, so a new step
// needs both its own slot and its function.
constexpr EngineFrameStep kAnimationFrameSteps[] = {
    {.hookSlot = kHookLegacyAnimationUnused, .function = &LegacyAnimationHook12},
    {.hookSlot = kHookLegacyAnimationUpdate, .function = &LegacyAnimationHook13},
    {.hookSlot = kHookAnimatorFixedUpdatePass2, .function = &AnimatorFixedUpdatePass2Hook},
    {.hookSlot = kHookAnimatorUpdatePass2, .function = &AnimatorUpdatePass2Hook},
    {.hookSlot = kHookAnimatorUpdatePass1, .function = &AnimatorUpdatePass1Hook},
    {.hookSlot = kHookAnimatorFixedUpdatePass1, .function = &AnimatorFixedUpdatePass1Hook},
};
} // namespace

int RegisterAnimationModule()
{
    // The class list is the same function that the descriptor below uses, so a class added there
    // reaches both routes. The empty lambda fills the second callback.
    return RegisterStaticModule({&AnimationModuleClassList, [] {}});
}

// Its script classes (ScriptApi/Animation) join the engine's assembly from their own files.
const EngineModule& GetAnimationModule()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The members are filled by position, so the two nulls have to stay in place.
    static const EngineModule module = {"Animation", &AnimationModuleClassList, &RegisterAnimationModuleBindings,
                                        nullptr, nullptr, &CleanupAnimation, kAnimationFrameSteps};
    return module;
}
