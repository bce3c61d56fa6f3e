#pragma once

#include <vector>

#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"

// Another controller's state machines with some of its clips replaced: everything is asked of the referenced
// controller, the clip list passed through the override table.
class AnimatorOverrideController : public RuntimeAnimatorController
{
    DECLARE_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController, 221)

    struct AnimationClipOverride
    {
        PPtr<AnimationClip> m_OriginalClip;
        // 0: the original clip plays.
        PPtr<AnimationClip> m_OverrideClip;
        static const char* GetTypeString() { return "AnimationClipOverride"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    // The handlers that drop the binding set when the referenced controller or a clip changes.
    static void InitializeClass();

    // Links to the referenced controller and tells its own users; builds nothing.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    DECLARE_TRANSFER_FUNCTIONS()

    const kinemo::ControllerConstant* GetControllerConstant() override;
    kinemo::ControllerBindingSet* GetAnimationSetBindings() override;
    ClipList GetAnimationClips() override { return GetEffectiveClips(); }
    PPtr<AnimationClip> GetAnimationClipAt(size_t index) override;
    std::string StringFromID(uint32_t id) override;
    ClipList GetClipsForDependencies() override;

    ClipList GetEffectiveClips();
    void BuildBindingSet();
    int ClearBindingSet();

    void SetController(RuntimeAnimatorController* controller) { m_Controller = controller; }
    RuntimeAnimatorController* GetController() const { return m_Controller; }
    std::vector<AnimationClipOverride>& GetClips() { return m_Clips; }

private:
    PPtr<AnimationClip> EffectiveClip(const PPtr<AnimationClip>& clip) const;

    PPtr<RuntimeAnimatorController> m_Controller;
    std::vector<AnimationClipOverride> m_Clips;
    kinemo::ControllerBindingSet* m_BindingSet = nullptr;
    kinemo::memory::KinemoAllocator m_Allocator;
    DependencyLink m_Link;
};
