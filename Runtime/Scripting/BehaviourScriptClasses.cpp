/*
 * Looks up by name the script classes, methods and fields that behaviours and coroutines need, and
 * keeps them in one static table. The first call to GetBehaviourScriptClasses fills the table
 * under a mutex, and later calls return it as it is. ResetBehaviourScriptClasses marks it stale,
 * so the next call fills it again from the current images.
 */
#include "Runtime/Scripting/BehaviourScriptClasses.h"

#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Scripting/ScriptingBackend.h"

#include <mutex>

namespace
{
// Guards both the ready flag and the filling of the table. It is not recursive, so Fill and what
// it calls must not call back into GetBehaviourScriptClasses.
std::mutex s_Mutex;
bool s_Ready = false;
BehaviourScriptClasses s_Classes;

ScriptingClassPtr Engine(const char* name)
{
    return FindScriptingClass("OrrinEngine.dll", "OrrinEngine", name);
}

// Expects a blank table, because entries that depend on a missing class are partly skipped and not
// set to null: without IEnumerator, for example, moveNext and getCurrent are not written.
void Fill(BehaviourScriptClasses& c)
{
    ScriptingImagePtr corlib = GetScriptingCorlibImage();
    c.systemObject = ScriptingClassFromName(corlib, "System", "Object");
    c.boolean = ScriptingClassFromName(corlib, "System", "Boolean");
    c.int32 = ScriptingClassFromName(corlib, "System", "Int32");
    c.single = ScriptingClassFromName(corlib, "System", "Single");
    c.iEnumerator = ScriptingClassFromName(corlib, "System.Collections", "IEnumerator");
    if (c.iEnumerator)
    {
        c.moveNext = ScriptingClassFindMethod(c.iEnumerator, "MoveNext", 0);
        c.getCurrent = ScriptingClassFindMethod(c.iEnumerator, "get_Current", 0);
    }
    c.engineObject = Engine("Object");
    c.scriptBehaviour = Engine("ScriptBehaviour");
    c.scriptableObject = Engine("ScriptableObject");
    c.renderTexture = Engine("RenderTexture");
    c.bitStream = Engine("BitStream");
    c.networkMessageInfo = Engine("NetworkMessageInfo");
    c.collision = Engine("Collision");
    c.collision2D = Engine("Collision2D");
    c.coroutine = Engine("Coroutine");
    // A field can be looked up only on a class that was found, so a missing class leaves both
    // entries null.
    c.coroutinePtrField = c.coroutine ? ScriptingClassGetFieldByName(c.coroutine, "m_Ptr") : nullptr;
    c.waitForSeconds = Engine("WaitForSeconds");
    c.waitForSecondsSeconds = c.waitForSeconds ? ScriptingClassGetFieldByName(c.waitForSeconds, "m_Seconds") : nullptr;
    c.waitForFixedUpdate = Engine("WaitForFixedUpdate");
    c.waitForEndOfFrame = Engine("WaitForEndOfFrame");
    c.asyncOperation = Engine("AsyncOperation");
    c.asyncOperationPtrField = c.asyncOperation ? ScriptingClassGetFieldByName(c.asyncOperation, "m_Ptr") : nullptr;
    c.www = Engine("WWW");
    c.wwwPtrField = c.www ? ScriptingClassGetFieldByName(c.www, "m_Ptr") : nullptr;
    c.imageEffectTransformsToLDR = Engine("ImageEffectTransformsToLDR");
    c.imageEffectOpaque = Engine("ImageEffectOpaque");
    if (ScriptingClassPtr setup = Engine("SetupCoroutine"))
        c.setupCoroutineInvokeMember = ScriptingClassFindMethod(setup, "InvokeMember", 3);
    if (ScriptingClassPtr helper = Engine("AttributeHelperEngine"))
        c.getRequiredComponents = ScriptingClassFindMethod(helper, "GetRequiredComponents", 1);
}
} // namespace

const BehaviourScriptClasses& GetBehaviourScriptClasses()
{
    // Caches are built on the loading thread too.
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (!s_Ready)
    {
        // Blanking the table first keeps pointers from earlier images out of the entries that Fill
        // skips.
        s_Classes = BehaviourScriptClasses();
        Fill(s_Classes);
        s_Ready = true;
    }
    // The reference is to static storage and stays valid, but a refill overwrites the same object.
    // Callers should fetch entries again after a reset and not keep copies of them.
    return s_Classes;
}

void ResetBehaviourScriptClasses()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    // Only the flag is cleared; the old entries stay in place until the next request refills them.
    s_Ready = false;
}

bool ScriptingMethodReturnsEnumerator(ScriptingMethodPtr method)
{
    ScriptingTypePtr type = ScriptingMethodGetReturnType(method);
    ScriptingClassPtr enumerator = GetBehaviourScriptClasses().iEnumerator;
    // The match is exact: a by-reference result, a generic enumerator or a class that merely
    // implements IEnumerator gives false. So does a table in which IEnumerator was not found.
    return type && enumerator && !type->byRef && type->klass == enumerator;
}
