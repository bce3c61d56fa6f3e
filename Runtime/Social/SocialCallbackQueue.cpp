/*
 * Puts results in request order within each kind and hands them to the main thread. Reserve
 * numbers a request, Complete or CompleteNow brings its result, and DeliverOne takes the oldest
 * from the ready queue and runs it. Results that arrive ahead of their turn wait in their kind's
 * early map until nextRelease reaches them. One mutex guards the queues, counters and generation,
 * and it is not held while a result runs.
 */
#include "Runtime/Social/SocialCallbackQueue.h"

#include <utility>

SocialTicket SocialCallbackQueue::Reserve(SocialRequestKind kind)
{
    Mutex::AutoLock lock(m_Mutex);
    return SocialTicket{kind, m_Kinds[kind].nextTicket++, m_Generation};
}

// With nextRelease at 3 and results 4, 5 and 7 in early, releasing 3 queues 3, 4 and 5 and stops
// at 6; result 7 goes on waiting.
void SocialCallbackQueue::ReleaseLocked(KindState& state, int kind, SocialResult result)
{
    m_Ready.push_back(ReadyResult{kind, std::move(result)});
    ++state.queued;
    ++state.nextRelease;
    for (auto next = state.early.find(state.nextRelease); next != state.early.end();
         next = state.early.find(state.nextRelease))
    {
        m_Ready.push_back(ReadyResult{kind, std::move(next->second)});
        ++state.queued;
        ++state.nextRelease;
        state.early.erase(next);
    }
}

void SocialCallbackQueue::Complete(const SocialTicket& ticket, SocialResult result)
{
    Mutex::AutoLock lock(m_Mutex);
    if (ticket.generation != m_Generation)
        return;
    KindState& state = m_Kinds[ticket.kind];
    // A sequence below nextRelease has already had its turn, so a second result for the same
    // ticket is dropped.
    if (ticket.sequence == state.nextRelease)
        ReleaseLocked(state, ticket.kind, std::move(result));
    else if (ticket.sequence > state.nextRelease)
        state.early[ticket.sequence] = std::move(result);
}

void SocialCallbackQueue::CompleteNow(const SocialTicket& ticket, SocialResult result)
{
    {
        Mutex::AutoLock lock(m_Mutex);
        if (ticket.generation != m_Generation)
            return;
        KindState& state = m_Kinds[ticket.kind];
        if (ticket.sequence != state.nextRelease || state.queued != 0)
        {
            if (ticket.sequence == state.nextRelease)
                ReleaseLocked(state, ticket.kind, std::move(result));
            else if (ticket.sequence > state.nextRelease)
                state.early[ticket.sequence] = std::move(result);
            return;
        }
        // The turn passes on before the result runs, so a request of the same kind made and
        // answered inside it can run at once too.
        ++state.nextRelease;
    }
    result();
    // Results of this kind that completed while this one was outstanding follow it through the queue.
    Mutex::AutoLock lock(m_Mutex);
    // The result may have led to Clear, after which the counters belong to a new generation.
    if (ticket.generation != m_Generation)
        return;
    KindState& state = m_Kinds[ticket.kind];
    auto next = state.early.find(state.nextRelease);
    if (next != state.early.end())
    {
        SocialResult waiting = std::move(next->second);
        state.early.erase(next);
        ReleaseLocked(state, ticket.kind, std::move(waiting));
    }
}

void SocialCallbackQueue::Append(SocialResult result)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Ready.push_back(ReadyResult{kSocialRequestKindCount, std::move(result)});
}

bool SocialCallbackQueue::DeliverOne()
{
    SocialResult result;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_Ready.empty())
            return false;
        ReadyResult& front = m_Ready.front();
        // Appended results belong to no kind, so there is no counter to lower for them.
        if (front.kind < kSocialRequestKindCount)
            --m_Kinds[front.kind].queued;
        result = std::move(front.result);
        m_Ready.pop_front();
    }
    // Producers on other threads never wait for a script.
    if (result)
        result();
    return true;
}

void SocialCallbackQueue::Clear()
{
    std::deque<ReadyResult> dropped;
    std::map<uint64_t, SocialResult> early[kSocialRequestKindCount];
    {
        Mutex::AutoLock lock(m_Mutex);
        ++m_Generation;
        dropped.swap(m_Ready);
        for (int kind = 0; kind < kSocialRequestKindCount; ++kind)
        {
            early[kind].swap(m_Kinds[kind].early);
            // Sequences restart at 0, so the generation is what tells an old ticket from a new one
            // with the same number.
            m_Kinds[kind] = KindState();
        }
    }
    // Results hold what they would have delivered; they are let go outside the lock.
}

size_t SocialCallbackQueue::GetQueuedCount()
{
    Mutex::AutoLock lock(m_Mutex);
    // Results still waiting in an early map are not counted.
    return m_Ready.size();
}

SocialCallbackQueue& GetSocialCallbackQueue()
{
    // Never destroyed: the service's threads may still hand results over while the process exits.
    static SocialCallbackQueue* s_Queue = new SocialCallbackQueue();
    return *s_Queue;
}

void DeliverQueuedSocialCallback()
{
    GetSocialCallbackQueue().DeliverOne();
}
