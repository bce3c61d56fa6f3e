#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/UIWidget.h"

// Resizes a widget by dragging one of its corners or edges, within size limits. Each drag step starts again
// from the size at drag start.

namespace UiToolkit
{

class UIDragResize : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragResize)
public:
    UIDragResize() {}

    void OnDragStart();
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnDragEnd() { mDragging = false; }

    UIWidget* target = nullptr;
    Pivot pivot = Pivot::BottomRight;
    int32_t minWidth = 100;
    int32_t minHeight = 100;
    int32_t maxWidth = 100000;
    int32_t maxHeight = 100000;
    OrrinEngine::Plane mPlane;
    OrrinEngine::Vector3 mRayPos;
    OrrinEngine::Vector3 mLocalPos;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mDragging = false;
};

}
