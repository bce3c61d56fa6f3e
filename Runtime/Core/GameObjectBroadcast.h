#pragma once

#include "Runtime/Core/EngineMessages.h"

// Sends the message to every game object active in the hierarchy, in ascending instance-ID order. Game
// objects destroyed or deactivated by a receiver before their turn, and game objects created during the
// broadcast, receive nothing.
void SendMessageToAllGameObjects(const EngineMessage& message, MessagePayload data);
