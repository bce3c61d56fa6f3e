#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Queue.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Rect.h"

namespace OrrinEngine
{
class GameObject;
}

// A stress test opened from the developer overlay: copies its objects in turn at spawnRate copies a second of
// real time, parks them inactive under itself and destroys the oldest, so that about three seconds' worth live.
// Its window sets the rate and shows the copies made.

namespace Game
{

class InstantiateTester : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(InstantiateTester)
public:
    InstantiateTester();
    void Start();
    void Update();
    // While the window is open: the tester's debug window, placed by debugWindow.
    void OnGUI();
    // The window's body.
    void DrawWindow(int32_t windowID);
    int32_t get_maxObjects() { return 3 * spawnRate; }

    System::Collections::Generic::List<OrrinEngine::GameObject*>* objects = nullptr;
    int32_t specificObjectIndex = -1;
    // Copies a second.
    int32_t spawnRate = 10;
    System::Collections::Generic::Queue<OrrinEngine::GameObject*>* generated = nullptr;
    float lastSpawnTime = 0;
    int32_t lastSpawnedIndex = -1;
    bool showWindow = false;
    static inline OrrinEngine::Rect debugWindow{10, 10, 300, 0};

private:
    void SpawnNext();
};

}
