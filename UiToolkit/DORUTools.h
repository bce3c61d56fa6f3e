#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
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
class Component;
class Object;
}

// The toolkit's tool functions on engine objects: the screen size, the sides and corners of a camera's view,
// activity tests, activation that also attaches widgets to their panels, safe destruction, and the camera that
// draws a layer.

namespace UiToolkit
{

class UIAtlas;
class UIPanel;
class UISprite;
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

    // The first T on the object or, walking up, on the nearest ancestor that has one; inactive objects count.
    template <class T>
    static T* FindInParents(OrrinEngine::GameObject* go)
    {
        if (!OrrinEngine::Object::op_Implicit(go))
            return nullptr;
        for (OrrinEngine::Transform* t = go->get_transform().Get(); OrrinEngine::Object::op_Implicit(t);
             t = t->get_parent())
        {
            T* found = t->GetComponent<T>().Get();
            if (OrrinEngine::Object::op_Implicit(found))
                return found;
        }
        return nullptr;
    }
    // The same through the engine's parent search, which skips objects inactive in the hierarchy.
    template <class T>
    static T* FindInParents(OrrinEngine::Transform* trans)
    {
        // The null test stands first where the compiler sees it, or it warns of a null `this` below.
        if (trans == nullptr || !OrrinEngine::Object::op_Implicit(trans))
            return nullptr;
        return reinterpret_cast<T*>(trans->GetComponentInParent(ScriptRuntime::TypeObjectOf<T>()));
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
    static void NormalizeWidgetDepths();
    static void NormalizeWidgetDepths(OrrinEngine::GameObject* go);
    static void NormalizePanelDepths();
    static void NormalizeDepths();
    // 1 when go's panels moved, 2 when the widgets of go's panel did, 0 for neither.
    static int32_t AdjustDepth(OrrinEngine::GameObject* go, int32_t adjustment);
    // Up or down by 1000, then the scene's depths renumbered from 0.
    static void BringForward(OrrinEngine::GameObject* go);
    static void PushBack(OrrinEngine::GameObject* go);

    // "Label" for a UILabel, "Camera" for the engine's camera, "Null" for none.
    static System::String* GetTypeName(OrrinEngine::Object* obj);
    template <class T>
    static System::String* GetTypeName()
    {
        return TypeNameWithoutPrefix(ScriptRuntime::TypeObjectOf<T>());
    }
    static System::String* GetFuncName(System::Object* obj, System::String* method);
    // Both ends included.
    static int32_t RandomRange(int32_t min, int32_t max);
    static OrrinEngine::Color ApplyPMA(OrrinEngine::Color c);
    static System::String* EncodeColor(OrrinEngine::Color c);
    static OrrinEngine::Color ParseColor(System::String* text, int32_t offset);
    static System::String* StripSymbols(System::String* text);
    static void RegisterUndo(OrrinEngine::Object*, System::String*) {}
    static void SetDirty(OrrinEngine::Object*) {}

    // A box collider that matches the widget, a 2D one when the camera drawing the layer hit-tests in 2D.
    // A new object under the parent (none: unparented) at its origin, on its layer.
    static OrrinEngine::GameObject* AddChild(OrrinEngine::GameObject* parent) { return AddChild(parent, false); }
    static OrrinEngine::GameObject* AddChild(OrrinEngine::GameObject* parent, bool undo);
    // The child itself counts.
    static bool IsChild(OrrinEngine::Transform* parent, OrrinEngine::Transform* child);
    // A clone of the prefab placed as AddChild places a new object; null when the clone is no game object.
    static OrrinEngine::GameObject* AddChild(OrrinEngine::GameObject* parent, OrrinEngine::GameObject* prefab);
    // A new child named after T ("Label" for UILabel) carrying a new T.
    template <class T>
    static T* AddChild(OrrinEngine::GameObject* parent)
    {
        return static_cast<T*>(AddNamedComponentChild(parent, false, ScriptRuntime::TypeObjectOf<T>()));
    }
    template <class T>
    static T* AddChild(OrrinEngine::GameObject* parent, bool undo)
    {
        return static_cast<T*>(AddNamedComponentChild(parent, undo, ScriptRuntime::TypeObjectOf<T>()));
    }
    // A 100 x 100 child widget at the next free depth under go.
    template <class T>
    static T* AddWidget(OrrinEngine::GameObject* go)
    {
        return static_cast<T*>(AddChildWidget(go, ScriptRuntime::TypeObjectOf<T>()));
    }
    static UISprite* AddSprite(OrrinEngine::GameObject* go, UIAtlas* atlas, System::String* spriteName);
    static OrrinEngine::GameObject* GetRoot(OrrinEngine::GameObject* go);
    // The object and every descendant.
    static void SetLayer(OrrinEngine::GameObject* go, int32_t layer);
    static void Broadcast(System::String* funcName);
    static void Broadcast(System::String* funcName, System::Object* param);
    static void MarkParentAsChanged(OrrinEngine::GameObject* go);
    // Runs the start-up and one frame's work of the widgets and panels under root at once, so a freshly built
    // hierarchy draws in the same frame.
    static void ImmediatelyCreateDrawCalls(OrrinEngine::GameObject* root);
    // Calls the parameterless instance method of that name, of any visibility, on every T of go.
    template <class T>
    static void Execute(OrrinEngine::GameObject* go, System::String* funcName)
    {
        ExecuteOn(go, ScriptRuntime::TypeObjectOf<T>(), funcName);
    }
    // Depth first, parents before children, inactive children too.
    template <class T>
    static void ExecuteAll(OrrinEngine::GameObject* root, System::String* funcName)
    {
        ExecuteAllOn(root, ScriptRuntime::TypeObjectOf<T>(), funcName);
    }
    static void ExecuteOn(OrrinEngine::GameObject* go, System::Type* type, System::String* funcName);
    static void ExecuteAllOn(OrrinEngine::GameObject* root, System::Type* type, System::String* funcName);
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
    // Widgets made pixel-perfect, and every position and scale but an anchor's or a root's whole.
    static void MakePixelPerfect(OrrinEngine::Transform* t);

    static bool get_fileAccess();
    // Files under the persistent data path; a name that could leave that folder is refused.
    static bool Save(System::String* fileName, ScriptRuntime::ArrayOf<uint8_t>* bytes);
    static ScriptRuntime::ArrayOf<uint8_t>* Load(System::String* fileName);
    // The system clipboard through the engine's text editor.
    static System::String* get_clipboard();
    static void set_clipboard(System::String* value);

    static ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* mSides;
    static inline OrrinEngine::AudioListener* mListener = nullptr;
    static inline bool mLoaded = false;
    static inline float mGlobalVolume = 1.0f;
    static inline float mLastTimestamp = 0.0f;
    static inline OrrinEngine::AudioClip* mLastClip = nullptr;

private:
    static OrrinEngine::Component* AddNamedComponentChild(OrrinEngine::GameObject* parent, bool undo, System::Type* type);
    static UIWidget* AddChildWidget(OrrinEngine::GameObject* go, System::Type* type);
    static System::String* TypeNameWithoutPrefix(System::Type* type);
};

}
