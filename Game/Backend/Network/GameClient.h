#pragma once

#include "Game/Shared/FaceSlot.h"

namespace KelnetClient
{
class AuthenticatedKelnetter;
}

// The backend client the game's requests go through. The run flow's game controller holds it (the network
// start-up makes it and owns it); the holder's face is there while the controller is (Game/Shared/FaceSlot.h), so
// the online services and the meta-game below it send without reaching up.

namespace Game
{

class IGameClientHolder
{
public:
    // Null before the network start-up made one, or offline.
    virtual KelnetClient::AuthenticatedKelnetter* Client() = 0;
    // Whether the primary connection link is known to be online; false without a link.
    virtual bool HasInternet() = 0;

protected:
    ~IGameClientHolder() = default;
};

inline IGameClientHolder* GetGameClientHolder()
{
    return FaceSlot<IGameClientHolder>::Get();
}
// The holder's client; null without a holder.
inline KelnetClient::AuthenticatedKelnetter* GetGameClient()
{
    IGameClientHolder* holder = GetGameClientHolder();
    return holder ? holder->Client() : nullptr;
}

}
