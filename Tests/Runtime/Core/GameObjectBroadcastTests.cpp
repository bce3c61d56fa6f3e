#include "Runtime/Core/GameObjectBroadcast.h"

#include <gtest/gtest.h>

#include "Runtime/Core/GameObjectUtility.h"
#include "Tests/Support/SceneTestSupport.h"

using Orrin::GameObject;

namespace
{
class BroadcastTest : public SceneTest
{
protected:
    MessageRecorder* MakeListener(const char* name, GameObject* parent = nullptr, bool active = true)
    {
        return AddRecorder(Make(name, parent, active));
    }
};
} // namespace

// Every active game object hears the message once, in ascending instance-ID order (the most recently
// created first), with the argument as given; inactive ones and those under an inactive parent do not.
TEST_F(BroadcastTest, ActiveGameObjectsInInstanceIDOrder)
{
    MakeListener("first");
    MakeListener("second");
    GameObject* closed = Make("closed", nullptr, false);
    MakeListener("under closed", closed);
    MakeListener("off", nullptr, false);
    MakeListener("third");
    SceneEvents().clear();
    SendMessageToAllGameObjects(kOnApplicationPause, MessagePayload::Bool(true));
    EXPECT_EQ(SceneEventsHolding("Pause"),
              (std::vector<std::string>{"third:Pause:1", "second:Pause:1", "first:Pause:1"}));
}

// Objects are looked up again before their turn: one destroyed by an earlier receiver is skipped, and one
// created during the broadcast is not reached.
TEST_F(BroadcastTest, ReceiversThatDestroyAndCreate)
{
    MessageRecorder* victim = MakeListener("victim");
    MessageRecorder* actor = MakeListener("actor");
    actor->onApplicationPause = [&](MessageRecorder& self) {
        self.onApplicationPause = nullptr;
        DestroyObjectImmediately(victim->GetGameObjectPtr());
        MakeListener("newcomer");
    };
    SceneEvents().clear();
    SendMessageToAllGameObjects(kOnApplicationPause, MessagePayload::Bool(false));
    EXPECT_EQ(SceneEventsHolding("Pause"), (std::vector<std::string>{"actor:Pause:0"}));

    SceneEvents().clear();
    SendMessageToAllGameObjects(kOnApplicationPause, MessagePayload::Bool(true));
    EXPECT_EQ(SceneEventsHolding("Pause"), (std::vector<std::string>{"newcomer:Pause:1", "actor:Pause:1"}));
}
