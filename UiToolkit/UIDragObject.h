/*
 * Declares the drag component, its effect choices and its state. The plain-named fields are
 * settings, while the m-prefixed ones carry a drag from OnPress through OnDrag to LateUpdate.
 */
#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class Transform;
}

// Lets the player drag an object (a window, a map) with momentum, optionally kept inside a panel's clip region.

namespace UiToolkit
{

class UIPanel;
class UIRect;

// One list feeds both the enum and its script table, so an entry added here reaches both.
#define GRUM_ENUM_DragObjectEffect(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Momentum, 1) \
    ENTRY(MomentumAndSpring, 2)
enum class DragObjectEffect : int32_t
{
    GRUM_ENUM_DragObjectEffect(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DragObjectEffect);

class UIDragObject : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragObject)
public:
    using DragEffect = DragObjectEffect;
    UIDragObject() {}

    // Another name for scale, the per-axis drag factor.
    OrrinEngine::Vector3 get_dragMovement() { return scale; }
    void set_dragMovement(OrrinEngine::Vector3 value) { scale = value; }

    void OnEnable();
    // Makes the next drag event set a fresh start point.
    void OnDisable() { mStarted = false; }
    void OnPress(bool pressed);
    // The first move of a drag only sets the start point.
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnScroll(float delta);
    void LateUpdate();

    OrrinEngine::Transform* target = nullptr;
    UIPanel* panelRegion = nullptr;
    OrrinEngine::Vector3 scrollMomentum;
    bool restrictWithinPanel = false;
    UIRect* contentRect = nullptr;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    float momentumAmount = 35.0f;
    OrrinEngine::Vector3 scale = OrrinEngine::Vector3(1.0f, 1.0f, 0.0f);
    float scrollWheelFactor = 0.0f;
    OrrinEngine::Plane mPlane;
    // Unadjusted world position that Move adds to when there is a panel.
    OrrinEngine::Vector3 mTargetPos;
    OrrinEngine::Vector3 mLastPos;
    OrrinEngine::Vector3 mMomentum;
    // Wheel input not yet turned into momentum.
    OrrinEngine::Vector3 mScroll;
    // Content bounds in the panel's local space.
    OrrinEngine::Bounds mBounds;
    // The touch that owns the drag; events from others are ignored.
    int32_t mTouchID = 0;
    bool mStarted = false;
    bool mPressed = false;

private:
    void FindPanel();
    void UpdateBounds();
    void CancelMovement();
    void CancelSpring();
    void Move(OrrinEngine::Vector3 worldDelta);
    bool Constrain(bool immediate);
};

}
