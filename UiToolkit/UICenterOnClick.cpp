/*
 * Centres the clicked item in its view, through a UICenterOnChild above it if there is one, else
 * by springing the clipped panel itself.
 */
#include "UiToolkit/UICenterOnClick.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UICenterOnClick::OnClick()
{
    UICenterOnChild* center = DORUTools::FindInParents<UICenterOnChild>(get_gameObject().Get());
    UIPanel* panel = DORUTools::FindInParents<UIPanel>(get_gameObject().Get());
    if (Exists(center))
    {
        // A disabled UICenterOnChild still ends the click here, without falling back to the panel.
        if (center->get_enabled())
            center->CenterOn(get_transform().Get());
        return;
    }
    if (!Exists(panel) || panel->get_clipping() == Clipping::None)
        return;
    ScriptRuntime::Ref<UIScrollView> sv = panel->get_gameObject()->GetComponent<UIScrollView>();
    ScriptRuntime::Ref<OrrinEngine::Transform> pt = panel->get_cachedTransform();
    // The panel's goal is the item's position in panel space, negated: an item at (150, -40) needs
    // the panel at (-150, 40). An axis that cannot scroll takes the panel's present coordinate
    // instead.
    OrrinEngine::Vector3 offset = -pt->InverseTransformPoint(get_transform()->get_position());
    if (!sv->get_canMoveHorizontally())
        offset.x = pt->get_localPosition().x;
    if (!sv->get_canMoveVertically())
        offset.y = pt->get_localPosition().y;
    SpringPanel::Begin(panel->get_cachedGameObject(), offset, 6.0f);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UICenterOnClick, OrrinEngine::ScriptBehaviour, "", "UICenterOnClick",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(OnClick, kMethodPrivate);
}
