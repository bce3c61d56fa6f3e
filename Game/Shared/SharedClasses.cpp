#include "Game/Shared/SharedClasses.h"

#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Shared/UserBase.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareSharedClasses()
{
    ScriptRuntime::ClassOf<SingletonBehaviourBase>();
    ScriptRuntime::ClassOf<UserBaseCore>();
    ScriptRuntime::ClassOf<InvokeObject>();
    ScriptRuntime::ClassOf<YieldTimer>();
    ScriptRuntime::ClassOf<JSONBuilder>();
}

}
