#include "Runtime/Core/LoadedObjectQueues.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tests/Support/SceneTestSupport.h"

namespace
{
class LoadedObjectQueuesTest : public SceneTest
{
protected:
    // An unregistered recorder under a fixed instance ID, as the loading thread leaves its objects.
    MessageRecorder* MakeLoaded(int instanceID)
    {
        Object* object = Object::CreateByClassID(MessageRecorder::kClassID, instanceID, kMemBaseObject,
                                                 kCreateObjectUnregistered);
        auto* recorder = static_cast<MessageRecorder*>(object);
        recorder->onAwake = [this](MessageRecorder& r) { awoken.push_back(r.GetInstanceID()); };
        made.push_back(recorder);
        return recorder;
    }
    void TearDown() override
    {
        for (MessageRecorder* recorder : made)
            if (FindLoadedObject(recorder->GetInstanceID()) == recorder)
                DestroyObjectNow(recorder);
        SceneTest::TearDown();
    }

    std::vector<int> awoken;
    std::vector<MessageRecorder*> made;
};
} // namespace

// Integration order: nothing is findable until the one registration pass, then each queue wakes by ascending
// instance ID whatever the order of addition; an object destroyed after being queued is skipped.
TEST_F(LoadedObjectQueuesTest, RegisterThenAwakeSortedByID)
{
    LoadedObjectQueues queues;
    queues.Reserve(3);
    for (int id : {90006, 90002, 90004})
        queues.Add(MakeLoaded(id));
    EXPECT_EQ(FindLoadedObject(90002), nullptr);

    queues.RegisterAllInIDMap();
    for (int id : {90002, 90004, 90006})
        EXPECT_NE(FindLoadedObject(id), nullptr) << id;

    queues.AwakeAllSortedByID(kDidLoadThreaded);
    EXPECT_EQ(awoken, std::vector<int>({90002, 90004, 90006}));

    awoken.clear();
    DestroyObjectNow(FindLoadedObject(90004));
    queues.AwakeAllSortedByID(kDidLoadThreaded);
    EXPECT_EQ(awoken, std::vector<int>({90002, 90006}));
    queues.ClearAll();
    EXPECT_TRUE(queues.GetGroup(LoadedObjectQueues::GetQueueIndex(MessageRecorder::kClassID)).empty());
}

// Outside the script queue the script-order pass keeps the order of addition.
TEST_F(LoadedObjectQueuesTest, ScriptOrderKeepsAdditionOrderOfOtherQueues)
{
    LoadedObjectQueues queues;
    for (int id : {90016, 90012, 90014})
        queues.Add(MakeLoaded(id));
    queues.RegisterAllInIDMap();
    queues.AwakeAllInScriptOrder(kDidLoadThreaded);
    EXPECT_EQ(awoken, std::vector<int>({90016, 90012, 90014}));
}
