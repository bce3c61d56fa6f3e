/*
 * Manages the event record's owned command name and works out which type a GUI control should see.
 * Copying gives each event its own text, so two events never share a pointer. The two type queries
 * leave the event unchanged, and GetTypeForControl falls back to GetFilteredType while no control
 * is hot.
 */
#include "Runtime/IMGUI/InputEvent.h"

#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/IMGUI/GUIState.h"

namespace
{
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    // A failed allocation gives null, which reads as no command name.
    auto* copy = static_cast<char*>(LabeledMalloc(length + 1, 16, kMemInput));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}
} // namespace

void InputEvent::Init()
{
    // Frees first, so commandName must already be null or owned; the member's initializer sees to
    // that during construction.
    LabeledFree(commandName, kMemInput);
    type = kIgnore;
    mousePositionX = mousePositionY = 0.0f;
    deltaX = deltaY = 0.0f;
    button = 0;
    modifiers = 0;
    pressure = 0.0f;
    clickCount = 0;
    character = 0;
    keyCode = 0;
    commandName = nullptr;
}

// The name must be null before the assignment, which frees the old one.
InputEvent::InputEvent(const InputEvent& other) : commandName(nullptr)
{
    *this = other;
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    char* name = CopyText(other.commandName);
    LabeledFree(commandName, kMemInput);
    type = other.type;
    mousePositionX = other.mousePositionX;
    mousePositionY = other.mousePositionY;
    deltaX = other.deltaX;
    deltaY = other.deltaY;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = name;
    return *this;
}

InputEvent::~InputEvent()
{
    LabeledFree(commandName, kMemInput);
}

void InputEvent::SetCommandName(const char* name)
{
    // Copied before the old text is freed, so the event's own commandName may be passed in.
    char* copy = CopyText(name);
    LabeledFree(commandName, kMemInput);
    commandName = copy;
}

int InputEvent::GetFilteredType(const GUIState& state, const InputEvent& event)
{
    const int type = event.type;
    if (!state.m_Enabled)
        return type == kRepaint || type == kLayout || type == kUsed ? type : int(kIgnore);
    if (!state.GetClipState().IsMouseInside() &&
        (type == kMouseDown || type == kMouseUp || type == kDragUpdated || type == kDragPerform))
        return kIgnore;
    return type;
}

int InputEvent::GetTypeForControl(const GUIState& state, const InputEvent& event, int controlID)
{
    const int hot = state.GetSharedState().hotControl;
    if (hot == 0)
        return GetFilteredType(state, event);
    const int type = event.type;
    const bool inside = state.GetClipState().IsMouseInside();
    if (type == kKeyDown || type == kKeyUp || type == kScrollWheel)
    {
        if (!state.m_Enabled)
            return kIgnore;
        return inside || controlID == hot || controlID == state.m_KeyboardControl ? type : int(kIgnore);
    }
    // Types 0 to 3 are the mouse events. With control 7 hot and the mouse outside the clip, a
    // mouse up reaches control 7 but reads as ignore for control 5.
    if (type < 4)
    {
        if (!state.m_Enabled)
            return kIgnore;
        return inside || controlID == hot ? type : int(kIgnore);
    }
    return type;
}
