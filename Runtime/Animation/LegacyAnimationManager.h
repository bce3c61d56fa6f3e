#pragma once

#include <cstdint>

#include "Runtime/Animation/AnimationStateList.h"

class Animation;

// Holds every Animation component that plays: one list updated once per frame, one (m_AnimatePhysics) updated
// in every fixed step. The lists do not own their members; a component unlinks itself when it leaves, also in
// the middle of an update pass.
class LegacyAnimationManager
{
public:
    LegacyAnimationManager() = default;
    LegacyAnimationManager(const LegacyAnimationManager&) = delete;
    LegacyAnimationManager& operator=(const LegacyAnimationManager&) = delete;

    AnimationList<Animation>& GetNormalList() { return m_Normal; }
    AnimationList<Animation>& GetPhysicsList() { return m_Physics; }
    // The time manager's current time to every component of the list the moment calls for (the physics list
    // inside a fixed step), in list order.
    void Update();

private:
    AnimationList<Animation> m_Normal;
    AnimationList<Animation> m_Physics;
};

// One update pass's walk: visited nodes go back to their home list one at a time, so members may join (seen
// next pass) or leave (never visited) while the pass runs.
class AnimationListSafeIterator
{
public:
    explicit AnimationListSafeIterator(AnimationList<Animation>& home);
    ~AnimationListSafeIterator();
    AnimationListSafeIterator(const AnimationListSafeIterator&) = delete;
    AnimationListSafeIterator& operator=(const AnimationListSafeIterator&) = delete;
    // The next member, already back in its home list; null when none is left.
    Animation* Next();

private:
    AnimationList<Animation> m_Pending;
    AnimationList<Animation>* m_Home;
};

LegacyAnimationManager* GetLegacyAnimationManager();
// Creates the manager and the network provider.
void CreateLegacyAnimationManager();
void DestroyLegacyAnimationManager();
// The frame steps of hook slots 12 and 13 (the frame loop runs only 13): the same pass of the manager, when
// there is one.
void LegacyAnimationHook12();
void LegacyAnimationHook13();
// The process-wide provider slot's one provider (below); a second create keeps the first.
void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();

// The network records of an Animation's states: 12 bytes each, in state-list order (enabled byte, 3 bytes left
// alone, weight, time). Counts are clamped to the state count.
class IAnimationStateNetworkProvider
{
public:
    virtual int GetStateCount(Animation& animation) = 0;
    virtual void WriteStates(Animation& animation, uint8_t* records, int count) = 0;
    virtual void ReadStates(Animation& animation, const uint8_t* records, int count) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};

class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    static constexpr int kRecordSize = 12;
    int GetStateCount(Animation& animation) override;
    void WriteStates(Animation& animation, uint8_t* records, int count) override;
    void ReadStates(Animation& animation, const uint8_t* records, int count) override;
};
