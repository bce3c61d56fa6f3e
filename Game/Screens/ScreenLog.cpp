/*
 * Passes the screens' diagnostic text on to the engine's log.
 */
#include "Game/Screens/ScreenLog.h"

#include "ScriptApi/Services/Debug.h"

namespace Game
{

void ScreenLog(System::String* text)
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(text));
}

}
