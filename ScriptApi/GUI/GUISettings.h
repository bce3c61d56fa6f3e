#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Color.h"

namespace OrrinEngine
{

// A skin's settings for text editing: what double and triple clicks select, and the cursor's and selection's look.
class GUISettings : public System::Object
{
    SCRIPT_CLASS(GUISettings)
public:
    GUISettings() {}

    bool get_doubleClickSelectsWord() { return m_DoubleClickSelectsWord; }
    void set_doubleClickSelectsWord(bool value) { m_DoubleClickSelectsWord = value; }
    bool get_tripleClickSelectsLine() { return m_TripleClickSelectsLine; }
    void set_tripleClickSelectsLine(bool value) { m_TripleClickSelectsLine = value; }
    Color get_cursorColor() { return m_CursorColor; }
    void set_cursorColor(Color value) { m_CursorColor = value; }
    // Negative: the system's blink rate.
    float get_cursorFlashSpeed() { return m_CursorFlashSpeed; }
    void set_cursorFlashSpeed(float value) { m_CursorFlashSpeed = value; }
    Color get_selectionColor() { return m_SelectionColor; }
    void set_selectionColor(Color value) { m_SelectionColor = value; }

    bool m_DoubleClickSelectsWord = true;
    bool m_TripleClickSelectsLine = true;
    Color m_CursorColor{1, 1, 1, 1};
    float m_CursorFlashSpeed = -1;
    Color m_SelectionColor{0.5f, 0.5f, 1, 1};
};

} // namespace OrrinEngine
