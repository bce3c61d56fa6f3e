/*
 * Keeps what is derived from a clip in step with its curves and events: the cached time range, the
 * packed Kinemo record and the listeners. ClipWasModified is the hub for this, as it messages the
 * motion's users, resets the range and calls one process-wide callback. The record lives in the
 * clip's own allocator, so m_MuscleClip has to be cleared whenever that memory is released. Range,
 * length and event firing are worked out on demand from the curves, the events or the record.
 */
#include "Runtime/Animation/AnimationClip.h"

#include <cmath>
#include <limits>

#include "Runtime/Animation/AnimationModuleConstants.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/KinemoBlobTransfer.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
using AnimationModule::kInfinity;
AnimationClip::DidModifyClipCallback s_DidModifyClipCallback = nullptr;

constexpr uint32_t kClipBlockSize = 4096;

// The inverted infinite pair marks an empty cache. GetRange replaces that pair with (0, 1) before
// storing, so a computed range is not mistaken for a missing one.
bool RangeNotComputed(const std::pair<float, float>& range)
{
    return range.first == kInfinity && range.second == -kInfinity;
}
} // namespace

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Motion)
IMPLEMENT_OBJECT_CLASS(AnimationClip)

Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this)
{
}

Motion::~Motion() = default;

void Motion::AddUser(DependencyList& user)
{
    DependencyList::LinkPair(user, m_Users);
}

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode)
    : Motion(label, mode),
      m_ClipAllocator(kClipBlockSize),
      m_SampleRate(60.0f),
      m_Compressed(false),
      m_UseHighQualityCurve(true),
      m_WrapMode(0),
      m_AnimationType(kLegacy),
      m_MuscleClip(nullptr),
      m_MuscleClipSize(0),
      m_CachedRange(kInfinity, -kInfinity),
      m_Bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)}
{
}

AnimationClip::~AnimationClip()
{
    // Runs while the states are still linked to this clip, because UnlinkAll below ends that link.
    if (s_DidModifyClipCallback != nullptr)
        s_DidModifyClipCallback(nullptr, m_AnimationStates);
    DropKinemoData();
    DependencyList::SendMessageToAll(m_Users, kOnDidModifyMotion);
    m_AnimationStates.UnlinkAll();
}

void AnimationClip::RegisterFieldConversions()
{
    RegisterFieldNameConversion("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldNameConversion("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::SetDidModifyClipCallback(DidModifyClipCallback callback)
{
    s_DidModifyClipCallback = callback;
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Motion::AwakeFromLoad(mode);
    // Passes false so that the Kinemo data filled in by loading survives the notification.
    ClipWasModified(false);
}

void AnimationClip::ClipWasModified(bool dropKinemoData)
{
    // The drop comes before the message, so users that react to it no longer find the old record.
    if (dropKinemoData)
        DropKinemoData();
    DependencyList::SendMessageToAll(m_Users, kOnDidModifyMotion);
    m_CachedRange = {kInfinity, -kInfinity};
    if (s_DidModifyClipCallback != nullptr)
        s_DidModifyClipCallback(this, m_AnimationStates);
}

void AnimationClip::DropKinemoData()
{
    // The pointer leads into m_ClipAllocator, so it is cleared together with the memory it refers
    // to.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.ReleaseAll();
    m_ClipBindingConstant.genericBindings = {};
    m_ClipBindingConstant.pptrCurveMapping = {};
}

void AnimationClip::CheckConsistency()
{
    Motion::CheckConsistency();
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    DropKinemoData();
    m_AnimationType = kLegacy;
}

void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    ClipWasModified(true);
}

kinemo::ClipMuscleConstant* AnimationClip::GetMuscleClip() const
{
    return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

// A false result means that packing or copying failed, and the clip then has no record. The old
// memory is released in either case, so the caller must not use a record that lived in
// m_ClipAllocator afterwards. m_MuscleClipSize is left as it was.
bool AnimationClip::AdoptPackedMuscleClip(kinemo::ClipMuscleConstant& built)
{
    // Packed before the allocator lets go: the tree may live in it.
    std::vector<uint8_t> blob;
    const bool packed = kinemo::PackClipMuscleConstant(built, blob);
    m_MuscleClip = nullptr;
    m_ClipAllocator.ReleaseAll();
    if (packed)
        m_MuscleClip = kinemo::transfer::CopyBlobAs<kinemo::ClipMuscleConstant>(blob, m_ClipAllocator);
    return m_MuscleClip != nullptr;
}

kinemo::ClipMuscleConstant& AnimationClip::EnsureMuscleClip()
{
    if (m_MuscleClip == nullptr)
    {
        m_ClipAllocator.Reserve(m_MuscleClipSize);
        m_MuscleClip = kinemo::CreateClipMuscleConstant(m_ClipAllocator);
    }
    // Only an allocator out of memory leaves it null; the write then describes a default record.
    static kinemo::ClipMuscleConstant* const kFallback = new kinemo::ClipMuscleConstant();
    // One fallback is shared by all clips and is never freed, so nothing that belongs to a single
    // clip may be stored in it.
    return m_MuscleClip != nullptr ? *m_MuscleClip : *kFallback;
}

std::pair<float, float> AnimationClip::GetRange()
{
    // Edits made through the accessors show up here only after the cache is reset, as
    // ClipWasModified does.
    if (!RangeNotComputed(m_CachedRange))
        return m_CachedRange;
    float start = kInfinity;
    float stop = -kInfinity;
    // Starting from the inverted pair, the first range sets both ends and later ones only push
    // them outwards: (0, 1) followed by (0.5, 3) gives (0, 3).
    auto widen = [&](std::pair<float, float> range) {
        if (!(range.second < stop))
            stop = range.second;
        if (!(start < range.first))
            start = range.first;
    };
    for (QuaternionCurve& curve : m_RotationCurves)
        widen(curve.curve.GetRange());
    for (Vector3Curve& curve : m_PositionCurves)
        widen(curve.curve.GetRange());
    for (Vector3Curve& curve : m_ScaleCurves)
        widen(curve.curve.GetRange());
    for (FloatCurve& curve : m_FloatCurves)
        widen(curve.curve.GetRange());
    for (PPtrCurve& curve : m_PPtrCurves)
    {
        if (curve.curve.empty())
            continue;
        if (!(start < curve.curve.front().time))
            start = curve.curve.front().time;
        // The last object key is held for one more sample: at 60 samples per second, a key at 2.0
        // ends the curve at about 2.017. Only the first and last keys are looked at, so keys must
        // be in time order.
        const float end = curve.curve.back().time + 1.0f / m_SampleRate;
        if (!(end < stop))
            stop = end;
    }
    if (!m_Events.empty())
    {
        if (!(start < m_Events.front().time))
            start = m_Events.front().time;
        if (!(m_Events.back().time < stop))
            stop = m_Events.back().time;
    }
    if (start == kInfinity && stop == -kInfinity)
    {
        start = 0.0f;
        stop = 1.0f;
    }
    m_CachedRange = {start, stop};
    return m_CachedRange;
}

float AnimationClip::GetLength()
{
    // An animator clip takes its length from the record, not from its curves. Otherwise the span
    // counts, not the end time: keys from 0.5 to 2 give 1.5.
    if (m_AnimationType != kLegacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    const std::pair<float, float> range = GetRange();
    return range.second - range.first;
}

// A forward step covers the times after fromTime up to and including toTime. Steps 0.2 to 0.5 and
// 0.5 to 0.8 therefore fire an event at 0.5 once, in the first step.
void AnimationClip::FireAnimationEvents(float fromTime, float toTime, Orrin::Component& target)
{
    if (fromTime == toTime || m_Events.empty())
        return;
    // Handlers may change the list: each step reads it anew.
    if (fromTime < toTime)
    {
        // Time 0 lies outside the half-open interval of a step that starts there, so a first event
        // at 0 is fired separately.
        if (fromTime == 0.0f && m_Events.front().time == 0.0f)
            AnimationEvent::Fire(m_Events.front(), nullptr, target);
        for (size_t i = 0; i < m_Events.size(); ++i)
            if (fromTime < m_Events[i].time && m_Events[i].time <= toTime)
                AnimationEvent::Fire(m_Events[i], nullptr, target);
        return;
    }
    // A step to an earlier time is taken as a wrap past the end: from 1.8 to 0.3, an event at 1.9
    // fires before one at 0.1.
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time > fromTime)
            AnimationEvent::Fire(m_Events[i], nullptr, target);
    for (size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time < toTime)
            AnimationEvent::Fire(m_Events[i], nullptr, target);
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed)
{
    compressed.resize(m_RotationCurves.size());
    bool reported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        RotationCurveEntry entry{m_RotationCurves[i].path, m_RotationCurves[i].curve};
        compressed[i].CompressRotationCurve(entry);
        const auto& curve = m_RotationCurves[i].curve;
        // The tolerance lets a key at -0.000005 pass as zero. A key at -0.1 is reported, once per
        // call however many curves have one, and compression continues.
        if (!reported && curve.GetKeyCount() > 0 && curve.GetKey(0).time < -0.00001f)
        {
            reported = true;
            LogMessage(FormatToString("Animation Clip %s contains negative time keys. This may cause your animation "
                                      "to look wrong, as negative time keys are not supported in compressed "
                                      "animation clips!",
                                      GetName()),
                       0, __FILE__, __LINE__, kLogPlain, GetInstanceID());
        }
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    m_RotationCurves.resize(compressed.size());
    for (size_t i = 0; i < compressed.size(); ++i)
    {
        RotationCurveEntry entry;
        compressed[i].DecompressRotationCurve(entry);
        m_RotationCurves[i].path = entry.path;
        m_RotationCurves[i].curve = entry.curve;
        // The keys were replaced as a whole, so values cached from earlier keys must not be used
        // again.
        m_RotationCurves[i].curve.InvalidateCache();
    }
}
