#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}
namespace System
{
class Type;
}
namespace UiToolkit
{
class UIWidget;
}

// What the screens do to toolkit objects as a whole: tween groups, widget depths under a parent, layers.

namespace Game
{

class UIUtil : public System::Object
{
    SCRIPT_CLASS(UIUtil)
public:
    // Inactive objects are not searched.
    static void DisableAllTweens(OrrinEngine::GameObject* obj);
    // Plays the group's tweens from their beginning and stops, on each one's own object, the tweens of its exact
    // type that belong to other groups.
    static void PlayTweenGroup(OrrinEngine::GameObject* obj, int32_t group);
    // The direct widget children get consecutive depths from the parent widget's depth + offset + 1; each
    // widget's subtree is numbered from that widget's depth + 1.
    static void SetDepthFromParent(UiToolkit::UIWidget* lastWidgetParent, OrrinEngine::Transform* immediateParent,
                                   int32_t depthOffset);
    static void SetLayerRecursive(OrrinEngine::GameObject* gameObject, int32_t layer);

private:
    static void DisableAllTweensNotInGroupOfType(OrrinEngine::GameObject* obj, System::Type* t, int32_t group);
};

}
