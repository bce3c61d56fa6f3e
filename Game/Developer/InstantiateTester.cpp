/*
 * Copies a list of objects in turn at a steady rate in real time and draws a small window to steer
 * the load. Update turns the time since lastSpawnTime into a number of copies and has SpawnNext
 * make each one; SpawnNext queues the copy and destroys the oldest ones beyond a limit derived
 * from spawnRate. The window shares spawnRate and the queue with them, so a change made there
 * takes effect at the next Update. Spawning does not depend on the window being open.
 */
#include "Game/Developer/InstantiateTester.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/Maths/Mathf.h"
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
// The window's identifier is the tester's overlay function's.
constexpr int32_t kInstantiateTesterWindowID = 5;
}

// The queue exists from construction, so the window can print its count before the first copy is
// made.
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
    // Starting the clock here keeps the time before the tester from being owed: 20 seconds at 10 a
    // second would otherwise ask for 200 copies at once.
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
    // The test on spawnRate comes first and keeps the division from seeing zero. At 10 a second,
    // with lastSpawnTime 0.35 seconds back, three copies are made and the remaining 0.05 seconds
    // count towards the next frame.
    while (spawnRate > 0 && now - lastSpawnTime > 1.0f / float(spawnRate))
    {
        // Stepping by one interval instead of jumping to now keeps that fraction. When the loop
        // breaks off early, the time left over stays owed to later frames.
        lastSpawnTime += 1.0f / float(spawnRate);
        SpawnNext();
        if (++spawned > kInstantiateTesterFrameLimit)
            break;
    }
    if (spawned > 0)
        Vorrel::Log(System::String::Format(System::String::New("Instantiate Tester spawned this frame: {0}"),
                                           ScriptRuntime::Box<int32_t>(spawned)));
}

void InstantiateTester::OnGUI()
{
    if (!showWindow)
        return;
    using OrrinEngine::WindowFunction;
    WindowFunction* body = WindowFunction::FromMember<&InstantiateTester::DrawWindow, WindowFunction>(
        reinterpret_cast<System::Object*>(this));
    // The rectangle that comes back replaces the old one, so a drag made through DragWindow in the
    // body holds for the next call.
    debugWindow = OrrinEngine::GUILayout::Window(kInstantiateTesterWindowID, debugWindow, body,
                                                 System::String::New("Instantiate Tester"));
}

void InstantiateTester::DrawWindow(int32_t)
{
    using OrrinEngine::GUILayout;
    using System::String;
    // Without a hero in the scene there is no distance to show; the rest of the window still works.
    IRunnerView* hero = GetRunnerView();
    const float distance = hero ? hero->Distance() : 0.0f;
    GUILayout::Label(String::Concat(String::New("Distance Traveled: "), ScriptRuntime::NumberToString(distance)));
    GUILayout::Label(String::New("Spawn Rate Per Second:"));
    // The slider's value feeds the text field of the same pass, and the text that comes back has
    // the last word. Text that does not parse gives 0, which stops Update's loop until a rate is
    // set again.
    spawnRate = int32_t(GUILayout::HorizontalSlider(float(spawnRate), 0, 1000));
    String* text = GUILayout::TextField(ScriptRuntime::NumberToString(spawnRate));
    if (!ScriptRuntime::TryParseNumber(text, spawnRate))
        spawnRate = 0;

    Ref<System::Collections::Generic::List<GameObject*>> list = objects;
    String* chosen = specificObjectIndex == -1 ? String::New("All") : list->get_Item(specificObjectIndex)->get_name();
    GUILayout::Label(String::Concat(String::New("Spawn Object: "), chosen));
    // Rounding keeps -1 within reach: -0.7 becomes -1, where a cast to int would give 0.
    specificObjectIndex = OrrinEngine::Mathf::RoundToInt(
        GUILayout::HorizontalSlider(float(specificObjectIndex), -1, float(list->get_Count() - 1)));

    Ref<System::Collections::Generic::Queue<GameObject*>> queue = generated;
    String* destroyLabel = String::Concat(String::New("Destroy Generated ("),
                                          ScriptRuntime::NumberToString(queue->get_Count()), String::New(")"));
    // Each copy leaves the queue before it is destroyed, so SpawnNext does not later dequeue one
    // that is already gone.
    if (GUILayout::Button(destroyLabel))
        while (queue->get_Count() > 0)
            OrrinEngine::Object::Destroy(queue->Dequeue());
    if (GUILayout::Button(String::New("Close")))
        showWindow = false;
    OrrinEngine::GUI::DragWindow();
}

// Needs at least one object and a positive spawnRate, both of which Update has checked: with a
// limit of 0 the trimming loop would go on to dequeue from an empty queue.
void InstantiateTester::SpawnNext()
{
    // Starting from -1, three objects are taken as 0, 1, 2, 0. The comparison with the current
    // count also brings the index back when the list has become shorter.
    lastSpawnedIndex += 1;
    if (lastSpawnedIndex >= objects->get_Count())
        lastSpawnedIndex = 0;
    Ref<GameObject> copy =
        reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(objects->get_Item(lastSpawnedIndex)));
    Ref<System::Collections::Generic::Queue<GameObject*>> queue = generated;
    queue->Enqueue(copy.Get());
    copy->get_transform()->set_parent(get_transform().Get());
    copy->SetActive(false);
    // The limit is three times spawnRate and the test is >=, so at 10 a second the thirtieth copy
    // pushes out the oldest and 29 stay. After the rate is lowered, the next spawn destroys the
    // whole surplus.
    while (queue->get_Count() >= get_maxObjects())
        OrrinEngine::Object::Destroy(queue->Dequeue());
}

}

SCRIPT_DEFINE_CLASS(Game::InstantiateTester, OrrinEngine::ScriptBehaviour, "", "InstantiateTester",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using namespace ScriptRuntime;
    SCRIPT_FIELD(objects);
    SCRIPT_FIELD(specificObjectIndex);
    SCRIPT_FIELD(spawnRate);
    SCRIPT_FIELD(generated, kFieldPrivate);
    SCRIPT_FIELD(lastSpawnTime, kFieldPrivate);
    SCRIPT_FIELD(lastSpawnedIndex, kFieldPrivate);
    SCRIPT_FIELD(showWindow, kFieldPrivate);
    // Static, so the window's place is shared by the testers and outlasts a single one.
    builder.StaticField<&Game::InstantiateTester::debugWindow>("debugWindow", kFieldPrivate);
    SCRIPT_METHOD(get_maxObjects);
    SCRIPT_METHOD(DrawWindow, kMethodPrivate);
}
