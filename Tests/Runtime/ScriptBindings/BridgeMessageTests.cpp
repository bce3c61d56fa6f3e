#include "Tests/Runtime/ScriptBindings/BridgeTestSupport.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Tests/Support/LogCapture.h"

using BridgeGame::DerivedReceiver;
using BridgeGame::Plain;
using BridgeGame::Receiver;
using BridgeGame::SelfDestroyer;
using ScriptRuntime::ClassOf;
using Strings = std::vector<std::string>;

namespace
{
using SendFn = void (*)(ScriptingObjectPtr, ScriptingStringPtr, ScriptingObjectPtr, int32_t);
constexpr int32_t kRequireReceiver = 0;
constexpr int32_t kDontRequireReceiver = 1;

class BridgeMessages : public BridgeTest
{
};

// Every behaviour with a method of that name receives the message, in component order, with its argument;
// behaviours without the method are passed over.
TEST_F(BridgeMessages, SendMessageReachesEveryReceiverOfTheGameObject)
{
    Orrin::GameObject* hero = Make("hero");
    AddScript(hero, ClassOf<Receiver>());
    AddScript(hero, ClassOf<Plain>());
    AddScript(hero, ClassOf<DerivedReceiver>());

    EXPECT_TRUE(SendMessageToGameObject(*hero, "OnPing", nullptr));
    EXPECT_TRUE(SendMessageToGameObject(*hero, "OnValue", ScriptingStringNew("coin")));
    EXPECT_EQ(BridgeLog(), (Strings{"hero:OnPing", "hero:OnPing", "hero:OnValue:coin", "hero:OnValue:coin"}));
}

// No receiver, or an inactive game object: nothing is called and the answer is false.
TEST_F(BridgeMessages, SendMessageWithoutReceiverAnswersFalse)
{
    Orrin::GameObject* plain = Make("plain");
    AddScript(plain, ClassOf<Plain>());
    Orrin::GameObject* sleeping = Make("sleeping", nullptr, false);
    AddScript(sleeping, ClassOf<Receiver>());

    EXPECT_FALSE(SendMessageToGameObject(*plain, "OnPing", nullptr));
    EXPECT_FALSE(SendMessageToGameObject(*sleeping, "OnPing", nullptr));
    EXPECT_TRUE(BridgeLog().empty());
}

// The script calls take the options and ignore them: with or without a receiver nothing is logged or raised.
TEST_F(BridgeMessages, MessageOptionsNeitherLogNorRaise)
{
    Orrin::GameObject* hero = Make("hero");
    AddScript(hero, ClassOf<Receiver>());
    Orrin::GameObject* plain = Make("plain");
    ScriptBehaviour* plainBehaviour = AddScript(plain, ClassOf<Plain>());
    SendFn gameObjectSend = Call<SendFn>("OrrinEngine.GameObject::SendMessage");
    SendFn componentSend = Call<SendFn>("OrrinEngine.Component::SendMessage");
    SendFn componentBroadcast = Call<SendFn>("OrrinEngine.Component::BroadcastMessage");

    LogCapture log;
    for (int32_t options : {kRequireReceiver, kDontRequireReceiver})
    {
        EXPECT_EQ(Raised([&] {
                      gameObjectSend(GetOrCreateScriptingWrapper(hero), ScriptingStringNew("OnPing"), nullptr, options);
                      gameObjectSend(GetOrCreateScriptingWrapper(plain), ScriptingStringNew("OnPing"), nullptr, options);
                      componentSend(plainBehaviour->GetInstance(), ScriptingStringNew("Missing"), nullptr, options);
                      componentBroadcast(plainBehaviour->GetInstance(), ScriptingStringNew("Missing"), nullptr, options);
                  }),
                  "");
    }
    EXPECT_EQ(BridgeLog(), (Strings{"hero:OnPing", "hero:OnPing"}));
    EXPECT_TRUE(log.Messages().empty());
}

// A handler that destroys its own game object ends the message at once: later behaviours get nothing.
TEST_F(BridgeMessages, HandlerDestroyingItsGameObjectEndsTheMessage)
{
    Orrin::GameObject* doomed = Make("doomed");
    AddScript(doomed, ClassOf<SelfDestroyer>());
    AddScript(doomed, ClassOf<Receiver>());
    const int id = doomed->GetInstanceID();

    EXPECT_TRUE(SendMessageToGameObject(*doomed, "OnPing", nullptr));
    EXPECT_EQ(FindLoadedObject(id), nullptr);
    EXPECT_EQ(BridgeLog(), (Strings{"doomed:Destroying"}));
}

// The broadcast reaches the whole active subtree depth first and skips inactive children with their subtrees.
TEST_F(BridgeMessages, BroadcastReachesTheActiveSubtree)
{
    Orrin::GameObject* root = Make("root");
    Orrin::GameObject* left = Make("left", root);
    Orrin::GameObject* leftChild = Make("leftChild", left);
    Orrin::GameObject* off = Make("off", root, false);
    Orrin::GameObject* offChild = Make("offChild", off);
    for (Orrin::GameObject* gameObject : {root, left, leftChild, off, offChild})
        AddScript(gameObject, ClassOf<Receiver>());

    EXPECT_TRUE(BroadcastMessageToHierarchy(*root, "OnPing", nullptr));
    EXPECT_EQ(BridgeLog(), (Strings{"root:OnPing", "left:OnPing", "leftChild:OnPing"}));

    BridgeLog().clear();
    EXPECT_FALSE(BroadcastMessageToHierarchy(*root, "Missing", nullptr));
    EXPECT_TRUE(BridgeLog().empty());
}

// A child that destroys itself during the broadcast does not stop its siblings from receiving it.
TEST_F(BridgeMessages, BroadcastSurvivesAChildDestroyingItself)
{
    Orrin::GameObject* root = Make("root");
    Orrin::GameObject* doomed = Make("doomed", root);
    Orrin::GameObject* sibling = Make("sibling", root);
    AddScript(doomed, ClassOf<SelfDestroyer>());
    AddScript(sibling, ClassOf<Receiver>());

    EXPECT_TRUE(BroadcastMessageToHierarchy(*root, "OnPing", nullptr));
    EXPECT_EQ(BridgeLog(), (Strings{"doomed:Destroying", "sibling:OnPing"}));
}
} // namespace
