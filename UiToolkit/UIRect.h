#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// The base of widgets and panels: caches its object and transform and drives the widget hooks from the engine's
// Start, OnEnable and Update. Anchoring is not part of it yet, so a rectangle is never anchored.

namespace UiToolkit
{

class UIRect : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIRect)
public:
    UIRect() {}

    OrrinEngine::GameObject* get_cachedGameObject();
    OrrinEngine::Transform* get_cachedTransform();
    bool get_isAnchored() { return false; }

    void Start();
    void OnEnable();
    void Update();

    // Virtual hooks of the subclasses.
    void OnInit();
    void OnStart();
    void OnUpdate();
    void BaseOnInit() { mChanged = true; }
    void BaseOnStart() {}
    void BaseOnUpdate() {}

    ScriptRuntime::Ref<OrrinEngine::GameObject> mGo;
    ScriptRuntime::Ref<OrrinEngine::Transform> mTrans;
    bool mChanged = true;
    bool mStarted = false;
    float finalAlpha = 1.0f;
};

}
