#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A lab behaviour: it logs the mouse messages its game object's collider receives, so a headless run shows a tap
// reaching the object under it. Enter, exit, down, up and up-as-button are logged each time; over and drag, which
// come every frame, only the first time.

namespace OrrinEngine
{

class MouseEventLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(MouseEventLogger)
public:
    void OnMouseEnter();
    void OnMouseOver();
    void OnMouseExit();
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();
    void OnMouseUpAsButton();

private:
    void Report(const char* message);
    void ReportOnce(bool& seen, const char* message);

    bool m_SawOver = false;
    bool m_SawDrag = false;
};

} // namespace OrrinEngine
