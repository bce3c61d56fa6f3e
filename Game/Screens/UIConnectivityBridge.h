#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

// Enables the front end's online-only buttons while the game's backend link is up and disables them while it is
// down. It subscribes once, as soon as the network start-up has made the link.

namespace KelnetClient
{
class BasicKelnetter;
}
namespace UiToolkit
{
class UIButton;
}

namespace Network
{

class UIConnectivityBridge : public Game::SingletonScriptBehaviour<UIConnectivityBridge>
{
    SCRIPT_CLASS(UIConnectivityBridge)
public:
    UIConnectivityBridge() {}

    void Start() {}
    void Update();
    void OnConnectionUp(KelnetClient::BasicKelnetter*) { EnableAllButtons(true); }
    void OnConnectionDown(KelnetClient::BasicKelnetter*) { EnableAllButtons(false); }
    void EnableAllButtons(bool enable);
    // Toggles the button's colliders, flat and boxed; an active button is switched off and on around it so its
    // widgets refresh.
    static void EnableButton(UiToolkit::UIButton* button, bool enable);

    // Names of the front end's managed buttons that only work online.
    ScriptRuntime::ArrayOf<System::String*>* OnlineOnlyButtons = nullptr;
};

} // namespace Network
