#pragma once

// The internal calls of the physics script classes, registered when the script runtime starts.
void RegisterPhysicsInternalCalls();
