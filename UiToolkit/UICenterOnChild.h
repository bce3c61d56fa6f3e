#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"
#include "UiToolkit/SpringPanel.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// Makes a scroll view settle with one of this object's children centred: after a release, a bar drag and while
// momentum glides it springs the panel to the child nearest the centre, or with a page threshold to the next.

namespace UiToolkit
{

class UIScrollView;

class UICenterOnChild : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UICenterOnChild)
public:
    class OnCenterCallback : public ScriptRuntime::DelegateOf<void(OrrinEngine::GameObject*)>
    {
        SCRIPT_CLASS(OnCenterCallback)
    };

    UICenterOnChild() {}

    OrrinEngine::GameObject* get_centeredObject() { return mCenteredObject; }
    // Finds the child to centre, the momentum's remaining glide counted, and starts the spring.
    void Recenter();
    void CenterOn(OrrinEngine::Transform* target);
    void OnDragFinished();

    void Start() { Recenter(); }
    void OnEnable();
    void OnDisable();
    void OnValidate();

    float springStrength = 8.0f;
    float nextPageThreshold = 0.0f;
    SpringPanel::OnFinished* onFinished = nullptr;
    OnCenterCallback* onCenter = nullptr;
    UIScrollView* mScrollView = nullptr;
    OrrinEngine::GameObject* mCenteredObject = nullptr;

private:
    void CenterOn(OrrinEngine::Transform* target, OrrinEngine::Vector3 panelCenter);
    // The nearest child, or its neighbour in the sorted grid for a flick longer than the threshold.
    OrrinEngine::Transform* PageFrom(OrrinEngine::Transform* closest, int32_t index, int32_t activeIndex);
};

}
