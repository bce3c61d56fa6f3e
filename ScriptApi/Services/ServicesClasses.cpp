/*
 * Calls ScriptRuntime::ClassOf once for each type of the services group, enums, delegates, records
 * and classes alike. The returned values are dropped, so the calls count only for their effect
 * inside ScriptRuntime. The function keeps no state of its own and takes no arguments.
 */
#include "ScriptApi/Services/ServicesClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Services/NotificationServices.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/SendMouseEvents.h"
#include "ScriptApi/Services/TouchScreenKeyboard.h"
#include "ScriptApi/Services/WWW.h"

namespace OrrinEngine
{

void DeclareServicesClasses()
{
    // Each type named below must be complete enough for ClassOf, which is why the service headers
    // are included above. A type added to this group needs its own line here as well as its
    // header.
    ScriptRuntime::ClassOf<TouchPhase>();
    ScriptRuntime::ClassOf<KeyCode>();
    ScriptRuntime::ClassOf<Touch>();
    ScriptRuntime::ClassOf<TouchScreenKeyboard>();
    ScriptRuntime::ClassOf<LogType>();
    ScriptRuntime::ClassOf<RuntimePlatform>();
    ScriptRuntime::ClassOf<SystemLanguage>();
    ScriptRuntime::ClassOf<LogCallback>();
    ScriptRuntime::ClassOf<Application>();
    ScriptRuntime::ClassOf<PlayerPrefsException>();
    ScriptRuntime::ClassOf<LayerMask>();
    ScriptRuntime::ClassOf<DisplaysUpdatedDelegate>();
    ScriptRuntime::ClassOf<Display>();
    ScriptRuntime::ClassOf<iPhoneGeneration>();
    ScriptRuntime::ClassOf<RemoteNotificationType>();
    ScriptRuntime::ClassOf<LocalNotification>();
    ScriptRuntime::ClassOf<NotificationServices>();
    ScriptRuntime::ClassOf<HitInfo>();
    ScriptRuntime::ClassOf<SendMouseEvents>();
    ScriptRuntime::ClassOf<AudioType>();
    ScriptRuntime::ClassOf<ThreadPriority>();
    ScriptRuntime::ClassOf<WWW>();
    ScriptRuntime::ClassOf<WWWTranscoder>();
}

}
