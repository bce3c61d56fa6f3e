/*
 * Makes copies of the listed objects at a steady rate in real time, as a load test for
 * instantiation. Start registers a debug entry and starts the clock; Update works out how many
 * copies are due and calls SpawnNext for each. SpawnNext cycles through the list and puts each
 * copy in a queue, from which the oldest copies are destroyed once the limit is reached.
 */
#include "Game/Shared/InstantiateTester.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::GameObject;
using ScriptRuntime::Ref;

namespace
{
// One frame never makes more than this many copies, however far real time ran ahead.
constexpr int32_t kInstantiateTesterFrameLimit = 500;
}

InstantiateTester::InstantiateTester()
    : objects(ScriptRuntime::New<System::Collections::Generic::List<GameObject*>>()),
      generated(ScriptRuntime::New<System::Collections::Generic::Queue<GameObject*>>())
{
}

void InstantiateTester::Start()
{
    InstantiateTester* self = this;
    Vorrel::AddFunction(VorrelHelper::FuncId_InstantiateTester, System::String::New("Instantiate Test"),
                        CustomFunctionCallback::FromLambda<CustomFunctionCallback>([self] { self->showWindow = true; }));
    // The clock starts here so that the time before Start does not count as owed copies.
    lastSpawnTime = OrrinEngine::Time::get_realtimeSinceStartup();
}

void InstantiateTester::Update()
{
    const float now = OrrinEngine::Time::get_realtimeSinceStartup();
    // With nothing to copy no time is owed, so objects added later do not arrive in a burst.
    if (!objects || objects->get_Count() == 0)
    {
        lastSpawnTime = now;
        return;
    }
    int32_t spawned = 0;
    // The rate is tested first, so a rate of zero never reaches the division.
    while (spawnRate > 0 && now - lastSpawnTime > 1.0f / float(spawnRate))
    {
        // Moving on by one interval rather than to the current time carries the remainder over. At
        // a rate of 10 with 0.25 seconds owed, two copies are made and 0.05 seconds stay for the
        // next frame.
        lastSpawnTime += 1.0f / float(spawnRate);
        SpawnNext();
        if (++spawned > kInstantiateTesterFrameLimit)
            break;
    }
    if (spawned > 0)
        Vorrel::Log(System::String::Format(System::String::New("Instantiate Tester spawned this frame: {0}"),
                                           ScriptRuntime::Box<int32_t>(spawned)));
}

void InstantiateTester::SpawnNext()
{
    // Needs a non-empty list, which Update has checked. With three objects, index 2 steps to 3 and
    // wraps to 0; the same test covers a list that has shrunk since the last copy.
    lastSpawnedIndex += 1;
    if (lastSpawnedIndex >= objects->get_Count())
        lastSpawnedIndex = 0;
    Ref<GameObject> copy =
        reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(objects->get_Item(lastSpawnedIndex)));
    Ref<System::Collections::Generic::Queue<GameObject*>> queue = generated;
    queue->Enqueue(copy.Get());
    copy->get_transform()->set_parent(get_transform().Get());
    copy->SetActive(false);
    // The queue gives up its oldest copy first, so the newest ones stay.
    while (queue->get_Count() >= get_maxObjects())
        OrrinEngine::Object::Destroy(queue->Dequeue());
}

}

SCRIPT_DEFINE_CLASS(Game::InstantiateTester, OrrinEngine::ScriptBehaviour, "", "InstantiateTester",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(objects);
    SCRIPT_FIELD(specificObjectIndex);
    SCRIPT_FIELD(spawnRate);
    SCRIPT_FIELD(generated, kFieldPrivate);
    SCRIPT_FIELD(lastSpawnTime, kFieldPrivate);
    SCRIPT_FIELD(lastSpawnedIndex, kFieldPrivate);
    SCRIPT_FIELD(showWindow, kFieldPrivate);
    builder.StaticField<&Game::InstantiateTester::debugWindow>("debugWindow", kFieldPrivate);
    SCRIPT_METHOD(get_maxObjects);
}
