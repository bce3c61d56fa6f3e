#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class Animation;
class Camera;
class GameObject;
class Transform;
}

// Pins its object to a side, corner or the centre of a widget, a panel's region or the screen, or the camera's
// pixel rectangle, with a relative and a pixel offset. It places once and again on every screen size change.

namespace UiToolkit
{

class UIRoot;
class UIWidget;

#define GRUM_ENUM_AnchorSide(ENTRY) \
    ENTRY(BottomLeft, 0) \
    ENTRY(Left, 1) \
    ENTRY(TopLeft, 2) \
    ENTRY(Top, 3) \
    ENTRY(TopRight, 4) \
    ENTRY(Right, 5) \
    ENTRY(BottomRight, 6) \
    ENTRY(Bottom, 7) \
    ENTRY(Center, 8)
enum class AnchorSide : int32_t
{
    GRUM_ENUM_AnchorSide(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AnchorSide);

class UIAnchor : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIAnchor)
public:
    using Side = AnchorSide;
    UIAnchor() {}

    void Awake();
    void OnDestroy();
    void Start();
    void Update();
    void ScreenSizeChanged();

    OrrinEngine::Camera* uiCamera = nullptr;
    OrrinEngine::GameObject* container = nullptr;
    Side side = Side::Center;
    bool runOnlyOnce = true;
    OrrinEngine::Vector2 relativeOffset;
    OrrinEngine::Vector2 pixelOffset;
    UIWidget* widgetContainer = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    OrrinEngine::Animation* mAnim = nullptr;
    OrrinEngine::Rect mRect;
    UIRoot* mRoot = nullptr;
    bool mStarted = false;
};

// Keeps an orthographic camera's size at half its pixel height times the world scale: one unit, one pixel.
class UIOrthoCamera : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIOrthoCamera)
public:
    UIOrthoCamera() {}
    void Start();
    void Update();

    OrrinEngine::Camera* mCam = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
};

}
