#pragma once

class ScriptBehaviour;
struct UserAuthorizationState;

// While a request waits, the dialog's behaviour on a hidden game object made for it once; with none waiting, the
// object is destroyed and the result is null. The GUI manager then sends every event to that behaviour alone.
ScriptBehaviour* GetUserAuthorizationDialog(const UserAuthorizationState& state);
// Destroys the dialog's object, if one is left (the GUI module's clean-up).
void DestroyUserAuthorizationDialog();
