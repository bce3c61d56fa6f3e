#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/DependencyList.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"

class AnimationClip;
struct EngineMessage;
namespace kinemo
{
struct ControllerConstant;
struct ControllerBindingSet;
}

// What an Animator plays: the compiled constant, the bindings of its clips and the clip list. Users (Animators,
// override controllers) are told when it changes; the clips it plays are linked both ways, so a clip's change
// reaches it.
class RuntimeAnimatorController : public NamedObject
{
    DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93)

    using ClipList = std::vector<PPtr<AnimationClip>>;

    RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode);
    // Users hear "OnDidModifyAnimatorController" before anything they point into goes.
    ~RuntimeAnimatorController() override;

    virtual const kinemo::ControllerConstant* GetControllerConstant() = 0;
    virtual kinemo::ControllerBindingSet* GetAnimationSetBindings() = 0;
    // In the order the constant's motion indices use.
    virtual ClipList GetAnimationClips() = 0;
    // One entry of GetAnimationClips without copying the list; null past its end.
    virtual PPtr<AnimationClip> GetAnimationClipAt(size_t index) = 0;
    // "" for an id the controller does not know.
    virtual std::string StringFromID(uint32_t id) = 0;
    // Relinks the controller with every clip of GetClipsForDependencies that resolves, each once.
    virtual void RebuildClipDependencies();
    virtual ClipList GetClipsForDependencies() = 0;

    void NotifyUsers(const EngineMessage& message);
    DependencyList& GetUsers() { return m_Users; }
    const DependencyList& GetClipLinks() const { return m_ClipLinks; }

private:
    DependencyList m_Users;
    DependencyList m_ClipLinks;
};
