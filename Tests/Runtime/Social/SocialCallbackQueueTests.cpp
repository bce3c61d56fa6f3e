#include "Runtime/Social/SocialCallbackQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string>& SocialQueueSeen()
{
    static std::vector<std::string> seen;
    return seen;
}

SocialResult Note(const char* what)
{
    return [what] { SocialQueueSeen().push_back(what); };
}

class SocialCallbackQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { SocialQueueSeen().clear(); }
    // Delivers frame by frame until nothing is left; what each frame delivered.
    std::vector<std::string> Frames()
    {
        std::vector<std::string> frames;
        while (m_Queue.GetQueuedCount() > 0)
        {
            SocialQueueSeen().clear();
            m_Queue.DeliverOne();
            std::string frame;
            for (const std::string& seen : SocialQueueSeen())
                frame += seen;
            frames.push_back(frame);
        }
        return frames;
    }
    SocialCallbackQueue m_Queue;
};
} // namespace

// One result a frame, in arrival order, whatever thread it came from: a queue that delivered two at once or
// reordered them would run two scripts' answers in one frame or in the wrong order.
TEST_F(SocialCallbackQueueTest, DeliversOneResultAFrameInArrivalOrder)
{
    const SocialTicket score = m_Queue.Reserve(kSocialScore);
    const SocialTicket progress = m_Queue.Reserve(kSocialProgress);
    std::thread(
        [&]
        {
            m_Queue.Complete(progress, Note("progress"));
            m_Queue.Complete(score, Note("score"));
        })
        .join();
    EXPECT_EQ(Frames(), (std::vector<std::string>{"progress", "score"}));
}

// Requests of one kind are answered in the order they were made, so each script callback meets its own result:
// the second load finishing first waits for the first.
TEST_F(SocialCallbackQueueTest, ResultsOfOneKindFollowTheirRequests)
{
    const SocialTicket first = m_Queue.Reserve(kSocialFriends);
    const SocialTicket second = m_Queue.Reserve(kSocialFriends);
    const SocialTicket third = m_Queue.Reserve(kSocialFriends);
    const SocialTicket other = m_Queue.Reserve(kSocialUsers);
    m_Queue.Complete(third, Note("third"));
    m_Queue.Complete(second, Note("second"));
    m_Queue.Complete(other, Note("users"));
    EXPECT_EQ(m_Queue.GetQueuedCount(), 1u);
    m_Queue.Complete(first, Note("first"));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"users", "first", "second", "third"}));
}

// An answer given inside the request's own call runs at once, unless an earlier result of its kind still waits:
// then it queues behind it rather than overtaking it.
TEST_F(SocialCallbackQueueTest, AnAnswerAtOnceNeverOvertakesItsKind)
{
    const SocialTicket alone = m_Queue.Reserve(kSocialAuthenticate);
    m_Queue.CompleteNow(alone, Note("at once"));
    EXPECT_EQ(SocialQueueSeen(), (std::vector<std::string>{"at once"}));
    EXPECT_EQ(m_Queue.GetQueuedCount(), 0u);

    SocialQueueSeen().clear();
    const SocialTicket pending = m_Queue.Reserve(kSocialAuthenticate);
    const SocialTicket later = m_Queue.Reserve(kSocialAuthenticate);
    m_Queue.CompleteNow(later, Note("later"));
    EXPECT_TRUE(SocialQueueSeen().empty());
    m_Queue.Complete(pending, Note("pending"));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"pending", "later"}));
}

// Clearing at shutdown drops what is queued and what is still to come for the tickets given out.
TEST_F(SocialCallbackQueueTest, ClearDropsQueuedAndLateResults)
{
    const SocialTicket queued = m_Queue.Reserve(kSocialScore);
    const SocialTicket late = m_Queue.Reserve(kSocialScore);
    m_Queue.Complete(queued, Note("queued"));
    m_Queue.Append(Note("appended"));
    m_Queue.Clear();
    m_Queue.Complete(late, Note("late"));
    EXPECT_EQ(m_Queue.GetQueuedCount(), 0u);
    EXPECT_FALSE(m_Queue.DeliverOne());
    EXPECT_TRUE(SocialQueueSeen().empty());
    // New requests start afresh.
    m_Queue.Complete(m_Queue.Reserve(kSocialScore), Note("new"));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"new"}));
}
