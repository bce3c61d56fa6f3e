#pragma once

#include <cstdint>

class ScriptBehaviour;

enum UserAuthorization
{
    UserAuthorization_WebCam = 1,
    UserAuthorization_Microphone = 2,
};

// The authorization request state. This system never raises a request, so the pending request stays 0
// and no dialog is ever shown.
struct UserAuthorizationState
{
    int32_t pendingRequest = 0; // bits of UserAuthorization
};

UserAuthorizationState& GetUserAuthorizationState();

// Clears the pending request; accepted and remember change nothing else.
void ReplyToUserAuthorizationRequest(UserAuthorizationState& state, bool accepted, bool remember);
int32_t GetUserAuthorizationRequestMode(const UserAuthorizationState& state);
// The script component of the authorization dialog: none while no request is pending, which is always.
ScriptBehaviour* GetUserAuthorizationDialog(const UserAuthorizationState& state);
