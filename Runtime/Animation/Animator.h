#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/DependencyList.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class AnimationClip;
class Avatar;
class Renderer;
class RuntimeAnimatorController;
class Transform;
struct MessagePayload;
namespace AnimatorGenericBindings
{
struct AnimatorBindings;
struct AvatarTransformBindings;
} // namespace AnimatorGenericBindings
namespace kinemo
{
struct AnimationSet;
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarFrameOutput;
struct AvatarRuntimeMemory;
struct AvatarScratch;
struct ClipMemorySet;
struct ControllerBindingSet;
struct ControllerConstant;
struct SkeletonPose;
} // namespace kinemo

// What one Animator evaluates with; every pointer belongs to the state's allocator unless said otherwise.
struct AnimatorEvaluationState
{
    // Owned by the avatar asset, or built here (m_OwnsAvatarConstant).
    const kinemo::AvatarConstant* m_AvatarConstant = nullptr;
    kinemo::AvatarFrameInput* m_Input = nullptr;
    kinemo::AvatarFrameOutput* m_Output = nullptr;
    kinemo::AvatarRuntimeMemory* m_Memory = nullptr;
    kinemo::AvatarScratch* m_Scratch = nullptr;
    // Owned by the controller asset.
    const kinemo::ControllerConstant* m_ControllerConstant = nullptr;
    kinemo::ClipMemorySet* m_ClipMemory = nullptr;
    AnimatorGenericBindings::AnimatorBindings* m_GenericBindings = nullptr;
    AnimatorGenericBindings::AvatarTransformBindings* m_SkeletonBindings = nullptr;
    // Owned by the controller asset.
    const kinemo::AnimationSet* m_AnimationSet = nullptr;
    bool m_OwnsAvatarConstant = false;
};

// The state-machine animation component: evaluates its controller on the avatar's skeleton every frame (or
// fixed step), writes the result into its hierarchy and moves the object by the clips' root motion. Its
// evaluation state is built on first use after a change and torn down when the avatar, the controller or a
// clip changes. Main thread, except the evaluation steps the manager runs in jobs.
class Animator : public Behaviour
{
    DECLARE_OBJECT_CLASS(Animator, Behaviour, 95)

    enum CullingMode
    {
        kCullAlwaysAnimate = 0,
        kCullBasedOnRenderers = 1,
    };
    enum UpdateMode
    {
        kUpdateNormal = 0,
        kUpdateAnimatePhysics = 1,
        kUpdateUnscaledTime = 2,
    };
    // Event kind the animator's own listeners hear when its evaluation state goes.
    static constexpr int kEvaluationStateCleared = 3;

    Animator(MemLabelId label, ObjectCreationMode mode);
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void WriteBinary(BinaryWriteTransfer& transfer) override;
    void ReadBinary(BinaryReadTransfer& transfer) override;
    void RemapReferences(PPtrRemapTransfer& transfer) override;
    void BuildTypeTree(TypeTreeBuilder& transfer) override;
    void ReadText(TextReadTransfer& transfer) override;
    void WriteText(TextWriteTransfer& transfer) override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    virtual void TransformChanged(int flags);

    // Rebinds once when the state is missing; every evaluation and query asks.
    bool IsBound();
    void Rebind();
    void ClearBindings();
    Transform* GetAvatarRoot();
    Avatar* GetAvatar();
    // The state's avatar constant, binding first when there is no state; null without one.
    const kinemo::AvatarConstant* GetAvatarConstant();
    // The avatar skeleton pose of the last write-back (global, for an animator without a transform hierarchy),
    // or null when none is ready; valid until the next evaluation or rebinding.
    const kinemo::SkeletonPose* GetEvaluatedSkeletonPose() const;
    RuntimeAnimatorController* GetRuntimeAnimatorController();
    bool IsHuman();
    // Whether the bound state evaluates a human (a complete human avatar).
    bool EvaluatesHuman() const;
    void UpdateCulling();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }

    // Script operations (internal calls of the script class).
    Vector3f GetRootPosition() const;
    Quaternionf GetRootRotation() const;
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply);
    bool GetStabilizeFeet() const;
    void SetStabilizeFeet(bool stabilize);
    int GetLayerCount() const;
    bool IsValidLayer(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    struct StateInfo
    {
        int32_t m_Name, m_Path;
        float m_NormalizedTime, m_Length;
        int32_t m_Tag, m_Loop;
    };
    struct ClipInfo
    {
        int32_t m_ClipInstanceID;
        float m_Weight;
    };
    bool GetStateInfo(int layer, bool current, StateInfo& info) const;
    bool GetClipInfos(int layer, bool current, std::vector<ClipInfo>& infos);
    void GotoState(int layer, uint32_t stateID, float normalizedTime, float transitionDuration, float timeOffset);
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    // Result codes of the parameter access.
    enum ParameterResult
    {
        kParameterOK = 0,
        kParameterTypeMismatch = 1,
        kParameterDoesNotExist = 2,
        kAnimatorNotBound = 3,
        kParameterIsControlledByCurve = 4,
    };
    int SetFloatByID(uint32_t id, float value);
    int SetIntegerByID(uint32_t id, int32_t value);
    int SetBoolByID(uint32_t id, bool value);
    int GetFloatByID(uint32_t id, float& value) const;
    int GetIntegerByID(uint32_t id, int32_t& value) const;
    int GetBoolByID(uint32_t id, bool& value) const;
    // A failed parameter access as a warning on this animator, the parameter named by "Hash %d" or by its name;
    // an unbound animator (and success) reports nothing.
    void ReportParameterIDError(int result, uint32_t id) const;
    void ReportParameterError(int result, const char* name) const;
    // Both passes, now, for this animator alone.
    void Update(float deltaTime);
    // Poses the object with one clip at one time through a state of its own, leaving the main state as it was;
    // false when the clip is a legacy one or carries no muscle data (the caller then samples its curves).
    bool SampleClip(AnimationClip& clip, float time);
    // Drops the sample state and every block of its allocator.
    void ReleaseSampleState();

    // Settings.
    PPtr<Avatar> GetAvatarReference() const { return m_Avatar; }
    void SetAvatar(Avatar* avatar);
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode);
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode);
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    // Without a hierarchy the skeleton is evaluated into a pose of its own (skinned meshes read it) and only the
    // exposed transforms are written; the state is rebuilt.
    void SetHasTransformHierarchy(bool hierarchy);

    // Manager and pass bookkeeping.
    int32_t m_ManagerIndex = -1;
    int32_t m_FixedManagerIndex = -1;
    AnimatorEvaluationState& GetEvaluationState() { return m_EvaluationState; }
    Vector3f& GetDeltaPosition() { return m_DeltaPosition; }
    bool HasControllerMemory() const;
    void SetFrameDeltaTime(float deltaTime);
    // The write-back job may send the transform changes itself: set on the main thread when no other animator
    // of the pass works below or above this one.
    void RequestWriteBack(bool changesInJob);
    // The job side of pass 1 and of the write-back (no messages, no notifications).
    void EvaluatePass1Job();
    void WriteBackJob();
    // Pass 2 of a human: the retarget, then the IK and skeleton write while the IK flag is set.
    void RetargetJob();
    void IKJob();
    void SetIKRequested(bool ik, bool writeBack);
    // Main thread: the layer's IK pass, with "OnAnimatorIK" to the scripts that answer it; false when the layer
    // has none. scripted tells whether a script ran.
    bool RunIKPass(int layer, bool& scripted);
    uint32_t GetControllerLayerCount() const;
    // Main thread, after the jobs: events, then root motion; and the property writes of pass 2.
    // Each returns whether it ran a script (which may have destroyed any animator).
    bool FireAnimationEvents();
    bool ApplyRootMotion();
    void FinishPass2(float deltaTime);
    bool HasRootMotion() const;

private:
    // The sides of an evaluation state, built into and destroyed from the allocator given (the main state's or
    // the sample state's); false when a record could not be made.
    bool BuildAvatarSide(AnimatorEvaluationState& state, kinemo::memory::Allocator& allocator,
                         const kinemo::AvatarConstant* avatarConstant, Transform* root);
    bool BuildControllerSide(AnimatorEvaluationState& state, kinemo::memory::Allocator& allocator, Transform& root,
                             const kinemo::ControllerConstant& controllerConstant,
                             const kinemo::ControllerBindingSet& bindingSet);
    static void DestroyState(AnimatorEvaluationState& state, kinemo::memory::Allocator& allocator);
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);
    void OnComponentAdded(MessagePayload& payload);
    void OnTransformChangedMessage(MessagePayload& payload);
    void UpdateManagerMembership();
    void ClearRenderers();
    void CollectRenderers(Transform& transform);

    bool m_Visible = false;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kCullAlwaysAnimate;
    int32_t m_UpdateMode = kUpdateNormal;
    // The evaluation records of one binding, laid out together and released at once.
    kinemo::memory::ChainedAllocator m_Allocator;
    // The controller constant of the last complete binding and the bytes its records took.
    struct
    {
        const void* key = nullptr;
        uint32_t bytes = 0;
    } m_EvaluationSize;
    AnimatorEvaluationState m_EvaluationState;
    // The state SampleClip builds, in blocks released as a whole.
    kinemo::memory::ChainedAllocator m_SampleAllocator;
    AnimatorEvaluationState m_SampleState;
    Vector3f m_DeltaPosition = Vector3f(0, 0, 0);
    bool m_ApplyRootMotion = true;
    float m_Speed = 1.0f;
    std::vector<Renderer*> m_Renderers;
    DependencyLink m_AvatarLink;
    DependencyLink m_ControllerLink;
    bool m_AllowConstantClipSamplingOptimization = true;
    bool m_HasTransformHierarchy = true;
    bool m_ChangesInJob = false;
    bool m_ChangesSent = false;
};
