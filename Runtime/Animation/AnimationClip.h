#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationStateList.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Core/AnimationBinding.h"
#include "Runtime/Core/DependencyList.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class AnimationState;
class CompressedAnimationCurve;
class ScriptAsset;
namespace kinemo
{
struct ClipMuscleConstant;
}

// What animates and needs to hear when it changes: its users (controllers, animators) are told
// "OnDidModifyMotion".
class Motion : public NamedObject
{
    DECLARE_OBJECT_CLASS(Motion, NamedObject, 207)

    Motion(MemLabelId label, ObjectCreationMode mode);
    ~Motion() override;

    // Links the caller's list and the users in both directions, so either side can leave first.
    virtual void AddUser(DependencyList& user);

protected:
    DependencyList m_Users;
};

// Keyframed animation: curves for transforms found by path and for any float property, curves that switch
// object references, events, and for clips the animator plays, the Kinemo blob with its bindings.
class AnimationClip : public Motion
{
    DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74)

    struct QuaternionCurve
    {
        std::string path;
        AnimationCurveTpl<Quaternionf> curve;
        // The curve key's hash, 0 until the binding computes it.
        int32_t bindingHash = 0;
        static const char* GetTypeString() { return "QuaternionCurve"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct Vector3Curve
    {
        std::string path;
        AnimationCurveTpl<Vector3f> curve;
        int32_t bindingHash = 0;
        static const char* GetTypeString() { return "Vector3Curve"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct FloatCurve
    {
        std::string path;
        std::string attribute;
        int32_t classID = 0;
        PPtr<ScriptAsset> script;
        AnimationCurveTpl<float> curve;
        int32_t bindingHash = 0;
        static const char* GetTypeString() { return "FloatCurve"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct PPtrKeyframe
    {
        float time = 0.0f;
        PPtr<Object> value;
        static const char* GetTypeString() { return "PPtrKeyframe"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct PPtrCurve
    {
        std::string path;
        std::string attribute;
        int32_t classID = 0;
        PPtr<ScriptAsset> script;
        std::vector<PPtrKeyframe> curve;
        static const char* GetTypeString() { return "PPtrCurve"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct BindingConstant
    {
        std::vector<GenericBinding> genericBindings;
        std::vector<PPtr<Object>> pptrCurveMapping;
    };
    struct Bounds
    {
        Vector3f center;
        Vector3f extent;
    };

    // How the Animator treats the clip's motion and loop (the content source's names; stored in the clip's
    // muscle record when it is built).
    struct MuscleSettings
    {
        bool loopBlend = false;
        bool loopBlendOrientation = false;
        bool loopBlendPositionY = false;
        bool loopBlendPositionXZ = false;
        bool keepOriginalOrientation = false;
        bool keepOriginalPositionY = false;
        bool keepOriginalPositionXZ = false;
        bool heightFromFeet = false;
        bool mirror = false;
        float cycleOffset = 0;
        float level = 0;
        float orientationOffsetY = 0;
        static const char* GetTypeString() { return "MuscleSettings"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    using QuaternionCurves = std::vector<QuaternionCurve>;
    using Vector3Curves = std::vector<Vector3Curve>;
    using FloatCurves = std::vector<FloatCurve>;
    using PPtrCurves = std::vector<PPtrCurve>;
    using Events = std::vector<AnimationEvent>;
    // Called after a clip was loaded or changed with the clip and its legacy states, and with a null clip
    // and the states when it is being destroyed.
    using DidModifyClipCallback = void (*)(AnimationClip* clip, AnimationList<AnimationState>& states);

    enum AnimationType
    {
        kLegacy = 1,
        kGeneric = 2,
        kHumanoid = 3,
    };

    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    // The class-initialisation hook: the field renamings of the stored form.
    static void RegisterFieldConversions();
    static void SetDidModifyClipCallback(DidModifyClipCallback callback);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // An animation type outside 1 to 3 becomes 1 and loses the Kinemo data, silently.
    void CheckConsistency() override;

    // The stored form, written, read (a damaged clip loads empty, with one error), remapped and described
    // exactly as the clip format lays it out; the text transfers walk the editable fields.
    void WriteBinary(BinaryWriteTransfer& transfer) override;
    void ReadBinary(BinaryReadTransfer& transfer) override;
    void RemapReferences(PPtrRemapTransfer& transfer) override;
    void BuildTypeTree(TypeTreeBuilder& transfer) override;
    void ReadText(TextReadTransfer& transfer) override;
    void WriteText(TextWriteTransfer& transfer) override;

    // Every curve removed (events stay), then the change notification with the Kinemo data dropped.
    void ClearCurves();
    void ClipWasModified(bool dropKinemoData);

    // (start, stop) over every curve and event, cached until the next change; (0, 1) for a clip of nothing.
    std::pair<float, float> GetRange();
    float GetLength();
    bool HasEvents() const { return !m_Events.empty(); }
    // Fires the events a step from one time to the other crosses, on the target (no state).
    void FireAnimationEvents(float fromTime, float toTime, Orrin::Component& target);
    kinemo::ClipMuscleConstant* GetMuscleClip() const;
    // The Animator's data and bindings from the editable curves (a generic clip's content source); false,
    // with the clip left without them, when memory ran out.
    bool BuildAnimatorData();
    bool IsAnimatorMotion() const { return (m_AnimationType & ~1) == 2; }
    bool IsLegacy() const { return m_AnimationType == kLegacy; }

    // Rotation curves in their packed form, and back (the clip format's compressed branch).
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed);
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);

    static void PushRotationCurve(QuaternionCurves& curves, const QuaternionCurve& record) { curves.push_back(record); }
    static void PushVector3Curve(Vector3Curves& curves, const Vector3Curve& record) { curves.push_back(record); }
    static void PushFloatCurve(FloatCurves& curves, const FloatCurve& record) { curves.push_back(record); }

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    Events& GetEvents() { return m_Events; }
    const Events& GetEvents() const { return m_Events; }
    AnimationList<AnimationState>& GetAnimationStates() { return m_AnimationStates; }
    BindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }
    kinemo::memory::ChainedAllocator& GetClipAllocator() { return m_ClipAllocator; }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    const Bounds& GetBounds() const { return m_Bounds; }
    // Read by BuildAnimatorData.
    MuscleSettings& GetMuscleSettings() { return m_MuscleSettings; }
    bool GetUseHighQualityCurve() const { return m_UseHighQualityCurve; }

private:
    // Write, remap and type tree: the stored form's fields in order.
    template <class TransferFunction>
    void TransferStored(TransferFunction& transfer);
    // The text transfers: the fields content sources give.
    template <class TransferFunction>
    void TransferEditable(TransferFunction& transfer);
    // Creates the default blob in the clip's allocator when there is none.
    kinemo::ClipMuscleConstant& EnsureMuscleClip();
    // Replaces the allocator's content with the built record packed into one block of offset-linked records.
    bool AdoptPackedMuscleClip(kinemo::ClipMuscleConstant& built);
    void DropKinemoData();
    void ClearForDamage();
    bool ReadStored(BinaryReadTransfer& transfer);

    kinemo::memory::ChainedAllocator m_ClipAllocator;
    AnimationList<AnimationState> m_AnimationStates;
    float m_SampleRate;
    bool m_Compressed;
    bool m_UseHighQualityCurve;
    int32_t m_WrapMode;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int32_t m_AnimationType;
    kinemo::ClipMuscleConstant* m_MuscleClip;
    uint32_t m_MuscleClipSize;
    BindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange;
    Bounds m_Bounds;
    MuscleSettings m_MuscleSettings;
};
