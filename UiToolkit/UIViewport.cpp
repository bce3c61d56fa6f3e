/*
 * Each frame, after the updates, projects two markers through the source camera and gives this
 * object's camera the matching part of the screen, with its orthographic size scaled by the same
 * height.
 */
#include "UiToolkit/UIViewport.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UIViewport::Start()
{
    // A source camera that is already set is kept; the main camera is only the fallback.
    mCam = get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
    if (!Exists(sourceCamera))
        sourceCamera = OrrinEngine::Camera::get_main();
}

void UIViewport::LateUpdate()
{
    if (!Exists(topLeft) || !Exists(bottomRight) || !Exists(sourceCamera) || !Exists(mCam))
        return;
    const OrrinEngine::Vector3 tl = sourceCamera->WorldToScreenPoint(topLeft->get_position());
    const OrrinEngine::Vector3 br = sourceCamera->WorldToScreenPoint(bottomRight->get_position());
    const float sw = float(OrrinEngine::Screen::get_width());
    const float sh = float(OrrinEngine::Screen::get_height());
    // Screen y grows upwards, so the origin is the left of tl and the bottom of br. On a 1000 by
    // 500 screen, (100, 400) and (600, 150) give x 0.1, y 0.3, width 0.5 and height 0.5.
    const OrrinEngine::Rect r(tl.x / sw, br.y / sh, (br.x - tl.x) / sw, (tl.y - br.y) / sh);
    const float size = fullSize * r.get_height();
    if (r != mCam->get_rect())
        mCam->set_rect(r);
    if (mCam->get_orthographicSize() != size)
        mCam->set_orthographicSize(size);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIViewport, OrrinEngine::ScriptBehaviour, "", "UIViewport", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(sourceCamera);
    SCRIPT_FIELD(topLeft);
    SCRIPT_FIELD(bottomRight);
    SCRIPT_FIELD(fullSize);
    SCRIPT_FIELD(mCam, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
}
