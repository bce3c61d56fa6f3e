/*
 * Advances the animation states of a component and writes their blended curves into transforms and
 * object fields. An update moves state times, starts queued fades and then evaluates; a plain
 * sample evaluates at the current times. Evaluation runs in a fixed order: drop lost targets,
 * rebind curves, sort states, blend, add the additive states, notify transforms. States and bound
 * curves meet through slot arrays, where slot j of a state holds the curve that drives bound curve
 * j. Changes are gathered as bits in m_DirtyMask, and m_ActiveCount set to 0 marks the cached
 * state masks as stale.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationModuleConstants.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyCurveBinding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptAsset.h"

namespace
{
using AnimationModule::kTransformClassID;
// Serves as the cut-off for a weight sum before it is used as a divisor, and as the least share a
// state needs to be sampled in the slow pass.
constexpr float kActiveWeight = 0.0001f;

// One word per state: on the stack for up to 496 states (the quotient (4n + 15) / 16 at most 124), else on the
// heap. Grows when states are added during the pass.
template <class T>
class StateScratch
{
public:
    static constexpr size_t kStackCapacity = 496;
    explicit StateScratch(size_t count) : m_Size(count), m_Data(m_Stack)
    {
        if (count > kStackCapacity)
        {
            m_Heap.resize(count);
            m_Data = m_Heap.data();
        }
        std::fill(m_Data, m_Data + count, T());
    }
    T& operator[](size_t i) { return m_Data[i]; }
    size_t Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    // Can move the elements from the stack to the heap or reallocate the heap, so references taken
    // from operator[] do not survive a call.
    void PushBack(const T& value)
    {
        // The stack array is full: copy its 496 elements out first, so that the push below adds
        // number 497 behind them. The data stays on the heap from then on, even if it shrinks
        // again.
        if (m_Data == m_Stack && m_Size == kStackCapacity)
        {
            m_Heap.assign(m_Stack, m_Stack + m_Size);
            m_Data = m_Heap.data();
        }
        if (m_Data != m_Stack)
        {
            m_Heap.push_back(value);
            m_Data = m_Heap.data();
            ++m_Size;
            return;
        }
        m_Data[m_Size++] = value;
    }
    void Remove(const T& value)
    {
        T* end = std::remove(m_Data, m_Data + m_Size, value);
        m_Size = size_t(end - m_Data);
        // The vector's size has to follow m_Size, or the next push_back would land behind stale
        // elements and outside the counted range.
        if (m_Data != m_Stack)
            m_Heap.resize(m_Size);
    }

private:
    T m_Stack[kStackCapacity];
    std::vector<T> m_Heap;
    size_t m_Size;
    T* m_Data;
};

bool IsBlendContributor(const AnimationState& state)
{
    return state.IsPlaying() && state.GetBlendMode() == AnimationState::kBlend;
}

// Higher layers take their share first; within a layer weights above 1 share in proportion; the result always
// adds up to 1 (or is all 0).
template <class Contributes>
void ComputeGroupedWeights(AnimationState* const* states, int count, Contributes contributes, float* weights)
{
    // One element more than the states, so that group 0 exists even when count is 0.
    StateScratch<float> sums{size_t(count) + 1};
    StateScratch<int> groups{size_t(count)};
    int group = 0;
    for (int i = 0; i < count; ++i)
    {
        // The predicate runs here and again when the weights are written, so it must give the same
        // answer both times for an index.
        const bool on = contributes(i);
        if (on && i > 0 && states[i]->GetLayer() != states[i - 1]->GetLayer())
            ++group;
        groups[size_t(i)] = group;
        if (on)
            sums[size_t(group)] += states[i]->GetWeight();
    }
    StateScratch<float> scales{size_t(group) + 1};
    float remainder = 1.0f;
    for (int g = 0; g <= group; ++g)
    {
        // Weights 1 and 1 in the first group give sum 2 and scale 0.5, and the remainder drops to
        // 0 for later groups. A first sum of 0.25 keeps scale 1 and leaves 0.75, so a next group
        // with weight 1 gets 0.75.
        scales[size_t(g)] = remainder / std::max(1.0f, sums[size_t(g)]);
        remainder = std::max(0.0f, remainder * (1.0f - sums[size_t(g)]));
    }
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        weights[i] = contributes(i) ? scales[size_t(groups[size_t(i)])] * states[i]->GetWeight() : 0.0f;
        total += weights[i];
    }
    // Rescaling fills whatever share was left unused: a lone state of weight 0.25 ends up with 1.
    // A total at or below the cut-off gives zeros instead of a division by almost nothing.
    for (int i = 0; i < count; ++i)
        weights[i] = total > kActiveWeight ? weights[i] / total : 0.0f;
}

// The fast pass's weights: the active-cache entries whose bit is in the state mask contribute.
void ComputeBlendWeights(AnimationState* const* states, int count, uint32_t stateMask, float* weights)
{
    // Bit i stands for entry i of the states array, so count must not exceed the 32 bits of the
    // mask.
    ComputeGroupedWeights(states, count, [stateMask](int i) { return (stateMask & (1u << i)) != 0; }, weights);
}

// The slow pass's weights over every state, for one bound curve.
void ComputeBlendWeightsForCurve(AnimationState* const* states, int count, size_t curveIndex, float* weights)
{
    ComputeGroupedWeights(
        states, count,
        [states, curveIndex](int i) {
            void** slots = states[i]->GetCurveSlots();
            return IsBlendContributor(*states[i]) && slots != nullptr && slots[curveIndex] != nullptr;
        },
        weights);
}

// The cast from void* is unchecked. T must match the value type of the stored curve, which
// RebuildBoundCurves ensures by testing CurveFitsKind before it fills a slot.
template <class T>
AnimationCurveTpl<T>* SlotCurve(const AnimationState& state, size_t index)
{
    void** slots = state.GetCurveSlots();
    return slots != nullptr ? static_cast<AnimationCurveTpl<T>*>(slots[index]) : nullptr;
}

Vector3f& TargetVector(const BoundCurve& curve)
{
    return *static_cast<Vector3f*>(curve.TargetAddress());
}

Quaternionf& TargetQuaternion(const BoundCurve& curve)
{
    return *static_cast<Quaternionf*>(curve.TargetAddress());
}

// A weighted sum of unit quaternions is generally shorter than 1, so it is normalized before the
// write. A sum that nearly cancels out has no usable direction and becomes the identity.
inline void WriteRotation(const BoundCurve& curve, const Quaternionf& accumulated)
{
    const float length = Magnitude(accumulated);
    TargetQuaternion(curve) = length >= 0.00001f ? accumulated / length : Quaternionf(0, 0, 0, 1);
}

// q and -q are the same rotation, so a sample pointing away from the sum is negated first. With a
// sum of (0, 0, 0, 0.5), adding (0, 0, 0, -1) at weight 0.5 gives length 1 rather than cancelling
// to 0. The first sample meets a zero sum, has dot 0 and keeps its sign.
inline void AccumulateRotation(Quaternionf& accumulated, const Quaternionf& sample, float weight)
{
    const float sign = Dot(accumulated, sample) < 0.0f ? -1.0f : 1.0f;
    accumulated = accumulated + sample * (sign * weight);
}

// Field curves (kinds 5 and 6) tell their object once per run of consecutive curves on it.
class FieldNotifier
{
public:
    void Wrote(const BoundCurve& curve)
    {
        // Curves of other kinds return before m_Object is touched, so they do not end a run.
        if (curve.Kind() != kBindFloat && curve.Kind() != kBindFloatToBool)
            return;
        if (curve.targetObject == m_Object)
            return;
        // The previous object is told only when the run moves on, after its writes are done.
        // Curves on objects A, A, B, A therefore notify A twice and B once.
        Flush();
        m_Object = curve.targetObject;
    }
    // Must also be called after the last curve, because no later change of object would trigger
    // the final notification.
    void Flush()
    {
        if (m_Object != nullptr)
            m_Object->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Object = nullptr;
    }

private:
    Object* m_Object = nullptr;
};

// Stores the hash in the clip's record so later rebinds can skip computing it. Zero means not yet
// computed, so a key that really hashes to 0 is merely computed again each time.
template <class Record>
uint32_t CachedHash(Record& record, CurveKey& key)
{
    if (record.bindingHash == 0)
    {
        key.ComputeHash();
        record.bindingHash = int32_t(key.hash);
    }
    return uint32_t(record.bindingHash);
}

// The key borrows the characters of path and attribute, so both must outlive it and stay
// unmodified while it is in use.
CurveKey TransformKey(const std::string& path, const char* attribute)
{
    CurveKey key;
    key.path = path.c_str();
    key.classID = kTransformClassID;
    key.attribute = attribute;
    return key;
}

CurveKey FloatKey(const AnimationClip::FloatCurve& record)
{
    CurveKey key;
    key.path = record.path.c_str();
    key.classID = record.classID;
    key.attribute = record.attribute.c_str();
    key.script = record.script.Get();
    return key;
}

// Visits the clip's curves with their key, curve pointer, key count and value form. Rebinding
// calls it twice per clip, first to collect keys and then to fill slots, so both passes must build
// identical keys.
template <class Visit>
void ForEachClipKey(AnimationClip& clip, Visit&& visit)
{
    for (AnimationClip::QuaternionCurve& record : clip.GetRotationCurves())
    {
        CurveKey key = TransformKey(record.path, "m_LocalRotation");
        key.hash = CachedHash(record, key);
        visit(key, &record.curve, record.curve.GetKeyCount(), kBindTransformRotation);
    }
    for (AnimationClip::Vector3Curve& record : clip.GetPositionCurves())
    {
        CurveKey key = TransformKey(record.path, "m_LocalPosition");
        key.hash = CachedHash(record, key);
        visit(key, &record.curve, record.curve.GetKeyCount(), kBindTransformPosition);
    }
    for (AnimationClip::Vector3Curve& record : clip.GetScaleCurves())
    {
        CurveKey key = TransformKey(record.path, "m_LocalScale");
        key.hash = CachedHash(record, key);
        // The form passed here describes the curve's value type, while the kind of the bound
        // record is decided by the binder; CurveFitsKind compares the two.
        visit(key, &record.curve, record.curve.GetKeyCount(), kBindTransformScale);
    }
    for (AnimationClip::FloatCurve& record : clip.GetFloatCurves())
    {
        CurveKey key = FloatKey(record);
        key.hash = CachedHash(record, key);
        visit(key, &record.curve, record.curve.GetKeyCount(), kBindFloat);
    }
}

// A slot's curve must be of the value form its record writes: a float curve named like a transform channel
// binds a transform kind, and sampling it as a vector would read past it.
bool CurveFitsKind(uint32_t curveForm, uint32_t kind)
{
    // Relies on the position, rotation and scale kinds forming one unbroken range of values. The
    // same range test guards the casts to Transform in RebuildBoundCurves and the additive pass.
    const bool transformKind = kind >= kBindTransformPosition && kind <= kBindTransformScale;
    if (curveForm == kBindFloat)
        return !transformKind;
    if (curveForm == kBindTransformRotation)
        return kind == kBindTransformRotation;
    // Position and scale are both three-component vectors, so a vector curve may fill either.
    return kind == kBindTransformPosition || kind == kBindTransformScale;
}
} // namespace

void Animation::UpdateAnimation(double globalTime)
{
    // Synced layers are aligned before the loop, so that UpdateTime advances from the common time
    // and speed.
    for (size_t i = 0; i < m_SyncedLayers.size(); ++i)
        SyncLayer(m_SyncedLayers[i]);

    StateScratch<AnimationState*> stopped(0);
    bool mustSample = false;
    m_InUpdate = true;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        // States for which UpdateTime returns true are kept aside, so that they still take part in
        // one last evaluation below.
        if (state->IsEnabled() && state->UpdateTime(globalTime, *this) &&
            !state->HasFlag(AnimationState::kMarkedForRemoval))
            stopped.PushBack(state);
        // A handler may have rearranged the list; carry on from the same state.
        if (i >= m_States.size() || m_States[i] != state)
        {
            auto found = std::find(m_States.begin(), m_States.end(), state);
            // The state has left the list, so i stays put and the state now at that position is
            // handled next.
            if (found == m_States.end())
                continue;
            i = size_t(found - m_States.begin());
        }
        if (state->IsPlaying())
            mustSample = true;
        // The bits move from the state to the component and are cleared there, so each change is
        // acted on once.
        m_DirtyMask |= uint32_t(state->GetDirtyMask());
        state->SetDirtyMask(0);
        if (state->HasFlag(AnimationState::kMarkedForRemoval))
        {
            // Take the state out of the stopped list before it is destroyed, as the final sampling
            // below dereferences that list.
            stopped.Remove(state);
            DestroyStateAt(i);
            // Resorting also resets m_ActiveCount, which forces new masks now that the list has
            // changed.
            m_DirtyMask |= kResortDirty;
            continue;
        }
        ++i;
    }
    m_InUpdate = false;

    // Runs after the loop so that remaining times are measured from the advanced states. It sets
    // mustSample when it starts a fade, so the new state is evaluated in this same update.
    ProcessQueue(mustSample);

    if (!stopped.Empty())
    {
        // The begin and end calls must bracket the evaluation, since the blend passes take only
        // states that report themselves as playing.
        for (size_t i = 0; i < stopped.Size(); ++i)
            stopped[i]->BeginFinalSample();
        EvaluateAndApply();
        for (size_t i = 0; i < stopped.Size(); ++i)
            stopped[i]->EndFinalSample();
    }
    else if (mustSample)
        EvaluateAndApply();
}

// Evaluates at the current times: no state is advanced and the queue is not processed. Dirty bits
// are still collected, so pending rebinds and resorts are not missed.
void Animation::Sample()
{
    bool playing = false;
    for (AnimationState* state : m_States)
    {
        m_DirtyMask |= uint32_t(state->GetDirtyMask());
        state->SetDirtyMask(0);
        playing = playing || state->IsPlaying();
    }
    if (playing)
        EvaluateAndApply();
}

// Brings the enabled states of a layer to one shared normalized time and speed, as weighted
// averages. Two states of equal weight and speed 1 with stops at 1 and 2 average (1 + 0.5) / 2 =
// 0.75, so they play at 0.75 and 1.5 and cross their ranges in the same time.
void Animation::SyncLayer(int layer)
{
    float weightSum = 0.0f;
    float speedSum = 0.0f;
    float timeSum = 0.0f;
    for (AnimationState* state : m_States)
    {
        const float stop = state->GetRange().second;
        // A stop of 0 cannot be normalized, because the sums below divide by it. The second loop
        // repeats this test so that it changes exactly the states that were averaged.
        if (!state->IsEnabled() || state->GetLayer() != layer || stop == 0.0f)
            continue;
        const float weight = std::max(0.0f, state->GetWeight());
        weightSum += weight;
        speedSum += weight * state->GetSpeed() / stop;
        timeSum += weight * float(state->GetUnwrappedTime() / double(stop));
    }
    // Written as a negated comparison so that a NaN sum also returns here.
    if (!(weightSum > kActiveWeight))
        return;
    for (AnimationState* state : m_States)
    {
        const float stop = state->GetRange().second;
        if (!state->IsEnabled() || state->GetLayer() != layer || stop == 0.0f)
            continue;
        state->SetPlaybackSpeed(speedSum / weightSum * stop);
        state->SetTime(timeSum / weightSum * stop);
    }
}

// Finds the longest time left over the enabled states, both overall and on one layer. With no
// enabled state the results are 0, which lets a queued entry start at once.
void Animation::ComputeRemainingTimes(int layer, float& overall, float& onLayer) const
{
    constexpr float kForever = std::numeric_limits<float>::infinity();
    overall = 0.0f;
    onLayer = 0.0f;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        const int wrap = state->GetWrapMode();
        // Only wrap modes 0 and 1 have an end to wait for; another mode counts as infinite and
        // holds back entries that wait on that state.
        const float remaining =
            wrap == 0 || wrap == 1 ? state->GetRange().second - float(state->GetUnwrappedTime()) : kForever;
        overall = std::max(overall, remaining);
        if (state->GetLayer() == layer)
            onLayer = std::max(onLayer, remaining);
    }
}

void Animation::ProcessQueue(bool& started)
{
    bool allValid = false;
    bool layerValid = false;
    float allRemaining = 0.0f;
    float layerRemaining = 0.0f;
    int cachedLayer = 0;
    // One call fills both results, but the layer result holds only for cachedLayer, so an entry on
    // another layer computes them anew.
    auto computeRemaining = [&](int layer) {
        ComputeRemainingTimes(layer, allRemaining, layerRemaining);
        allValid = true;
        layerValid = true;
        cachedLayer = layer;
    };
    for (size_t i = 0; i < m_Queue.size();)
    {
        // Copied by value, because the queue may be changed and the entry is erased below while
        // its fields are still in use.
        const QueuedAnimation entry = m_Queue[i];
        const int layer = entry.state->GetLayer();
        float remaining;
        if (entry.playMode == kStopAll)
        {
            if (!allValid)
                computeRemaining(layer);
            remaining = allRemaining;
        }
        else
        {
            if (!layerValid || layer != cachedLayer)
                computeRemaining(layer);
            remaining = layerRemaining;
        }
        // The fade starts early enough to overlap the end of what is playing: with a fade of 0.3,
        // the entry starts once 0.3 or less remains.
        if (remaining <= entry.fadeLength)
        {
            CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
            // The entry is searched for by its state rather than erased at i, so this holds even
            // if the queue shifted during the cross-fade. After the erase, i already points at the
            // next entry.
            auto at = std::find_if(m_Queue.begin(), m_Queue.end(),
                                   [&](const QueuedAnimation& q) { return q.state == entry.state; });
            if (at != m_Queue.end())
                m_Queue.erase(at);
            started = true;
            // The state just started changes the remaining times, so later entries in the queue
            // must not use the cached values.
            allValid = false;
            layerValid = false;
        }
        else
            ++i;
    }
}

void Animation::EvaluateAndApply()
{
    // Must come first: it discards records whose raw target pointers are no longer valid and
    // requests the rebind that follows.
    ValidateBoundCurves();
    if ((m_DirtyMask & kRebindDirty) != 0)
        RebuildBoundCurves();
    // Sorting comes before the weights because they are handed out in list order. Curve slots
    // belong to the states, so reordering does not disturb them.
    if ((m_DirtyMask & kResortDirty) != 0)
        SortStates();
    if (m_BoundCurves.empty())
        return;
    // False means there were too many states for the cache, so the slower pass works on the whole
    // list. True with a count of 0 leaves nothing to blend.
    if (!PrepareActiveStates())
        BlendAllStates();
    else if (m_ActiveCount > 0)
        BlendActiveStates();
    ApplyAdditiveStates();
    // Values were written straight into memory, so the transforms are told once, after the last
    // write.
    NotifyAffectedTransforms();
}

void Animation::ValidateBoundCurves()
{
    bool lost = m_BoundTargetLost;
    for (size_t i = 0; i < m_BoundTargets.size() && !lost; ++i)
    {
        const BoundTarget& target = m_BoundTargets[i];
        // Targets without a listener are checked by looking up their instance ID. A mismatch with
        // the stored pointer means the object is gone or replaced.
        lost = !target.listening && Object::IDToPointer(target.instanceID) != target.object;
    }
    if (!lost)
        return;
    ReleaseBoundTargets(nullptr);
    m_BoundCurves.clear();
    m_DirtyMask |= kRebindDirty;
}

void Animation::RebuildBoundCurves()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    LegacyCurveBinder* binder = GetLegacyCurveBinder();
    if (root != nullptr && binder != nullptr)
    {
        CurveKeySet keys;
        // The keys of all clips are gathered before binding, because a key's index in the set is
        // also the index of its bound curve and of its slot in each state.
        for (AnimationState* state : m_States)
            if (AnimationClip* clip = state->GetClip())
                ForEachClipKey(*clip, [&](const CurveKey& key, void*, int, uint32_t) { keys.Insert(key); });
        binder->BindCurves(keys, *root, m_BoundCurves, m_AffectedTransforms, m_AnimatedChannels);
        WatchBoundTargets();
        for (AnimationState* state : m_States)
        {
            state->AllocateCurveSlots(int(m_BoundCurves.size()));
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            void** slots = state->GetCurveSlots();
            // If a clip holds two usable curves with the same key, the later one overwrites the
            // slot.
            ForEachClipKey(*clip, [&](const CurveKey& key, void* curve, int keyCount, uint32_t form) {
                // Curves with fewer than two keys get no slot. This also means that the first key
                // read by the additive pass exists.
                if (keyCount < 2)
                    return;
                const int index = keys.Find(key);
                if (index < 0)
                    return;
                const BoundCurve& record = m_BoundCurves[size_t(index)];
                if (!CurveFitsKind(form, record.Kind()))
                    return;
                // The kind test must come first, since only these kinds have a Transform as their
                // target object.
                if (record.Kind() >= kBindTransformPosition && record.Kind() <= kBindTransformScale &&
                    !state->ShouldMixTransform(static_cast<Transform*>(record.targetObject)))
                    return;
                slots[index] = curve;
            });
        }
    }
    // The slots may have changed while the active states stayed the same, so the masks have to be
    // rebuilt.
    m_ActiveCount = 0;
    m_DirtyMask &= ~uint32_t(kRebindDirty);
}

// Orders by layer, highest first, then by name in descending order. Mask bits are positions in the
// active cache, which follows this order, so the masks are invalidated too.
void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName().compare(b->GetName()) > 0;
    });
    m_ActiveCount = 0;
    m_DirtyMask &= ~uint32_t(kResortDirty);
}

bool Animation::PrepareActiveStates()
{
    int count = 0;
    bool changed = false;
    for (size_t i = 0; i < m_States.size(); ++i)
    {
        AnimationState* state = m_States[i];
        if (!IsBlendContributor(*state))
            continue;
        // Each position is compared before it is overwritten, which shows whether the cache still
        // matches the masks from the last pass.
        if (m_ActiveStates[count] != state)
            changed = true;
        m_ActiveStates[count++] = state;
        if (count == kMaxActiveStates)
        {
            // A full cache with more states behind it switches to the slow pass, whether or not
            // those states would contribute.
            if (i + 1 < m_States.size())
            {
                // The entries were overwritten: the masks no longer match them.
                m_ActiveCount = 0;
                return false;
            }
            break;
        }
    }
    // Same states in the same positions: the masks on the bound curves are still right, and the
    // loop over all curves is saved.
    if (!changed && count == m_ActiveCount)
        return true;
    m_ActiveCount = count;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
        {
            void** slots = m_ActiveStates[k]->GetCurveSlots();
            if (slots != nullptr && slots[j] != nullptr)
                mask |= 1u << k;
        }
        m_BoundCurves[j].stateMask = mask;
    }
    return true;
}

// Requires at least one bound curve, which EvaluateAndApply checks, and masks prepared by
// PrepareActiveStates. Weights depend on which states drive a curve, so they are recomputed only
// when the mask differs from the last one used.
void Animation::BlendActiveStates()
{
    float weights[kMaxActiveStates];
    const int count = m_ActiveCount;
    uint32_t lastMask = m_BoundCurves.front().stateMask;
    ComputeBlendWeights(m_ActiveStates, count, lastMask, weights);
    FieldNotifier notifier;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        const BoundCurve& curve = m_BoundCurves[j];
        const uint32_t mask = curve.stateMask;
        if (mask == 0 || curve.Kind() == kUnboundCurve)
            continue;
        if (mask != lastMask)
        {
            ComputeBlendWeights(m_ActiveStates, count, mask, weights);
            lastMask = mask;
        }
        switch (curve.Kind())
        {
        case kBindTransformPosition:
        case kBindTransformScale:
        {
            Vector3f value(0, 0, 0);
            for (int k = 0; k < count; ++k)
                if ((mask & (1u << k)) != 0)
                    value += SlotCurve<Vector3f>(*m_ActiveStates[k], j)->EvaluateClamp(m_ActiveStates[k]->GetTime()) *
                             weights[k];
            TargetVector(curve) = value;
            // The scale was written through a raw address, so the transform has to refresh what it
            // derives from it.
            if (curve.Kind() == kBindTransformScale)
                static_cast<Transform*>(curve.targetObject)->RecalculateScaleKind();
            break;
        }
        case kBindTransformRotation:
        {
            Quaternionf accumulated(0, 0, 0, 0);
            for (int k = 0; k < count; ++k)
                if ((mask & (1u << k)) != 0)
                    AccumulateRotation(accumulated,
                                       SlotCurve<Quaternionf>(*m_ActiveStates[k], j)->EvaluateClamp(m_ActiveStates[k]->GetTime()),
                                       weights[k]);
            WriteRotation(curve, accumulated);
            break;
        }
        default:
        {
            float value = 0.0f;
            for (int k = 0; k < count; ++k)
                if ((mask & (1u << k)) != 0)
                    value += weights[k] * SlotCurve<float>(*m_ActiveStates[k], j)->EvaluateClamp(m_ActiveStates[k]->GetTime());
            LegacyCurveBinder::SetFloatValue(curve, value);
            notifier.Wrote(curve);
            break;
        }
        }
    }
    notifier.Flush();
}

// Handles state lists that do not fit the active cache. It ignores the masks and works out weights
// afresh for each bound curve, so its cost grows with states times curves.
void Animation::BlendAllStates()
{
    const int count = int(m_States.size());
    StateScratch<float> weights{size_t(count)};
    FieldNotifier notifier;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        const BoundCurve& curve = m_BoundCurves[j];
        if (curve.Kind() == kUnboundCurve)
            continue;
        ComputeBlendWeightsForCurve(m_States.data(), count, j, &weights[0]);
        bool contributed = false;
        auto contributes = [&](int i) {
            void** slots = m_States[size_t(i)]->GetCurveSlots();
            return slots != nullptr && slots[j] != nullptr && weights[size_t(i)] > kActiveWeight;
        };
        switch (curve.Kind())
        {
        case kBindTransformPosition:
        case kBindTransformScale:
        {
            Vector3f value(0, 0, 0);
            for (int i = 0; i < count; ++i)
            {
                if (!contributes(i))
                    continue;
                contributed = true;
                value += SlotCurve<Vector3f>(*m_States[size_t(i)], j)->EvaluateClamp(m_States[size_t(i)]->GetTime()) *
                         weights[size_t(i)];
            }
            // Nothing drives this curve, so the target keeps its current value instead of being
            // set to zero.
            if (!contributed)
                break;
            TargetVector(curve) = value;
            if (curve.Kind() == kBindTransformScale)
                static_cast<Transform*>(curve.targetObject)->RecalculateScaleKind();
            break;
        }
        case kBindTransformRotation:
        {
            Quaternionf accumulated(0, 0, 0, 0);
            for (int i = 0; i < count; ++i)
            {
                if (!contributes(i))
                    continue;
                contributed = true;
                AccumulateRotation(
                    accumulated,
                    SlotCurve<Quaternionf>(*m_States[size_t(i)], j)->EvaluateClamp(m_States[size_t(i)]->GetTime()),
                    weights[size_t(i)]);
            }
            if (contributed)
                WriteRotation(curve, accumulated);
            break;
        }
        default:
        {
            float value = 0.0f;
            for (int i = 0; i < count; ++i)
            {
                if (!contributes(i))
                    continue;
                contributed = true;
                value += weights[size_t(i)] *
                         SlotCurve<float>(*m_States[size_t(i)], j)->EvaluateClamp(m_States[size_t(i)]->GetTime());
            }
            if (!contributed)
                break;
            LegacyCurveBinder::SetFloatValue(curve, value);
            notifier.Wrote(curve);
            break;
        }
        }
    }
    notifier.Flush();
}

// Adds each additive state's change since its first key on top of the value already in the target,
// so it must run after the blend pass. Float curves are not affected.
void Animation::ApplyAdditiveStates()
{
    StateScratch<AnimationState*> additive(0);
    for (AnimationState* state : m_States)
        if (state->GetBlendMode() == AnimationState::kAdditive && state->IsPlaying())
            additive.PushBack(state);
    if (additive.Empty())
        return;
    for (size_t j = 0; j < m_BoundCurves.size(); ++j)
    {
        const BoundCurve& curve = m_BoundCurves[j];
        const uint32_t kind = curve.Kind();
        if (kind < kBindTransformPosition || kind > kBindTransformScale)
            continue;
        bool contributed = false;
        if (kind == kBindTransformRotation)
        {
            Quaternionf q = TargetQuaternion(curve);
            for (size_t s = 0; s < additive.Size(); ++s)
            {
                AnimationState& state = *additive[s];
                AnimationCurveTpl<Quaternionf>* slot = SlotCurve<Quaternionf>(state, j);
                if (slot == nullptr)
                    continue;
                contributed = true;
                // The weight is limited to the range 0 to 1; a negative or NaN weight becomes 0.
                const float a = state.GetWeight() >= 0.0f ? std::min(1.0f, state.GetWeight()) : 0.0f;
                const Quaternionf r = slot->EvaluateClamp(state.GetTime());
                const Quaternionf f = slot->GetKey(0).value;
                // The rotation from the first key to the current sample, expressed in the first
                // key's frame.
                Quaternionf d = Conjugate(f) * r;
                // Choose the sign nearer the identity, so that scaling follows the shorter arc and
                // the blend below cannot reach length 0.
                if (d.w < 0.0f)
                    d = -d;
                // Blends from the identity (a = 0) to the full change (a = 1). For 90 degrees
                // about z at a = 0.5, (0, 0, 0.707, 0.707) becomes (0, 0, 0.354, 0.854), which
                // normalizes to 45 degrees.
                const Quaternionf e = Normalize(Quaternionf(a * d.x, a * d.y, a * d.z, 1.0f + a * (d.w - 1.0f)));
                // Quaternion products depend on order, so additive states apply in list order,
                // higher layers first.
                q = q * e;
            }
            if (contributed)
                WriteRotation(curve, q);
            continue;
        }
        Vector3f value = TargetVector(curve);
        for (size_t s = 0; s < additive.Size(); ++s)
        {
            AnimationState& state = *additive[s];
            AnimationCurveTpl<Vector3f>* slot = SlotCurve<Vector3f>(state, j);
            if (slot == nullptr)
                continue;
            contributed = true;
            const float a = state.GetWeight() >= 0.0f ? std::min(1.0f, state.GetWeight()) : 0.0f;
            // With a first key of 1, a current sample of 3 and weight 0.5, this adds 1. Scale is
            // handled the same way, as a sum and not a factor.
            value += (slot->EvaluateClamp(state.GetTime()) - slot->GetKey(0).value) * a;
        }
        if (!contributed)
            continue;
        TargetVector(curve) = value;
        if (kind == kBindTransformScale)
            static_cast<Transform*>(curve.targetObject)->RecalculateScaleKind();
    }
}
