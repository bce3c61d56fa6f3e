/*
 * Declares the types through which GUI code looks at the input or drawing event being handled. Two
 * enumerations give the event's kind and its modifier keys, each generated from a list macro.
 * Event wraps a native record through an untyped pointer, and its accessors are how other code
 * asks about that record. Two static pointers hold shared state: the current event, which code
 * such as GUIUtility::EndGUI reads, and the master event, which is made current before a GUI event
 * is handled.
 */
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Services/Input.h"

namespace System
{
// A forward declaration is enough, because String appears below only as a pointer.
class String;
}

// OrrinEngine.Event: the event GUI code reads, a handle on a native event record it owns (m_Ptr). The engine
// fills the one master event before every GUI call; Event.current is valid only during one.

namespace OrrinEngine
{

// The lower-case entries repeat the values 0 to 12 of the capitalised ones, so MouseDown and
// mouseDown are both 0 and compare equal. Values 13 to 16 have no lower-case twin. A switch can
// name just one spelling of a value, since the second would be a duplicate case.
#define ORRIN_ENUM_EventType(ENTRY)                                                                                    \
    ENTRY(MouseDown, 0)                                                                                                \
    ENTRY(MouseUp, 1)                                                                                                  \
    ENTRY(MouseMove, 2)                                                                                                \
    ENTRY(MouseDrag, 3)                                                                                                \
    ENTRY(KeyDown, 4)                                                                                                  \
    ENTRY(KeyUp, 5)                                                                                                    \
    ENTRY(ScrollWheel, 6)                                                                                              \
    ENTRY(Repaint, 7)                                                                                                  \
    ENTRY(Layout, 8)                                                                                                   \
    ENTRY(DragUpdated, 9)                                                                                              \
    ENTRY(DragPerform, 10)                                                                                             \
    ENTRY(Ignore, 11)                                                                                                  \
    ENTRY(Used, 12)                                                                                                    \
    ENTRY(ValidateCommand, 13)                                                                                         \
    ENTRY(ExecuteCommand, 14)                                                                                          \
    ENTRY(DragExited, 15)                                                                                              \
    ENTRY(ContextClick, 16)                                                                                            \
    ENTRY(mouseDown, 0)                                                                                                \
    ENTRY(mouseUp, 1)                                                                                                  \
    ENTRY(mouseMove, 2)                                                                                                \
    ENTRY(mouseDrag, 3)                                                                                                \
    ENTRY(keyDown, 4)                                                                                                  \
    ENTRY(keyUp, 5)                                                                                                    \
    ENTRY(scrollWheel, 6)                                                                                              \
    ENTRY(repaint, 7)                                                                                                  \
    ENTRY(layout, 8)                                                                                                   \
    ENTRY(dragUpdated, 9)                                                                                              \
    ENTRY(dragPerform, 10)                                                                                             \
    ENTRY(ignore, 11)                                                                                                  \
    ENTRY(used, 12)
enum class EventType : int32_t
{
    // Keeping the entries in a macro lets one list produce the enumerators here and, with another
    // ENTRY, a table of the same names and values, as GUI.cpp does with the FocusType list.
    ORRIN_ENUM_EventType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EventType);

// Each entry after None is a separate bit, so held keys add up: Shift with Control is 1 + 2 = 3.
// Test for one key by masking, not by equality: 3 & 2 is non-zero although 3 is not Control.
#define ORRIN_ENUM_EventModifiers(ENTRY)                                                                               \
    ENTRY(None, 0)                                                                                                     \
    ENTRY(Shift, 1)                                                                                                    \
    ENTRY(Control, 2)                                                                                                  \
    ENTRY(Alt, 4)                                                                                                      \
    ENTRY(Command, 8)                                                                                                  \
    ENTRY(Numeric, 16)                                                                                                 \
    ENTRY(CapsLock, 32)                                                                                                \
    ENTRY(FunctionKey, 64)
enum class EventModifiers : int32_t
{
    ORRIN_ENUM_EventModifiers(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(EventModifiers);

class Event : public System::Object
{
    SCRIPT_CLASS(Event)
public:
    Event();
    void FinalizeOverride();

    // Hands out the static pointer itself with no check. It can be null, which is why EndGUI tests
    // it before asking for the type.
    static Event* get_current() { return s_Current; }
    // As the GUI state lets GUI code see it (disabled GUI, mouse outside the clip).
    EventType get_type();
    EventType get_rawType();
    EventType GetTypeForControl(int32_t controlID);
    Vector2 get_mousePosition();
    Vector2 get_delta();
    EventModifiers get_modifiers();
    // One UTF-16 code unit, so a character above U+FFFF cannot fit in a single result.
    char16_t get_character();
    System::String* get_commandName();
    KeyCode get_keyCode();
    void Use();
    bool get_isKey();
    bool get_isMouse();

    // Moves the front event of the GUI event queue into the event; false when the queue is empty.
    static bool PopEvent(Event* outEvent);
    static void Internal_SetNativeEvent(void* pointer);
    // The engine's call before every GUI event: the master event becomes current and receives the event.
    static void Internal_MakeMasterEventCurrent();

    // Null until something assigns it. Being untyped, it keeps the native record's layout out of
    // this header.
    void* m_Ptr = nullptr;
    // During a GUI event this is the same object as the master event, which is filled again for
    // the next one. A pointer kept from an earlier event therefore shows later data; copy the
    // values that must last.
    static Event* s_Current;
    static Event* s_MasterEvent;
};

} // namespace OrrinEngine
