#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/UIDragObject.h"

namespace OrrinEngine
{
class Camera;
class Transform;
}

// Pans the UI camera it sits on against the finger over a large area of widgets, with momentum, keeping the view
// inside the widgets under `rootForBounds` and springing back when pulled past them.

namespace UiToolkit
{

class UIRoot;

class UIDraggableCamera : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDraggableCamera)
public:
    UIDraggableCamera() {}

    OrrinEngine::Vector2 get_currentMomentum() { return mMomentum; }
    void set_currentMomentum(OrrinEngine::Vector2 value) { mMomentum = value; }
    void Press(bool isPressed);
    // The delta is in screen pixels.
    void Drag(OrrinEngine::Vector2 delta);
    void Scroll(float delta);
    // The offset that brings the widget area back over the camera's view.
    OrrinEngine::Vector3 CalculateConstrainOffset();
    bool ConstrainToBounds(bool immediate);
    void Start();
    void Update();

    OrrinEngine::Transform* rootForBounds = nullptr;
    OrrinEngine::Vector2 scale = OrrinEngine::Vector2(1.0f, 1.0f);
    float scrollWheelFactor = 0.0f;
    UIDragObject::DragEffect dragEffect = UIDragObject::DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35.0f;
    OrrinEngine::Camera* mCam = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    bool mPressed = false;
    OrrinEngine::Vector2 mMomentum;
    OrrinEngine::Bounds mBounds;
    float mScroll = 0.0f;
    UIRoot* mRoot = nullptr;
    bool mDragStarted = false;

private:
    void DisableSpring();
};

}
