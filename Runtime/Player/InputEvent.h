#pragma once

#include <cstdint>

// The input and GUI event record shared by the platform input layer and the immediate-mode GUI.
struct InputEvent
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
        kDragExited = 15,
    };

    int32_t type;
    float mousePositionX;
    float mousePositionY;
    float deltaX;
    float deltaY;
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;
    uint16_t keyCode;
    // Owned, zero-terminated; null for none.
    char* commandName = nullptr;

    InputEvent() { Init(); }
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Type "ignore", every other field zero, no command name (an owned one is freed).
    void Init();
    // Copies the text; null clears it.
    void SetCommandName(const char* name);
};
