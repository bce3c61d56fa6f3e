#pragma once

#include <cstddef>

// External game controllers feeding the engine's joystick axes and keys. Joystick numbers start at 1
// (controller index + 1); the engine's key names are "joystick N button B" and "joystick button B".

// Looks the controller layer up once; later calls do nothing.
void GameControllersLoad();
// Settles the look-up without the controller layer (headless runs): no controllers, nothing started.
void GameControllersLeaveOut();
// Copies every connected controller's sticks and buttons to the engine (once per frame).
void GameControllersPoll();
// 0 without the controller layer.
int GameControllerCount();
// "[extended|basic,wired|wireless|unknown] joystick N by VENDOR", or "unknown" without a controller there.
void GameControllerName(int index, char* buffer, size_t bufferSize);
// Sets both the controller's own key and the shared "any joystick" key of that button.
void ReportControllerButton(int joystick, int button, bool pressed);

// Shuts the controller layer down: back to the state before the first look-up.
void GameControllersUnload();
