#pragma once

#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/UIWidget.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// The toolkit's stateless maths: pivots, keeping one rectangle inside another and the bounds of the widgets
// below a transform.

namespace UiToolkit
{

class DORUMath
{
public:
    // The pivot's point as a fraction of the rectangle from its lower-left corner.
    static OrrinEngine::Vector2 GetPivotOffset(Pivot pv);
    // The pivot at exactly that fraction; anything between the edges counts as the middle.
    static Pivot GetPivot(OrrinEngine::Vector2 offset);
    // The offset that moves the content rectangle into the area; content larger than the area only may not
    // leave it further than the difference.
    static OrrinEngine::Vector2 ConstrainRect(OrrinEngine::Vector2 minRect, OrrinEngine::Vector2 maxRect,
                                              OrrinEngine::Vector2 minArea, OrrinEngine::Vector2 maxArea);

    // Frame-rate independent springs: the time goes in whole milliseconds, at most a second of them, and each
    // millisecond covers 0.001 x strength of the remaining way.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    // Decays the velocity in place and returns the distance it covered meanwhile.
    static OrrinEngine::Vector3 SpringDampen(OrrinEngine::Vector3& velocity, float strength, float deltaTime);

    // Bounds of the widgets on the transform and below it, in its own space; zero without any.
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans);
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans, bool considerInactive);
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                             OrrinEngine::Transform* content);
    // A clipped panel below the content stands for everything under it; a disabled one hides it.
    static OrrinEngine::Bounds CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                             OrrinEngine::Transform* content, bool considerInactive,
                                                             bool considerParents);
    static void CalculateRelativeWidgetBounds(OrrinEngine::Transform* content, bool considerInactive, bool isRoot,
                                              OrrinEngine::Matrix4x4& toLocal, OrrinEngine::Vector3& vMin,
                                              OrrinEngine::Vector3& vMax, bool& isSet, bool considerParents);
};

// The object exists and is active in the hierarchy.
bool GetActiveInHierarchy(OrrinEngine::GameObject* go);

}
