/*
 * Ties a list of named front-end buttons to the state of the backend link. Update polls until the
 * primary link exists, hooks both of its connection events and then turns itself off. From then on
 * the events drive everything: each one passes through the live bridge to EnableAllButtons, which
 * looks the buttons up by name and switches their colliders.
 */
#include "Game/Screens/UIConnectivityBridge.h"

#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/UIButton.h"

#include <string>

namespace Network
{

using ScriptRuntime::Literal;

void UIConnectivityBridge::Update()
{
    KelnetterLink* primary = ConnectivityMonitor::Primary;
    // The link may not exist yet in the first frames. Returning here leaves the component enabled,
    // so the next frame tries again.
    if (!primary)
        return;
    // The handlers find the bridge through its slot, so a destroyed bridge is never called.
    primary->add_OnConnectionUp(
        [](KelnetClient::BasicKelnetter* kelnetter)
        {
            if (UIConnectivityBridge* bridge = get_Instance())
                bridge->OnConnectionUp(kelnetter);
        });
    primary->add_OnConnectionDown(
        [](KelnetClient::BasicKelnetter* kelnetter)
        {
            if (UIConnectivityBridge* bridge = get_Instance())
                bridge->OnConnectionDown(kelnetter);
        });
    // Ends the polling. Without this, every later frame would add both handlers again, and one
    // event would switch the buttons many times over.
    set_enabled(false);
}

void UIConnectivityBridge::EnableAllButtons(bool enable)
{
    Game::UI* ui = Game::UI::get_Instance();
    // The array is tested in the loop condition, so a bridge with no list does nothing.
    for (int32_t i = 0; OnlineOnlyButtons && i < OnlineOnlyButtons->get_Length(); ++i)
    {
        System::String* name = (*OnlineOnlyButtons)[i];
        // With no live UI every name counts as missing and is logged, but the loop still goes
        // through the whole list.
        UiToolkit::UIButton* button = ui ? ui->GetButton(name) : nullptr;
        if (!button)
        {
            OrrinEngine::Debug::LogError(System::String::New(
                std::string("[Connectivity] Error while attempting to ") + (enable ? "enable" : "disable") +
                " button. No such Managed button '" + ScriptRuntime::ToUtf8(name) + "'."));
            continue;
        }
        EnableButton(button, enable);
    }
}

void UIConnectivityBridge::EnableButton(UiToolkit::UIButton* button, bool enable)
{
    OrrinEngine::GameObject* object = button->get_gameObject().Get();
    ScriptRuntime::Ref<OrrinEngine::BoxCollider2D> collider = object->GetComponent<OrrinEngine::BoxCollider2D>();
    // The front end's own buttons are hit through box colliders in space: a switched flat one alone would leave
    // them taking taps.
    ScriptRuntime::Ref<OrrinEngine::BoxCollider> box = object->GetComponent<OrrinEngine::BoxCollider>();
    // This asks for activity in the hierarchy, so a button under a hidden parent counts as
    // inactive: its colliders change, but its own active flag is left as it was.
    const bool active = object->get_activeInHierarchy();
    if (active)
        object->SetActive(false);
    if (collider.Get())
        collider->set_enabled(enable);
    if (box.Get())
        box->set_enabled(enable);
    if (active)
        object->SetActive(true);
}

} // namespace Network

SCRIPT_DEFINE_CLASS(Network::UIConnectivityBridge, Game::SingletonBehaviourBase, "", "UIConnectivityBridge",
                    Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(OnlineOnlyButtons);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(EnableAllButtons);
}
