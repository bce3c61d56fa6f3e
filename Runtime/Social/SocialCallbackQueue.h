#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "Runtime/Threads/Mutex.h"

// The hand-over point from the social service's threads to the scripts. A result is every script call one request
// ends with (a load's clear, set, image and trigger calls together), built on any thread from plain data and run
// on the main thread: one result a frame, in arrival order, with the lock released while scripts run.
//
// The scripts answer each request's own callback in request order, so the results of one kind of request are
// released in the order the requests were made: a request takes a ticket when it is made, and a result that
// completes before an earlier one of its kind waits for it.

enum SocialRequestKind
{
    kSocialAuthenticate,
    kSocialFriends,
    kSocialUsers,
    kSocialAchievementDescriptions,
    kSocialAchievements,
    kSocialProgress,
    kSocialReset,
    kSocialScore,
    kSocialScoreLoad,
    kSocialLeaderboard,
    kSocialRequestKindCount
};

// Runs on the main thread, where it may make script objects and call scripts.
using SocialResult = std::function<void()>;

struct SocialTicket
{
    SocialRequestKind kind = kSocialAuthenticate;
    uint64_t sequence = 0;
    uint64_t generation = 0;
};

class SocialCallbackQueue
{
public:
    // Main thread, when the request is made.
    SocialTicket Reserve(SocialRequestKind kind);
    // Any thread: the ticket's result, queued once the earlier requests of its kind have theirs.
    void Complete(const SocialTicket& ticket, SocialResult result);
    // Main thread, inside the request's own call: the result runs at once when nothing of its kind waits before
    // it, and is queued like Complete's otherwise.
    void CompleteNow(const SocialTicket& ticket, SocialResult result);
    // Any thread: a result no request asked for (the service reporting a sign-in again), queued as it comes.
    void Append(SocialResult result);
    // Main thread: runs the oldest queued result; false when there is none.
    bool DeliverOne();
    // Drops every result and forgets the tickets given out: results still to come for them are ignored.
    void Clear();
    size_t GetQueuedCount();

private:
    struct KindState
    {
        uint64_t nextTicket = 0;
        uint64_t nextRelease = 0;
        int queued = 0; // results of this kind waiting in m_Ready
        std::map<uint64_t, SocialResult> early;
    };
    struct ReadyResult
    {
        int kind; // kSocialRequestKindCount for an appended one
        SocialResult result;
    };

    // With m_Mutex held: moves the ticket's result and every waiting one after it to the ready queue.
    void ReleaseLocked(KindState& state, int kind, SocialResult result);

    Mutex m_Mutex;
    uint64_t m_Generation = 1;
    KindState m_Kinds[kSocialRequestKindCount];
    std::deque<ReadyResult> m_Ready;
};

// The process's queue.
SocialCallbackQueue& GetSocialCallbackQueue();
// The player loop's end-of-frame step: at most one result.
void DeliverQueuedSocialCallback();
