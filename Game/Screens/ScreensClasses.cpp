#include "Game/Screens/ScreensClasses.h"

#include "Game/Screens/Generic.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UIScreen.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareScreensClasses()
{
    ScriptRuntime::ClassOf<Generic>();
    ScriptRuntime::ClassOf<UI>();
    ScriptRuntime::ClassOf<UIScreen>();
}

}
