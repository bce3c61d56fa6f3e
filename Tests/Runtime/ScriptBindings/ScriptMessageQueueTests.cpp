#include "Runtime/Misc/ScriptMessageQueue.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ScriptMessageQueueTest : public BridgeTest
{
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        BridgeGame::Receiver::s_OnValueHook = nullptr;
        m_Hero = Make("hero");
        AddScript(m_Hero, ScriptRuntime::ClassOf<BridgeGame::Receiver>());
        AddScript(Make("plain"), ScriptRuntime::ClassOf<BridgeGame::Plain>());
    }
    void TearDown() override
    {
        BridgeGame::Receiver::s_OnValueHook = nullptr;
        BridgeTest::TearDown();
    }

    ScriptMessageQueue m_Queue;
    Orrin::GameObject* m_Hero = nullptr;
};

// Failed deliveries print their console line and the pass goes on; a null message reads as the empty text, and
// the queue is empty afterwards.
TEST_F(ScriptMessageQueueTest, DeliversInOrderPastFailures)
{
    LogCapture log;
    m_Queue.Queue("hero", "OnValue", "first");
    m_Queue.Queue("nobody", "OnValue", "lost");
    m_Queue.Queue(nullptr, "OnValue", "lost");
    m_Queue.Queue("plain", "OnValue", "lost");
    m_Queue.Queue("hero", "OnValue", nullptr);
    m_Queue.Queue("hero", "OnValue", "last");
    m_Queue.SendMessages();
    EXPECT_EQ(BridgeLog(), (std::vector<std::string>{"hero:OnValue:first", "hero:OnValue:", "hero:OnValue:last"}));
    EXPECT_EQ(log.ConsoleLines(),
              (std::vector<std::string>{"SendMessage: object nobody not found!\n", "SendMessage: object  not found!\n",
                                        "SendMessage: object plain does not have receiver for function OnValue!\n"}));
    EXPECT_EQ(m_Queue.GetQueuedCount(), 0u);
}

// A receiver that queues on the main thread is heard in the same pass; one that queues to itself forever is cut
// off after the pass's rounds, its last message kept for the next frame.
TEST_F(ScriptMessageQueueTest, ReceiversQueueIntoTheSamePass)
{
    BridgeGame::Receiver::s_OnValueHook = [this](const std::string& text) {
        if (text == "ask")
            m_Queue.Queue("hero", "OnValue", "answer");
        else if (text == "again")
            m_Queue.Queue("hero", "OnValue", "again");
    };
    m_Queue.Queue("hero", "OnValue", "ask");
    m_Queue.SendMessages();
    EXPECT_EQ(BridgeLog(), (std::vector<std::string>{"hero:OnValue:ask", "hero:OnValue:answer"}));

    BridgeLog().clear();
    m_Queue.Queue("hero", "OnValue", "again");
    m_Queue.SendMessages();
    EXPECT_EQ(BridgeLog().size(), size_t(ScriptMessageQueue::kMaxRounds));
    EXPECT_EQ(m_Queue.GetQueuedCount(), 1u);
}

// Four producer threads queue while a receiver runs: they never wait for the script (the lock is not held
// around it), and every producer's messages arrive, in its own order.
TEST_F(ScriptMessageQueueTest, ProducersOnOtherThreadsDuringDelivery)
{
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 200;
    BridgeGame::Receiver::s_OnValueHook = [this](const std::string& text) {
        if (text != "start")
            return;
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.emplace_back([this, p] {
                for (int i = 0; i < kPerProducer; ++i)
                    QueueScriptMessage("hero", "OnValue",
                                       (std::to_string(p) + ":" + std::to_string(i)).c_str());
            });
        for (std::thread& producer : producers)
            producer.join();
    };
    GetScriptMessageQueue().Queue("hero", "OnValue", "start");
    for (int frame = 0; frame < 100 && (frame == 0 || GetScriptMessageQueue().GetQueuedCount() > 0); ++frame)
        GetScriptMessageQueue().SendMessages();

    std::map<int, int> next;
    int delivered = 0;
    for (const std::string& entry : BridgeLog())
    {
        const std::string text = entry.substr(std::string("hero:OnValue:").size());
        if (text == "start")
            continue;
        const int producer = std::stoi(text.substr(0, text.find(':')));
        const int index = std::stoi(text.substr(text.find(':') + 1));
        EXPECT_EQ(index, next[producer]) << "producer " << producer;
        next[producer] = index + 1;
        ++delivered;
    }
    EXPECT_EQ(delivered, kProducers * kPerProducer);
}
} // namespace
