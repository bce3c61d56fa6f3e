#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationStateList.h"
#include "Runtime/Animation/LegacyCurveBinding.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"

class AnimationClip;
class AnimationState;
class Renderer;
class Transform;

// The legacy clip player: a list of clips, one state per clip, a queue of states waiting to play, and the
// bound curves its evaluation writes through. The legacy animation manager advances it once per frame (or
// per fixed step with m_AnimatePhysics). Main thread only.
class Animation : public Behaviour
{
    DECLARE_OBJECT_CLASS(Animation, Behaviour, 111)

    enum PlayMode
    {
        kStopSameLayer = 0,
        kPlayQueued = 1,
        kStopAll = 4,
    };
    enum QueueMode
    {
        kCompleteOthers = 0,
        kPlayNow = 2,
    };
    enum CullingType
    {
        kAlwaysAnimate = 0,
        kBasedOnRenderers = 1,
    };
    enum DirtyBits
    {
        kRebindDirty = 1,
        kResortDirty = 2,
    };
    static constexpr int kMaxActiveStates = 32;

    struct QueuedAnimation
    {
        int32_t playMode;
        float fadeLength;
        AnimationState* state;
    };
    using States = std::vector<AnimationState*>;
    using Queue = std::vector<QueuedAnimation>;

    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    static void InitializeClass();
    static void CleanupClass();

    // Stored form version 3; a stored culling type of 2 or 3 reads as 1. Text sources may still name the old
    // fields "m_PlayFixedFrameRate" and "m_AnimateIfVisible".
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void WriteBinary(BinaryWriteTransfer& transfer) override;
    void ReadBinary(BinaryReadTransfer& transfer) override;
    void RemapReferences(PPtrRemapTransfer& transfer) override;
    void BuildTypeTree(TypeTreeBuilder& transfer) override;
    void ReadText(TextReadTransfer& transfer) override;
    void WriteText(TextWriteTransfer& transfer) override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Playing by name: an unknown name logs an error. Play answers true in every case.
    bool Play(const std::string& name, int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode);
    bool PlayDefaultAnimation(int playMode);
    void PlayState(AnimationState& state, int playMode);
    // Enables and raises the target, fades or stops the other states in scope, and optionally removes the
    // waiting queue entries in scope (their clones marked for removal).
    void CrossFadeState(AnimationState& target, float fadeLength, int playMode, bool clearQueue);
    AnimationState* QueueCrossFadeState(AnimationState& state, float fadeLength, int queueMode, int playMode);
    AnimationState* CloneStateForQueue(AnimationState& state);
    // Both also take away queued clones that never started, which no later update would remove.
    void Stop();
    void StopNamed(const std::string& name);
    bool IsPlaying(const std::string& name);
    bool IsPlayingAny() const;
    AnimationState* GetState(const std::string& name);
    AnimationState* FindStateByClip(AnimationClip* clip);
    int GetStateCount();
    // Null outside [0, count).
    AnimationState* GetStateAtIndex(int index);
    // The default frame bounds are the smallest and largest int; other bounds or a loop frame cut a copy.
    void AddClip(AnimationClip* clip, const std::string& name, int firstFrame, int lastFrame, bool addLoopFrame);
    void AddClip(AnimationClip* clip, const std::string& name);
    void SetWrapMode(int wrapMode);
    int GetWrapMode() const { return m_WrapMode; }

    void BuildAnimationStates();
    // The clip when it is a legacy clip; any other clip warns.
    AnimationClip* ValidateLegacyClip(AnimationClip* clip);
    void DestroyStates();

    // Renderer-based culling.
    void SetVisible(bool visible);
    bool IsVisibleForCulling() const { return m_Visible; }
    void RecomputeCullingRenderers();
    void ClearCullingRenderers();
    void CheckRendererVisibility();
    void RemoveCullingRenderer(Renderer* renderer);
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }

    // Evaluation: one update to the global time, and sampling without advancing time.
    void UpdateAnimation(double globalTime);
    void Sample();
    void EvaluateAndApply();
    void SyncLayer(int layer);
    void ProcessQueue(bool& started);
    // The longest play time left over the enabled states, over all of them and over those on the layer; a state
    // that does not end (wrap modes other than 0 and 1) counts as forever.
    void ComputeRemainingTimes(int layer, float& overall, float& onLayer) const;
    void SortStates();
    void ValidateBoundCurves();
    void RebuildBoundCurves();
    bool PrepareActiveStates();
    void BlendActiveStates();
    void BlendAllStates();
    void ApplyAdditiveStates();
    void NotifyAffectedTransforms();

    // Refreshes (clip loaded or changed) or detaches (null clip, being destroyed) the states of a clip.
    static void ClipModifiedCallback(AnimationClip* clip, AnimationList<AnimationState>& states);

    const States& GetStates() const { return m_States; }
    const Queue& GetQueue() const { return m_Queue; }
    uint32_t GetDirtyMask() const { return m_DirtyMask; }
    const std::vector<BoundCurve>& GetBoundCurves() const { return m_BoundCurves; }
    const std::vector<Transform*>& GetAffectedTransforms() const { return m_AffectedTransforms; }
    uint32_t GetAnimatedChannels() const { return m_AnimatedChannels; }
    int GetActiveCount() const { return m_ActiveCount; }
    AnimationListNode<Animation>& GetManagerNode() { return m_ManagerNode; }
    std::vector<int32_t>& GetSyncedLayers() { return m_SyncedLayers; }

    AnimationClip* GetClip() const;
    void SetClip(AnimationClip* clip);
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    void SetClips(const std::vector<PPtr<AnimationClip>>& clips) { m_Animations = clips; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type);

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    static void CullingRendererEvent(void* userData, Object* sender, int eventKind);
    void CollectCullingRenderers(Transform& transform);
    void CreateState(const std::string& name, AnimationClip* clip, double globalTime);
    void DestroyStateAt(size_t index);
    void ClearBoundCurves();
    void WatchBoundTargets();
    // Removes the listeners of the targets except the dying one (whose listeners go with it).
    void ReleaseBoundTargets(Object* dying);
    static void BoundTargetEvent(void* userData, Object* sender, int eventKind);
    // Waiting clones leave with their entries.
    void RemoveQueueEntry(size_t index, bool destroyClone);

    int32_t m_WrapMode;
    bool m_PlayAutomatically;
    bool m_AnimatePhysics;
    bool m_Visible;
    int32_t m_CullingType;
    std::vector<Transform*> m_AffectedTransforms;
    uint32_t m_AnimatedChannels;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<BoundCurve> m_BoundCurves;
    // The distinct targets of the bound curves. Each carries a listener that reports its destruction, so the
    // validation before sampling needs no registry lookups; a target whose listener could not be added is
    // looked up instead.
    struct BoundTarget
    {
        int32_t instanceID;
        Object* object;
        bool listening;
        bool operator==(const BoundTarget& other) const { return object == other.object; }
    };
    std::vector<BoundTarget> m_BoundTargets;
    bool m_BoundTargetLost;
    States m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates];
    int32_t m_ActiveCount;
    uint32_t m_DirtyMask;
    AnimationListNode<Animation> m_ManagerNode;
    std::vector<int32_t> m_SyncedLayers;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    Queue m_Queue;
    // Inside the update's walk over the states: a replaced state is marked for removal, not deleted.
    bool m_InUpdate;
};

// Makes Animation::ClipModifiedCallback the clips' one callback, or clears it.
void InstallClipModifiedCallback();
void RemoveClipModifiedCallback();
