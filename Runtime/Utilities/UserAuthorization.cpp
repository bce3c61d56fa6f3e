#include "Runtime/Utilities/UserAuthorization.h"

UserAuthorizationState& GetUserAuthorizationState()
{
    static UserAuthorizationState s_State;
    return s_State;
}

void ReplyToUserAuthorizationRequest(UserAuthorizationState& state, bool accepted, bool remember)
{
    (void)accepted;
    (void)remember;
    state.pendingRequest = 0;
}

int32_t GetUserAuthorizationRequestMode(const UserAuthorizationState& state)
{
    return state.pendingRequest;
}

ScriptBehaviour* GetUserAuthorizationDialog(const UserAuthorizationState& state)
{
    (void)state;
    return nullptr;
}
