#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"

// A browser of effects and models: one instance of a prefab of the list is shown at a time, chosen with
// buttons a page at a time or the arrow keys, with a material put on it, the camera's background cycled and an
// information text.

namespace OrrinEngine
{
class GameObject;
class GUIStyle;
class GUITexture;
class Material;
class ParticleSystem;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace Game
{

class ParticleSpawner : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleSpawner)
public:
    ParticleSpawner() {}

    void Start();
    void Update();
    // The next prefab of the list, back to the first after the last.
    void NextModel();
    void OnGUI();
    void Info(OrrinEngine::GameObject* go, int32_t index);
    void ReplaceGO(OrrinEngine::GameObject* go);
    void PlayPS(OrrinEngine::ParticleSystem* ps);
    void InfoGO(OrrinEngine::GameObject* go, int32_t index);
    void Instructions();
    void InfoPS(OrrinEngine::ParticleSystem* ps, int32_t index);

    ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>* particles = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Material*>* materials = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Color>* cameraColors = nullptr;
    int32_t maxButtons = 10;
    bool spawnOnAwake = true;
    bool showInfo = false;
    System::String* removeTextFromButton = nullptr;
    System::String* removeTextFromMaterialButton = nullptr;
    float autoChangeDelay = 0.0f;
    OrrinEngine::GUITexture* image = nullptr;
    int32_t page = 0;
    int32_t pages = 0;
    System::String* currentGOInfo = nullptr;
    OrrinEngine::GameObject* currentGO = nullptr;
    OrrinEngine::Material* material = nullptr;
    bool _active = true;
    int32_t counter = -1;
    int32_t matCounter = -1;
    int32_t colorCounter = 0;
    OrrinEngine::GUIStyle* bigStyle = nullptr;

private:
    int32_t Count();
    void ApplyMaterial(int32_t index);
    void ShowPrefab(int32_t index);
};

}
