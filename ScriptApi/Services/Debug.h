#pragma once

#include <cstdint>

#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"

namespace System
{
class Exception;
}

// The game's log calls. Log and LogError(message) write "Null" for a null message; the other forms raise
// NullReferenceException for one.

namespace OrrinEngine
{

class Debug
{
public:
    static void Log(System::Object* message);
    static void Log(System::Object* message, System::Object* context);
    static void LogError(System::Object* message);
    static void LogError(System::Object* message, System::Object* context);
    static void LogWarning(System::Object* message);
    static void LogWarning(System::Object* message, System::Object* context);
    static void LogException(System::Exception* exception);
    static void LogException(System::Exception* exception, System::Object* context);
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    static bool get_isDebugBuild();

    // Level 0 a log line, 1 a warning, anything else an error.
    static void Internal_Log(int32_t level, System::String* msg, System::Object* obj);
};

}
