#include "UiToolkit/DORUMath.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UiToolkit
{

namespace
{
int32_t SpringMilliseconds(float deltaTime)
{
    return OrrinEngine::Mathf::RoundToInt(std::min(deltaTime, 1.0f) * 1000.0f);
}

void WidenBoundsByCorners(const OrrinEngine::Vector3* corners, OrrinEngine::Matrix4x4& toLocal,
                          OrrinEngine::Vector3& vMin, OrrinEngine::Vector3& vMax)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        const OrrinEngine::Vector3 v = toLocal.MultiplyPoint3x4(corners[i]);
        vMax = OrrinEngine::Vector3(std::max(vMax.x, v.x), std::max(vMax.y, v.y), std::max(vMax.z, v.z));
        vMin = OrrinEngine::Vector3(std::min(vMin.x, v.x), std::min(vMin.y, v.y), std::min(vMin.z, v.z));
    }
}
}

bool GetActiveInHierarchy(OrrinEngine::GameObject* go)
{
    return OrrinEngine::Object::op_Implicit(go) && go->get_activeInHierarchy();
}

OrrinEngine::Vector2 DORUMath::GetPivotOffset(Pivot pv)
{
    OrrinEngine::Vector2 v;
    if (pv == Pivot::Top || pv == Pivot::Center || pv == Pivot::Bottom)
        v.x = 0.5f;
    else if (pv == Pivot::TopRight || pv == Pivot::Right || pv == Pivot::BottomRight)
        v.x = 1.0f;
    if (pv == Pivot::TopLeft || pv == Pivot::Top || pv == Pivot::TopRight)
        v.y = 1.0f;
    else if (pv == Pivot::Left || pv == Pivot::Center || pv == Pivot::Right)
        v.y = 0.5f;
    return v;
}

Pivot DORUMath::GetPivot(OrrinEngine::Vector2 offset)
{
    // Rows run top, middle, bottom; columns left, centre, right.
    const int32_t row = offset.y == 1.0f ? 0 : (offset.y == 0.0f ? 2 : 1);
    const int32_t column = offset.x == 0.0f ? 0 : (offset.x == 1.0f ? 2 : 1);
    return Pivot(row * 3 + column);
}

OrrinEngine::Vector2 DORUMath::ConstrainRect(OrrinEngine::Vector2 minRect, OrrinEngine::Vector2 maxRect,
                                             OrrinEngine::Vector2 minArea, OrrinEngine::Vector2 maxArea)
{
    float rectMin[2] = {minRect.x, minRect.y};
    float rectMax[2] = {maxRect.x, maxRect.y};
    float areaMin[2] = {minArea.x, minArea.y};
    float areaMax[2] = {maxArea.x, maxArea.y};
    float offset[2] = {0.0f, 0.0f};
    for (int32_t i = 0; i < 2; ++i)
    {
        const float content = rectMax[i] - rectMin[i];
        const float area = areaMax[i] - areaMin[i];
        if (content > area)
        {
            const float d = content - area;
            areaMin[i] -= d;
            areaMax[i] += d;
        }
        if (rectMin[i] < areaMin[i])
            offset[i] += areaMin[i] - rectMin[i];
        if (rectMax[i] > areaMax[i])
            offset[i] -= rectMax[i] - areaMax[i];
    }
    return OrrinEngine::Vector2(offset[0], offset[1]);
}

float DORUMath::SpringLerp(float strength, float deltaTime)
{
    return SpringLerp(0.0f, 1.0f, strength, deltaTime);
}

float DORUMath::SpringLerp(float from, float to, float strength, float deltaTime)
{
    const int32_t ms = SpringMilliseconds(deltaTime);
    for (int32_t i = 0; i < ms; ++i)
        from = OrrinEngine::Mathf::Lerp(from, to, 0.001f * strength);
    return from;
}

OrrinEngine::Vector3 DORUMath::SpringDampen(OrrinEngine::Vector3& velocity, float strength, float deltaTime)
{
    const float d = 1.0f - 0.001f * strength;
    const float total = std::pow(d, float(SpringMilliseconds(deltaTime)));
    const OrrinEngine::Vector3 covered = velocity * ((total - 1.0f) / std::log(d));
    velocity = velocity * total;
    return covered * 0.06f;
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans)
{
    return CalculateRelativeWidgetBounds(trans, trans, false, true);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* trans, bool considerInactive)
{
    return CalculateRelativeWidgetBounds(trans, trans, considerInactive, true);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                            OrrinEngine::Transform* content)
{
    return CalculateRelativeWidgetBounds(relativeTo, content, false, true);
}

OrrinEngine::Bounds DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* relativeTo,
                                                            OrrinEngine::Transform* content, bool considerInactive,
                                                            bool considerParents)
{
    if (!OrrinEngine::Object::op_Implicit(content) || !OrrinEngine::Object::op_Implicit(relativeTo))
        return OrrinEngine::Bounds(OrrinEngine::Vector3(), OrrinEngine::Vector3());
    bool isSet = false;
    OrrinEngine::Matrix4x4 toLocal = ScriptRuntime::Ref<OrrinEngine::Transform>(relativeTo)->get_worldToLocalMatrix();
    const float big = std::numeric_limits<float>::max();
    OrrinEngine::Vector3 vMin(big, big, big);
    OrrinEngine::Vector3 vMax(-big, -big, -big);
    CalculateRelativeWidgetBounds(content, considerInactive, true, toLocal, vMin, vMax, isSet, considerParents);
    if (!isSet)
        return OrrinEngine::Bounds(OrrinEngine::Vector3(), OrrinEngine::Vector3());
    OrrinEngine::Bounds b(vMin, OrrinEngine::Vector3());
    b.Encapsulate(vMax);
    return b;
}

void DORUMath::CalculateRelativeWidgetBounds(OrrinEngine::Transform* content, bool considerInactive, bool isRoot,
                                             OrrinEngine::Matrix4x4& toLocal, OrrinEngine::Vector3& vMin,
                                             OrrinEngine::Vector3& vMax, bool& isSet, bool considerParents)
{
    if (!OrrinEngine::Object::op_Implicit(content))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(content);
    if (!considerInactive && !GetActiveInHierarchy(trans->get_gameObject().Get()))
        return;
    ScriptRuntime::Ref<UIPanel> panel = isRoot ? nullptr : trans->GetComponent<UIPanel>();
    if (OrrinEngine::Object::op_Implicit(panel.Get()))
    {
        if (!panel->get_enabled())
            return;
        if (panel->get_clipping() != Clipping::None)
        {
            OrrinEngine::Vector3 corners[4];
            panel->GetWorldCorners(corners);
            WidenBoundsByCorners(corners, toLocal, vMin, vMax);
            isSet = true;
            return;
        }
    }
    ScriptRuntime::Ref<UIWidget> w = trans->GetComponent<UIWidget>();
    if (OrrinEngine::Object::op_Implicit(w.Get()) && w->get_enabled())
    {
        OrrinEngine::Vector3 corners[4];
        w->GetWorldCorners(corners);
        WidenBoundsByCorners(corners, toLocal, vMin, vMax);
        isSet = true;
        if (!considerParents)
            return;
    }
    for (int32_t i = 0; i < trans->get_childCount(); ++i)
        CalculateRelativeWidgetBounds(trans->GetChild(i), considerInactive, false, toLocal, vMin, vMax, isSet, true);
}

}
