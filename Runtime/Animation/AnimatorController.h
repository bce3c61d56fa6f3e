#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"

// A compiled animation state machine: its ControllerConstant, the names behind its ids and the clips its
// states play, all in the controller's own allocator with the bindings built from them.
class AnimatorController : public RuntimeAnimatorController
{
    DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91)

    AnimatorController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorController() override;

    // Field renamings of the stored form and the clip-change handler.
    static void InitializeClass();

    // Builds the bindings of the constant and the clips when there are none yet.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void WriteBinary(BinaryWriteTransfer& transfer) override;
    // A damaged stream leaves the controller without a constant, with one error; a sound one drops the
    // bindings of the previous read, so the next awake builds them for the new constant.
    void ReadBinary(BinaryReadTransfer& transfer) override;
    void RemapReferences(PPtrRemapTransfer& transfer) override;
    void BuildTypeTree(TypeTreeBuilder& transfer) override;
    // Content sources describe parameters, layers, states, transitions and blend trees by name; the constant
    // is compiled from them.
    void ReadText(TextReadTransfer& transfer) override;
    void WriteText(TextWriteTransfer& transfer) override;

    const kinemo::ControllerConstant* GetControllerConstant() override { return m_Controller; }
    kinemo::ControllerBindingSet* GetAnimationSetBindings() override;
    ClipList GetAnimationClips() override { return m_AnimationClips; }
    PPtr<AnimationClip> GetAnimationClipAt(size_t index) override
    {
        return index < m_AnimationClips.size() ? m_AnimationClips[index] : PPtr<AnimationClip>();
    }
    std::string StringFromID(uint32_t id) override;
    ClipList GetClipsForDependencies() override { return GetAnimationClips(); }

    const std::map<uint32_t, std::string>& GetTOS() const { return m_TOS; }
    void SetAnimationClips(const ClipList& clips) { m_AnimationClips = clips; }
    // The clips' names in list order ("" for a missing clip): the compiler hashes them into the leaves' clip ids.
    std::vector<std::string> GetAnimationClipNames() const;
    uint32_t GetControllerSize() const { return m_ControllerSize; }
    kinemo::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // For the content compiler: takes a constant built in this controller's allocator, and its names.
    void AdoptConstant(kinemo::ControllerConstant* constant, std::map<uint32_t, std::string> names);

private:
    kinemo::ControllerConstant& EnsureConstant();
    // The stored constant, packed into one block of the allocator; null when damaged or refused.
    kinemo::ControllerConstant* ReadPackedConstant(BinaryReadTransfer& transfer);
    void OnClipModified();

    ClipList m_AnimationClips;
    kinemo::memory::ChainedAllocator m_Allocator;
    kinemo::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    kinemo::ControllerBindingSet* m_Bindings = nullptr;
    std::map<uint32_t, std::string> m_TOS;
};
