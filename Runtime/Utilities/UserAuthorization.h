#pragma once

#include <cstdint>

enum UserAuthorization
{
    UserAuthorization_WebCam = 1,
    UserAuthorization_Microphone = 2,
};

// The authorization request state: what was granted and what a request waits for. Nothing is granted before the
// user has answered a request for it.
struct UserAuthorizationState
{
    int32_t grantedModes = 0;   // bits of UserAuthorization
    int32_t pendingRequest = 0; // bits of UserAuthorization; 0 when no request waits
};

UserAuthorizationState& GetUserAuthorizationState();

// A request for the modes' bits; the GUI shows its dialog until it is answered. No part of the game asks yet.
void RequestUserAuthorization(UserAuthorizationState& state, int32_t modes);
// A true reply grants the requested modes; any reply ends the request. Remembering changes nothing further.
void ReplyToUserAuthorizationRequest(UserAuthorizationState& state, bool accepted, bool remember);
int32_t GetUserAuthorizationRequestMode(const UserAuthorizationState& state);
bool HasUserAuthorization(const UserAuthorizationState& state, int32_t modes);
