#pragma once

#include <cstdint>

class GUIState;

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
        kValidateCommand = 13,
        kExecuteCommand = 14,
        kDragExited = 15,
        kContextClick = 16,
    };
    // Bits of modifiers.
    enum Modifiers
    {
        kShift = 1,
        kControl = 2,
        kAlt = 4,
        kCommand = 8,
        kNumeric = 16,
        kCapsLock = 32,
        kFunctionKey = 64,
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

    // The type as GUI code sees it: with the GUI disabled only repaint, layout and used pass (the rest read as
    // ignore); clicks and drops outside the visible clip rectangle read as ignore.
    static int GetFilteredType(const GUIState& state, const InputEvent& event);
    // The type as one control sees it while another control may own the mouse or the keyboard.
    static int GetTypeForControl(const GUIState& state, const InputEvent& event, int controlID);
};
