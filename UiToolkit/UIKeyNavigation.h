#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Services/Input.h"
#include "UiToolkit/BetterList.h"

namespace OrrinEngine
{
class GameObject;
}

// A stop of key navigation: when selected, an arrow or tab key moves the selection to the explicit link of
// that direction or to the nearest enabled stop within 45 degrees of it, sideways distance weighing more.

namespace UiToolkit
{

#define GRUM_ENUM_KeyNavigationConstraint(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Vertical, 1) \
    ENTRY(Horizontal, 2) \
    ENTRY(Explicit, 3)
enum class KeyNavigationConstraint : int32_t
{
    GRUM_ENUM_KeyNavigationConstraint(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(KeyNavigationConstraint);

class UIKeyNavigation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIKeyNavigation)
public:
    using Constraint = KeyNavigationConstraint;
    using GameObject = OrrinEngine::GameObject;
    UIKeyNavigation() {}

    static BetterList<UIKeyNavigation*>* GetList();
    GameObject* GetLeft();
    GameObject* GetRight();
    GameObject* GetUp();
    GameObject* GetDown();
    // The nearest stop along a local direction.
    GameObject* Get(OrrinEngine::Vector3 myDir, bool horizontal);
    // Screen point of the object's widget centre (world point without a UI camera).
    static OrrinEngine::Vector3 GetCenter(GameObject* go);

    // Virtual operations.
    void OnEnable();
    void OnDisable();
    void OnKey(OrrinEngine::KeyCode key);
    void OnClick();
    void BaseOnEnable();
    void BaseOnDisable();
    void BaseOnKey(OrrinEngine::KeyCode key);
    void BaseOnClick();

    static inline BetterList<UIKeyNavigation*>* list = nullptr;
    Constraint constraint = Constraint::None;
    GameObject* onUp = nullptr;
    GameObject* onDown = nullptr;
    GameObject* onLeft = nullptr;
    GameObject* onRight = nullptr;
    GameObject* onClick = nullptr;
    bool startsSelected = false;

private:
    GameObject* Linked(GameObject* link, Constraint a, OrrinEngine::Vector3 dir, bool horizontal);
};

}
