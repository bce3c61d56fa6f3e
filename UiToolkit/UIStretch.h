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

// Sizes its object's sprite, widget, panel region or scale after a reference rectangle: a container widget, a
// container panel, the bounds of a container's widgets or the camera's pixel rectangle. It stretches once and
// again on every screen size change, or every frame without `runOnlyOnce`.

namespace UiToolkit
{

class UIPanel;
class UIRoot;
class UISprite;
class UIWidget;

#define GRUM_ENUM_StretchStyle(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Horizontal, 1) \
    ENTRY(Vertical, 2) \
    ENTRY(Both, 3) \
    ENTRY(BasedOnHeight, 4) \
    ENTRY(FillKeepingRatio, 5) \
    ENTRY(FitInternalKeepingRatio, 6)
enum class StretchStyle : int32_t
{
    GRUM_ENUM_StretchStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(StretchStyle);

class UIStretch : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIStretch)
public:
    using Style = StretchStyle;
    UIStretch() {}

    void Awake();
    void OnDestroy();
    void Start();
    void Update();
    void ScreenSizeChanged();

    OrrinEngine::Camera* uiCamera = nullptr;
    OrrinEngine::GameObject* container = nullptr;
    Style style = Style::None;
    bool runOnlyOnce = true;
    OrrinEngine::Vector2 relativeSize = OrrinEngine::Vector2(1.0f, 1.0f);
    OrrinEngine::Vector2 initialSize = OrrinEngine::Vector2(1.0f, 1.0f);
    OrrinEngine::Vector2 borderPadding;
    UIWidget* widgetContainer = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    UIWidget* mWidget = nullptr;
    UISprite* mSprite = nullptr;
    UIPanel* mPanel = nullptr;
    UIRoot* mRoot = nullptr;
    OrrinEngine::Animation* mAnim = nullptr;
    OrrinEngine::Rect mRect;
    bool mStarted = false;

private:
    // The reference rectangle into mRect, and the camera's pixel adjustment; false without any reference.
    bool ReferenceRect(float& adjustment);
};

}
