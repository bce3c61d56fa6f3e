/*
 * Runs a two-step permission exchange on bit masks: a request parks its mode bits, and the reply
 * either merges them into the granted set or drops them.
 */
#include "Runtime/Utilities/UserAuthorization.h"

UserAuthorizationState& GetUserAuthorizationState()
{
    static UserAuthorizationState s_State;
    return s_State;
}

void RequestUserAuthorization(UserAuthorizationState& state, int32_t modes)
{
    state.pendingRequest = modes & (UserAuthorization_WebCam | UserAuthorization_Microphone);
}

void ReplyToUserAuthorizationRequest(UserAuthorizationState& state, bool accepted, bool remember)
{
    (void)remember;
    if (accepted)
        state.grantedModes |= state.pendingRequest;
    state.pendingRequest = 0;
}

int32_t GetUserAuthorizationRequestMode(const UserAuthorizationState& state)
{
    return state.pendingRequest;
}

bool HasUserAuthorization(const UserAuthorizationState& state, int32_t modes)
{
    // Asking for no modes gives false; for modes 3 both bits must be granted.
    return modes != 0 && (state.grantedModes & modes) == modes;
}
