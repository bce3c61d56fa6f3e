#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Track/DecorationLevel.h"

#include <cstdint>

namespace KelnetClient
{
class AuthenticatedKelnetter;
}

// The run's state machine. So far it carries the state itself, which components on the track read to act only
// during a run, and the decoration level the track is built at; the state changes, their events and the loading
// sequence build on the same class.

namespace Game
{

#define GRUM_ENUM_GameControllerState(ENTRY) \
    ENTRY(Null, 0) \
    ENTRY(Loading, 1) \
    ENTRY(MainMenu, 2) \
    ENTRY(Intro, 3) \
    ENTRY(Endless, 4) \
    ENTRY(Death, 5) \
    ENTRY(Result, 6) \
    ENTRY(ChangingEndlessTheme, 7)
enum class GameControllerState : int32_t
{
    GRUM_ENUM_GameControllerState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(GameControllerState);

class GameController : public SingletonScriptBehaviour<GameController>
{
    SCRIPT_CLASS(GameController)
public:
    using State = GameControllerState;

    GameController() {}

    State get_state() { return m_GameState; }

    State m_GameState = State::Null;
    DecorationLevel decorationLevel = DecorationLevel::Fantastic;
    // The game's backend client, through which the screens send their requests: null until the network start-up
    // makes it, which owns it. A plain C++ object, so not a script field.
    KelnetClient::AuthenticatedKelnetter* kelnetter = nullptr;
};

}
