/*
 * Turns the horizontal place of each child into a number and feeds it to two curves, one for scale
 * and one for alpha and depth. Start measures the scroll view, Init caches the tiles' textures and
 * LateUpdate applies the curves. LateUpdate does nothing until Start has found the view's corners,
 * while scaling works even before Init. The cache is matched to the children by index, so it holds
 * only as long as their order does.
 */
#include "Game/Screens/GridMagnify.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UITexture.h"

namespace Game
{

using ScriptRuntime::Ref;

void GridMagnify::Start()
{
    m_Transform = get_transform().Get();
    mScrollView = UiToolkit::DORUTools::FindInParents<UiToolkit::UIScrollView>(get_gameObject().Get());
    // Without a scroll view above the grid m_Corners stays null, and LateUpdate then leaves the
    // tiles as they are.
    if (!ObjectAlive(mScrollView) || !ObjectAlive(mScrollView->get_panel()))
        return;
    // Taken once: the view does not move on screen while its content scrolls.
    auto* corners = mScrollView->get_panel()->get_worldCorners();
    m_Corners = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(corners->get_Length());
    for (int32_t i = 0; i < corners->get_Length(); ++i)
        (*m_Corners)[i] = (*corners)[i];
    // m_Width ends up holding the reciprocal, so LateUpdate can multiply: corners at x = -2 and x
    // = 2 give a width of 4 and store 0.25. A width of zero stores 0, which puts all tiles at t =
    // 0 instead of dividing by zero.
    const float width = (*m_Corners)[2].x - (*m_Corners)[0].x;
    m_Width = width != 0.0f ? 1.0f / width : 0.0f;
}

// Entry i belongs to child i. LateUpdate tests each entry before use, so a child without a texture
// is only scaled.
void GridMagnify::Init()
{
    Ref<OrrinEngine::Transform> grid = get_transform();
    const int32_t count = grid->get_childCount();
    m_SpriteList = ScriptRuntime::ArrayOf<UiToolkit::UITexture*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*m_SpriteList)[i] = grid->GetChild(i)->GetComponent<UiToolkit::UITexture>().Get();
}

void GridMagnify::LateUpdate()
{
    if (!m_Corners || m_Corners->get_Length() < 3 || !ObjectAlive(m_Transform))
        return;
    Ref<OrrinEngine::Transform> grid = m_Transform;
    const float left = (*m_Corners)[0].x;
    for (int32_t i = 0; i < grid->get_childCount(); ++i)
    {
        Ref<OrrinEngine::Transform> child = grid->GetChild(i);
        // With left at -2 and m_Width at 0.25, a tile at x = 1 gets 0.25 * 3 = 0.75. The value is
        // not clamped: tiles beyond the edges fall below 0 or above 1, and the curves decide what
        // that means.
        const float t = m_Width * (child->get_position().x - left);
        if (m_Curve)
        {
            const float s = m_Curve->Evaluate(t);
            child->set_localScale(OrrinEngine::Vector3(s, s, s));
        }
        // Tiles added since the last Init have no entry yet and keep their alpha and depth.
        if (!m_SpriteList || i >= m_SpriteList->get_Length() || !ObjectAlive((*m_SpriteList)[i]) || !m_AlphaCurve)
            continue;
        const float a = m_AlphaCurve->Evaluate(t);
        UiToolkit::UITexture* tile = (*m_SpriteList)[i];
        tile->set_alpha(a);
        // The cast drops the fraction, so an alpha of 0.79 gives depth 7 and 1.0 gives 10. Tiles
        // whose alphas differ by less than a tenth can share a depth.
        tile->set_depth(int32_t(a * 10.0f));
    }
}

}

SCRIPT_DEFINE_CLASS(Game::GridMagnify, OrrinEngine::ScriptBehaviour, "", "GridMagnify", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Curve);
    SCRIPT_FIELD(m_AlphaCurve);
    SCRIPT_FIELD(mScrollView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Corners, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Width, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SpriteList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(LateUpdate);
}
