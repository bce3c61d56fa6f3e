#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Bounds.h"

namespace System
{
class String;
}

// Collects the toolkit's debug lines while the game plays (at most 21, oldest first) and draws debug
// rectangles; its one instance lives on an object of its own that survives level loads.

namespace UiToolkit
{

class DORUDebug : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DORUDebug)
public:
    DORUDebug() {}

    static bool get_debugRaycast() { return mRayDebug; }
    // Only while playing.
    static void set_debugRaycast(bool value);
    static void CreateInstance();
    // Outside play mode the text goes to the engine's log instead.
    static void LogString(System::String* text);
    static void Log(ScriptRuntime::ArrayOf<System::Object*>* objs);
    static void Clear();
    static void DrawBounds(OrrinEngine::Bounds b);

    static bool mRayDebug;
    static System::Collections::Generic::List<System::String*>* mLines;
    static DORUDebug* mInstance;

private:
    static System::Collections::Generic::List<System::String*>* Lines();
};

}
