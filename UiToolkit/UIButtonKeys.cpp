/*
 * Converts links that point at another UIButtonKeys into the GameObject links of the base class,
 * then lets the base enable itself.
 */
#include "UiToolkit/UIButtonKeys.h"

#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
// Both links are taken by reference and updated in place. An existing new link wins and the old
// one is left alone; a moved link is cleared, so running Upgrade again is harmless.
void MoveLink(OrrinEngine::GameObject*& link, UIButtonKeys*& legacy)
{
    if (Exists(link) || !Exists(legacy))
        return;
    link = legacy->get_gameObject().Get();
    legacy = nullptr;
}
}

void UIButtonKeys::ButtonKeysOnEnable()
{
    // Must come first so that the base starts with converted links.
    Upgrade();
    BaseOnEnable();
}

void UIButtonKeys::Upgrade()
{
    MoveLink(onClick, selectOnClick);
    MoveLink(onLeft, selectOnLeft);
    MoveLink(onRight, selectOnRight);
    MoveLink(onUp, selectOnUp);
    MoveLink(onDown, selectOnDown);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIButtonKeys, UiToolkit::UIKeyNavigation, "", "UIButtonKeys", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIButtonKeys;
    SCRIPT_FIELD(selectOnClick);
    SCRIPT_FIELD(selectOnUp);
    SCRIPT_FIELD(selectOnDown);
    SCRIPT_FIELD(selectOnLeft);
    SCRIPT_FIELD(selectOnRight);
    SCRIPT_METHOD(Upgrade);
    builder.Override<&Self::ButtonKeysOnEnable>("OnEnable", kMethodFamily);
}
