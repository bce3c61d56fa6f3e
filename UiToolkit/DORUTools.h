#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine
{
class AudioClip;
class AudioListener;
class AudioSource;
class Behaviour;
class BoxCollider;
class BoxCollider2D;
class Camera;
class Object;
}

// The toolkit's tool functions on engine objects: the screen size, the sides and corners of a camera's view,
// activity tests, activation that also attaches widgets to their panels, safe destruction, and the camera that
// draws a layer.

namespace UiToolkit
{

class UIPanel;
class UIWidget;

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

    // Interface sounds at the volume kept under the preference "Sound"; one clip plays at most once per 0.1 s.
    static float get_soundVolume();
    static void set_soundVolume(float value);
    static OrrinEngine::AudioSource* PlaySound(OrrinEngine::AudioClip* clip) { return PlaySound(clip, 1.0f, 1.0f); }
    static OrrinEngine::AudioSource* PlaySound(OrrinEngine::AudioClip* clip, float volume)
    {
        return PlaySound(clip, volume, 1.0f);
    }
    static OrrinEngine::AudioSource* PlaySound(OrrinEngine::AudioClip* clip, float volume, float pitch);

    // Names from the topmost ancestor down, joined by backslashes.
    static System::String* GetHierarchy(OrrinEngine::GameObject* obj);
    static int32_t CalculateNextDepth(OrrinEngine::GameObject* go) { return CalculateNextDepth(go, false); }
    static int32_t CalculateNextDepth(OrrinEngine::GameObject* go, bool ignoreChildrenWithColliders);
    // The object's own widget depth, else the shallowest enabled widget below it; the largest int when every
    // widget below is disabled, 0 without widgets.
    static int32_t CalculateRaycastDepth(OrrinEngine::GameObject* go);
    // Distinct depths become 0, 1, 2... in the widgets' full order; equal depths stay equal.
    static void NormalizeWidgetDepths(ScriptRuntime::ArrayOf<UIWidget*>* list);

    // A box collider that matches the widget, a 2D one when the camera drawing the layer hit-tests in 2D.
    // A new object under the parent (none: unparented) at its origin, on its layer.
    static OrrinEngine::GameObject* AddChild(OrrinEngine::GameObject* parent) { return AddChild(parent, false); }
    static OrrinEngine::GameObject* AddChild(OrrinEngine::GameObject* parent, bool undo);
    // The child itself counts.
    static bool IsChild(OrrinEngine::Transform* parent, OrrinEngine::Transform* child);
    // Every descendant, not the transform itself.
    static void SetChildLayer(OrrinEngine::Transform* t, int32_t layer);
    // The panel of a root found from `trans` or on the layer, built with its camera when missing; the
    // hierarchy of `trans` moves under it. Without a layer named "UI" or "2D UI" a new root goes on layer 0.
    static UIPanel* CreateUI(bool advanced3D) { return CreateUI(nullptr, advanced3D, -1); }
    static UIPanel* CreateUI(bool advanced3D, int32_t layer) { return CreateUI(nullptr, advanced3D, layer); }
    static UIPanel* CreateUI(OrrinEngine::Transform* trans, bool advanced3D, int32_t layer);
    static void AddWidgetCollider(OrrinEngine::GameObject* go) { AddWidgetCollider(go, false); }
    static void AddWidgetCollider(OrrinEngine::GameObject* go, bool considerInactive);
    static void UpdateWidgetCollider(OrrinEngine::GameObject* go) { UpdateWidgetCollider(go, false); }
    static void UpdateWidgetCollider(OrrinEngine::GameObject* go, bool considerInactive);
    static void UpdateWidgetCollider(OrrinEngine::BoxCollider* box, bool considerInactive);
    static void UpdateWidgetCollider(OrrinEngine::BoxCollider2D* box, bool considerInactive);
    // Halves away from zero.
    static OrrinEngine::Vector3 Round(OrrinEngine::Vector3 v);

    static bool get_fileAccess();
    // Files under the persistent data path; a name that could leave that folder is refused.
    static bool Save(System::String* fileName, ScriptRuntime::ArrayOf<uint8_t>* bytes);
    static ScriptRuntime::ArrayOf<uint8_t>* Load(System::String* fileName);

    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* mSides;
    static inline OrrinEngine::AudioListener* mListener = nullptr;
    static inline bool mLoaded = false;
    static inline float mGlobalVolume = 1.0f;
    static inline float mLastTimestamp = 0.0f;
    static inline OrrinEngine::AudioClip* mLastClip = nullptr;
};

}
