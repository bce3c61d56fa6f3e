#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Objects/CollisionEventListener.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"

#include <vector>

// A relay on a child collider: the engine reaches it by the message's name, so a misnamed entry would leave the
// owning component deaf to its child colliders.

namespace
{
using Game::CollisionEventListener;

class CollisionEventListenerTest : public GameSceneTest
{
};
} // namespace

// Each subscriber hears the entering collider once; an unsubscribed one no more; with none, contacts are ignored.
TEST_F(CollisionEventListenerTest, RelaysTriggerContactsToSubscribers)
{
    CollisionEventListener* listener = Add<CollisionEventListener>("Child Collider");
    OrrinEngine::GameObject* hero = Add<CollisionEventListener>("Hero")->get_gameObject().Get();
    OrrinEngine::Collider* other = hero->AddComponent<OrrinEngine::BoxCollider>().Get();
    auto send = [&]
    {
        listener->get_gameObject()->SendMessage(System::String::New("OnTriggerEnter"),
                                                reinterpret_cast<System::Object*>(other),
                                                OrrinEngine::SendMessageOptions::DontRequireReceiver);
    };
    send();

    static std::vector<OrrinEngine::Collider*> s_Heard;
    s_Heard.clear();
    auto* callback = ScriptRuntime::DelegateOf<void(OrrinEngine::Collider*)>::FromLambda<Game::TriggerEnterCallback>(
        [](OrrinEngine::Collider* collider) { s_Heard.push_back(collider); });
    listener->add_TriggerEnter(callback);
    send();
    EXPECT_EQ(s_Heard, std::vector<OrrinEngine::Collider*>{other});

    listener->remove_TriggerEnter(callback);
    send();
    EXPECT_EQ(s_Heard.size(), 1u);
}
