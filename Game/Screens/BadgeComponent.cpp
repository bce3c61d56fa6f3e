/*
 * Places a copy of the manager's badge object on a corner of a widget, binds its label to this
 * component's count and keeps track of whether it is shown. A badge path attaches it, switches it
 * on and off and removes it. A click on a shown badge calls the OnClear handler, which the path
 * sets on its last button only, so taps on earlier buttons leave the path alone.
 */
#include "Game/Screens/BadgeComponent.h"

#include "Game/GameImage.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/UIUtil.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/UIWidget.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

void BadgeComponent::AttachBadge(UiToolkit::UIWidget* parent, EBadgeType type, int32_t count, bool shown)
{
    (void)type; // One kind of badge so far.
    // Nothing is changed when the attach is refused, not even the count or the shown state of a
    // badge that is already there.
    if (ObjectAlive(m_badgeInstance) || m_badgeLocation == EBadgeLocation::None || !ObjectAlive(parent))
        return;
    BadgeManager* manager = BadgeManager::get_Instance();
    if (!ObjectAlive(manager) || !ObjectAlive(manager->basicBadge))
        return;
    m_isActive = shown;
    Ref<OrrinEngine::GameObject> badge =
        ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(manager->basicBadge));
    m_badgeInstance = badge.Get();
    Ref<OrrinEngine::Transform> parentTransform = parent->get_cachedTransform();
    Generic::ObjectAttach(badge->get_transform().Get(), parentTransform.Get());
    Ref<UiToolkit::UIWidget> widget = badge->GetComponent<UiToolkit::UIWidget>();
    // Half the width serves for both axes, so the badge is laid out as a square whatever its
    // height.
    const int32_t half = widget.Get() ? widget->get_width() >> 1 : 0;
    UIUtil::SetDepthFromParent(parent, parentTransform.Get(), 10);
    if (widget.Get())
    {
        const bool right = m_badgeLocation == EBadgeLocation::TopRight || m_badgeLocation == EBadgeLocation::BottomRight;
        const bool top = m_badgeLocation == EBadgeLocation::TopLeft || m_badgeLocation == EBadgeLocation::TopRight;
        const float horizontal = right ? 1.0f : 0.0f;
        const float vertical = top ? 1.0f : 0.0f;
        // The offsets move the badge's centre from the chosen corner, x to the right and y
        // downwards. At the top right with width 40 and both offsets 5, left and right are -15 and
        // 25 from the parent's right edge, top and bottom 15 and -25 from its top edge.
        widget->leftAnchor->Set(parentTransform.Get(), horizontal, float(xOffset - half));
        widget->rightAnchor->Set(parentTransform.Get(), horizontal, float(xOffset + half));
        widget->topAnchor->Set(parentTransform.Get(), vertical, float(half - yOffset));
        widget->bottomAnchor->Set(parentTransform.Get(), vertical, float(-(yOffset + half)));
        widget->UpdateAnchors();
    }
    auto* bindings = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        badge->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::PropertyBinding>(), true));
    if (bindings && bindings->get_Length() > 0)
    {
        auto* binding = reinterpret_cast<UiToolkit::PropertyBinding*>((*bindings)[0]);
        // The first binding in the badge reads the count from this component by field name, so
        // later changes to m_badgeCount need no call here. Renaming the field means changing this
        // string too.
        binding->source = ScriptRuntime::New<UiToolkit::PropertyReference>(this, Literal<"m_badgeCount">());
    }
    m_badgeCount = count;
    badge->SetActive(shown);
}

void BadgeComponent::RemoveBadge()
{
    if (!ObjectAlive(m_badgeInstance) || !m_isActive)
        return;
    Ref<OrrinEngine::GameObject> badge = m_badgeInstance;
    // Detached before it is destroyed, so the button's hierarchy is rid of it at once.
    badge->get_transform()->set_parent(nullptr);
    OrrinEngine::Object::Destroy(badge.Get());
    m_badgeInstance = nullptr;
}

void BadgeComponent::MakeActive(bool active)
{
    if (ObjectAlive(m_badgeInstance))
        m_badgeInstance->SetActive(active);
    // Recorded even without a badge, because OnClick goes by this flag alone.
    m_isActive = active;
}

void BadgeComponent::OnClick()
{
    if (!OnClear || !m_isActive)
        return;
    // The local reference keeps the handler alive during the call, which can remove this badge and
    // its path.
    Ref<ClearHandler> handler = OnClear;
    handler->Invoke(this);
    // The handler fires once; a further tap does nothing until a path sets it again when the panel
    // is next enabled.
    OnClear = nullptr;
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, EBadgeType, "", "EBadgeType", Game::GetScriptImage, GRUM_ENUM_EBadgeType)
SCRIPT_DEFINE_ENUM_TABLE(Game, EBadgeLocation, "", "EBadgeLocation", Game::GetScriptImage, GRUM_ENUM_EBadgeLocation)

SCRIPT_DEFINE_CLASS_FLAGS(Game::BadgeComponent::ClearHandler, System::MulticastDelegate, "", "BadgeComponent/ClearHandler",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(Game::BadgeComponent*)>::DefineInvoke<Game::BadgeComponent::ClearHandler>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::BadgeComponent, OrrinEngine::ScriptBehaviour, "", "BadgeComponent", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_badgeCount, kFieldPublic);
    SCRIPT_FIELD(m_badgeLocation, kFieldPublic);
    SCRIPT_FIELD(xOffset, kFieldPublic);
    SCRIPT_FIELD(yOffset, kFieldPublic);
    // Set at run time by the badge path, so it is not saved with the scene.
    SCRIPT_FIELD(OnClear, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_badgeInstance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_isActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(AttachBadge);
    SCRIPT_METHOD(RemoveBadge);
    SCRIPT_METHOD(MakeActive);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(get_IsActive);
    SCRIPT_METHOD(set_IsActive);
}
