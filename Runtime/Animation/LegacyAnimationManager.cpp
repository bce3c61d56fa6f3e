/*
 * Runs the update passes of Animation components and converts their states to and from network
 * records. A hook calls the manager, which picks one list and walks it through an iterator that
 * first moves the whole list aside, then returns members one by one as they are updated. The
 * manager and the provider are process-wide; creating or destroying the manager does the same to
 * the provider, which can also be made alone.
 */
#include "Runtime/Animation/LegacyAnimationManager.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TimeManager.h"

namespace
{
LegacyAnimationManager* s_Manager = nullptr;
AnimationStateNetworkProvider* s_Provider = nullptr;

// A count beyond the states would read or write past them.
int ClampedCount(Animation& animation, int count)
{
    // The states must be built before they are counted. With three states a count of 10 becomes 3;
    // a negative count stays negative, so the callers' loops do nothing.
    animation.BuildAnimationStates();
    return std::min(count, int(animation.GetStates().size()));
}
} // namespace

void LegacyAnimationHook12()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}

void LegacyAnimationHook13()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}

AnimationListSafeIterator::AnimationListSafeIterator(AnimationList<Animation>& home) : m_Home(&home)
{
    home.SpliceInto(m_Pending);
}

AnimationListSafeIterator::~AnimationListSafeIterator()
{
    // Also when an update threw: nothing stays linked to this stack list.
    m_Pending.UnlinkAll();
}

Animation* AnimationListSafeIterator::Next()
{
    AnimationListNode<Animation>* node = m_Pending.First();
    if (node == nullptr)
        return nullptr;
    // Linked back before the caller updates it, so a component that leaves during its own update
    // is not put back afterwards. With A, B, C in the list, a D that joins during A's update lands
    // right after A: A, D, B, C.
    m_Home->PushBack(*node);
    return node->owner;
}

void LegacyAnimationManager::Update()
{
    TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    const double now = time->GetCurTime();
    AnimationListSafeIterator iterator(time->IsInsideFixedStep() ? m_Physics : m_Normal);
    while (Animation* animation = iterator.Next())
        animation->UpdateAnimation(now);
}

LegacyAnimationManager* GetLegacyAnimationManager()
{
    return s_Manager;
}

void CreateLegacyAnimationManager()
{
    if (s_Manager != nullptr)
        return;
    s_Manager = new LegacyAnimationManager();
    CreateAnimationStateNetworkProvider();
}

void DestroyLegacyAnimationManager()
{
    if (s_Manager != nullptr)
    {
        // The lists do not own their members, so the nodes are unlinked first; otherwise surviving
        // components would stay linked to deleted lists.
        s_Manager->GetPhysicsList().UnlinkAll();
        s_Manager->GetNormalList().UnlinkAll();
        delete s_Manager;
        s_Manager = nullptr;
    }
    DestroyAnimationStateNetworkProvider();
}

void CreateAnimationStateNetworkProvider()
{
    if (s_Provider != nullptr)
        return;
    s_Provider = new AnimationStateNetworkProvider();
    SetAnimationStateNetworkProvider(s_Provider);
}

void DestroyAnimationStateNetworkProvider()
{
    // The slot is cleared before the delete, so it does not point at a dead provider.
    SetAnimationStateNetworkProvider(nullptr);
    delete s_Provider;
    s_Provider = nullptr;
}

int AnimationStateNetworkProvider::GetStateCount(Animation& animation)
{
    animation.BuildAnimationStates();
    return int(animation.GetStates().size());
}

void AnimationStateNetworkProvider::WriteStates(Animation& animation, uint8_t* records, int count)
{
    count = ClampedCount(animation, count);
    for (int i = 0; i < count; ++i)
    {
        const AnimationState& state = *animation.GetStates()[size_t(i)];
        uint8_t* record = records + i * kRecordSize;
        record[0] = state.IsEnabled() ? 1 : 0;
        const float weight = state.GetWeight();
        const float time = float(state.GetUnwrappedTime());
        // Copying bytes means a record needs no float alignment. State 2's record starts at byte
        // 24, its weight at 28 and its time at 32.
        std::memcpy(record + 4, &weight, 4);
        std::memcpy(record + 8, &time, 4);
    }
}

void AnimationStateNetworkProvider::ReadStates(Animation& animation, const uint8_t* records, int count)
{
    count = ClampedCount(animation, count);
    for (int i = 0; i < count; ++i)
    {
        AnimationState& state = *animation.GetStates()[size_t(i)];
        const uint8_t* record = records + i * kRecordSize;
        float weight;
        float time;
        std::memcpy(&weight, record + 4, 4);
        std::memcpy(&time, record + 8, 4);
        state.SetEnabled(record[0] != 0);
        state.SetWeight(weight);
        state.SetTime(time);
    }
}
