#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class Transform;
}
namespace UiToolkit
{
class UIScrollView;
class UITexture;
}

// On a grid of tiles inside a scroll view: every frame each tile is scaled, faded and layered by where it
// stands across the view (0 at the left edge, 1 at the right), through two curves of the scene.

namespace Game
{

class GridMagnify : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(GridMagnify)
public:
    GridMagnify() {}

    void Start();
    // Again after the grid's tiles were rebuilt.
    void Init();
    void LateUpdate();

    OrrinEngine::AnimationCurve* m_Curve = nullptr;
    OrrinEngine::AnimationCurve* m_AlphaCurve = nullptr;
    UiToolkit::UIScrollView* mScrollView = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* m_Corners = nullptr;
    OrrinEngine::Transform* m_Transform = nullptr;
    float m_Width = 0.0f;
    ScriptRuntime::ArrayOf<UiToolkit::UITexture*>* m_SpriteList = nullptr;
};

}
