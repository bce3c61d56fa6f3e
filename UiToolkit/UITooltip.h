#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Camera;
class GameObject;
class Transform;
}

// The one tooltip window: a label and an optional background beside the pointer, faded in while the object
// that was hovered when it was shown stays hovered, and out as soon as the hover moves on.

namespace UiToolkit
{

class UILabel;
class UISprite;
class UIWidget;

class UITooltip : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UITooltip)
public:
    UITooltip() {}

    // Registered, and showing (not the fade: the target of it).
    static bool get_isVisible();
    static void ShowText(System::String* text);
    static void Show(System::String* text) { ShowText(text); }
    static void Hide();

    void Awake() { mInstance = this; }
    // Only its own registration: a later tooltip's stays.
    void OnDestroy();

    // Virtual.
    void Start();
    void Update();
    void SetAlpha(float val);
    void SetText(System::String* tooltipText);
    void BaseStart();
    void BaseUpdate();
    void BaseSetAlpha(float val);
    void BaseSetText(System::String* tooltipText);

    static inline UITooltip* mInstance = nullptr;

    OrrinEngine::Camera* uiCamera = nullptr;
    UILabel* text = nullptr;
    UISprite* background = nullptr;
    float appearSpeed = 10.0f;
    bool scalingTransitions = true;
    OrrinEngine::GameObject* mHover = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    float mTarget = 0.0f;
    float mCurrent = 0.0f;
    OrrinEngine::Vector3 mPos;
    OrrinEngine::Vector3 mSize;
    ScriptRuntime::ArrayOf<UIWidget*>* mWidgets = nullptr;
};

}
