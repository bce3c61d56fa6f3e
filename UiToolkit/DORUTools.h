#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine
{
class Behaviour;
class Camera;
class Object;
}

// The toolkit's tool functions on engine objects: the screen size, the sides and corners of a camera's view,
// activity tests, activation that also attaches widgets to their panels, safe destruction, and the camera that
// draws a layer.

namespace UiToolkit
{

class DORUTools : public System::Object
{
    SCRIPT_CLASS(DORUTools)
public:
    static OrrinEngine::Vector2 get_screenSize();

    // Left, top, right, bottom midpoints of the view at the depth (halfway between the clip planes without one),
    // in relativeTo's space when given. Every call returns the same array, overwritten.
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetSides(OrrinEngine::Camera* cam);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetSides(OrrinEngine::Camera* cam, float depth);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetSides(OrrinEngine::Camera* cam,
                                                                  OrrinEngine::Transform* relativeTo);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetSides(OrrinEngine::Camera* cam, float depth,
                                                                  OrrinEngine::Transform* relativeTo);
    // Bottom-left, top-left, top-right, bottom-right; the same shared array as GetSides.
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetWorldCorners(OrrinEngine::Camera* cam);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetWorldCorners(OrrinEngine::Camera* cam, float depth);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetWorldCorners(OrrinEngine::Camera* cam,
                                                                         OrrinEngine::Transform* relativeTo);
    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* GetWorldCorners(OrrinEngine::Camera* cam, float depth,
                                                                         OrrinEngine::Transform* relativeTo);

    // Exists, enabled and active in the hierarchy.
    static bool GetActive(OrrinEngine::Behaviour* mb);
    static bool IsActive(OrrinEngine::Behaviour* mb) { return GetActive(mb); }
    static bool GetActive(OrrinEngine::GameObject* go);
    static void SetActive(OrrinEngine::GameObject* go, bool state) { SetActive(go, state, true); }
    // Activating also attaches the widgets below to their panels.
    static void SetActive(OrrinEngine::GameObject* go, bool state, bool compatibilityMode);
    static void Activate(OrrinEngine::Transform* t) { Activate(t, false); }
    // In compatibility mode the children are activated too, unless one of them is active already.
    static void Activate(OrrinEngine::Transform* t, bool compatibilityMode);
    static void Deactivate(OrrinEngine::Transform* t);
    static void SetActiveSelf(OrrinEngine::GameObject* go, bool state);
    static void SetActiveChildren(OrrinEngine::GameObject* go, bool state);
    static void CallCreatePanel(OrrinEngine::Transform* t);

    // A transform stands for its game object, which is detached first while playing.
    static void Destroy(OrrinEngine::Object* obj);
    static void DestroyImmediate(OrrinEngine::Object* obj);

    // A UI camera's first, then the main camera, then any enabled camera whose culling mask covers the layer.
    static OrrinEngine::Camera* FindCameraForLayer(int32_t layer);

    // The first T on the object or, walking up, on the nearest ancestor that has one.
    template <class T>
    static T* FindInParents(OrrinEngine::GameObject* go)
    {
        if (!OrrinEngine::Object::op_Implicit(go))
            return nullptr;
        return FindInParents<T>(go->get_transform().Get());
    }
    template <class T>
    static T* FindInParents(OrrinEngine::Transform* trans)
    {
        for (OrrinEngine::Transform* t = trans; OrrinEngine::Object::op_Implicit(t); t = t->get_parent())
        {
            T* found = t->GetComponent<T>().Get();
            if (OrrinEngine::Object::op_Implicit(found))
                return found;
        }
        return nullptr;
    }
    // Every active T of the scene.
    template <class T>
    static ScriptRuntime::ArrayOf<T*>* FindActive()
    {
        return static_cast<ScriptRuntime::ArrayOf<T*>*>(
            OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<T>()));
    }

    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* mSides;
};

}
