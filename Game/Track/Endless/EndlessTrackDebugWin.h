#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Rect.h"

namespace Game
{

// Where the endless track's developer window stands and what it shows.
class EndlessTrackDebugWin : public System::Object
{
    SCRIPT_CLASS(EndlessTrackDebugWin)
public:
    EndlessTrackDebugWin() {}

    OrrinEngine::Rect window;
    bool expanded = false;
    bool showQueue = false;
    bool show = false;
};

}
