#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The script classes and methods that script behaviours, their method caches and their coroutines use by name,
// looked up once from the assembly images the script manager opened. Null entries are classes the images lack.
struct BehaviourScriptClasses
{
    // Core library.
    ScriptingClassPtr systemObject = nullptr;
    ScriptingClassPtr boolean = nullptr;
    ScriptingClassPtr int32 = nullptr;
    ScriptingClassPtr single = nullptr;
    ScriptingClassPtr iEnumerator = nullptr;
    ScriptingMethodPtr moveNext;
    ScriptingMethodPtr getCurrent;

    // The engine's script assembly (namespace OrrinEngine).
    ScriptingClassPtr engineObject = nullptr;
    ScriptingClassPtr scriptBehaviour = nullptr;
    ScriptingClassPtr scriptableObject = nullptr;
    ScriptingClassPtr renderTexture = nullptr;
    ScriptingClassPtr bitStream = nullptr;
    ScriptingClassPtr networkMessageInfo = nullptr;
    ScriptingClassPtr collision = nullptr;
    ScriptingClassPtr collision2D = nullptr;
    ScriptingClassPtr coroutine = nullptr;
    ScriptingFieldPtr coroutinePtrField = nullptr;
    ScriptingClassPtr waitForSeconds = nullptr;
    ScriptingFieldPtr waitForSecondsSeconds = nullptr;
    ScriptingClassPtr waitForFixedUpdate = nullptr;
    ScriptingClassPtr waitForEndOfFrame = nullptr;
    ScriptingClassPtr asyncOperation = nullptr;
    ScriptingFieldPtr asyncOperationPtrField = nullptr;
    ScriptingClassPtr www = nullptr;
    ScriptingFieldPtr wwwPtrField = nullptr;
    ScriptingClassPtr imageEffectTransformsToLDR = nullptr;
    ScriptingClassPtr imageEffectOpaque = nullptr;
    ScriptingMethodPtr setupCoroutineInvokeMember;
    ScriptingMethodPtr getRequiredComponents;
};

// Looked up on first use and again after ResetBehaviourScriptClasses (the images changed).
const BehaviourScriptClasses& GetBehaviourScriptClasses();
void ResetBehaviourScriptClasses();

// The type of a method's result is the core library's IEnumerator.
bool ScriptingMethodReturnsEnumerator(ScriptingMethodPtr method);
