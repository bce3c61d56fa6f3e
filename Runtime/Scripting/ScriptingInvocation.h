#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Calls from engine code into script methods. An invocation is built on the caller's stack (so the collector
// sees its arguments), filled and invoked; a script exception is caught, kept in `exception` and, unless
// logException is false, logged against objectInstanceID with its script stack trace.

enum ScriptingArgumentKind : int32_t
{
    kScriptingArgumentBoolean = 0,
    kScriptingArgumentInt = 1,
    kScriptingArgumentFloat = 2,
    kScriptingArgumentString = 3,
    kScriptingArgumentObject = 4,
    kScriptingArgumentStruct = 5,
    kScriptingArgumentArray = 6,
};

struct ScriptingArguments
{
    static constexpr int kMaxArguments = 10;

    uint32_t values[kMaxArguments];    // bool, int and float values, one 4-byte slot per position
    void* arguments[kMaxArguments];    // what the runtime receives for each argument
    int32_t kinds[kMaxArguments];      // ScriptingArgumentKind
    int32_t count;
    // Set when an argument could not be made (a text that is not UTF-8); the invocation raises it.
    ScriptingExceptionPtr conversionError;

    ScriptingArguments();
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddString(const char* utf8);
    void AddObject(ScriptingObjectPtr object);
    void AddStruct(void* data);
    void AddArray(ScriptingArrayPtr array);
};

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs();
    explicit ScriptingInvocationNoArgs(ScriptingMethodPtr method);
    virtual ~ScriptingInvocationNoArgs() = default;

    virtual ScriptingObjectPtr InvokeWithException(ScriptingExceptionPtr* exception);
    virtual bool Check();
    ScriptingObjectPtr Invoke();

    ScriptingMethodPtr method;
    ScriptingObjectPtr object = nullptr;
    int32_t objectInstanceID = 0;
    bool logException = true;
    ScriptingExceptionPtr exception = nullptr;

protected:
    ScriptingObjectPtr Run(void** arguments, int32_t count, ScriptingExceptionPtr* exceptionSlot);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation();
    explicit ScriptingInvocation(ScriptingMethodPtr method);
    // The method of that name (any parameter count) of the class or its parents.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);
    // The class found by FindScriptingClass, then its method by name; no method when the class is missing.
    ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className, const char* methodName);

    static ScriptingInvocation ScriptingInvocationForName(ScriptingClassPtr klass, const char* methodName);
    static ScriptingInvocation ScriptingInvocationForClassMethod(const char* assembly, const char* nameSpace,
                                                                 const char* className, const char* methodName);

    ScriptingObjectPtr InvokeWithException(ScriptingExceptionPtr* exception) override;
    ScriptingObjectPtr InvokeImpl(ScriptingExceptionPtr* exception);
    // Null when Check fails.
    ScriptingObjectPtr InvokeChecked();
    // True only when nothing was thrown and the boxed result is true.
    bool InvokeBool();
    bool InvokeBool(ScriptingExceptionPtr* exception);
    // Also requires the method's parameter count to equal the argument count.
    bool Check() override;
    // Drops the arguments the method does not take.
    void AdjustArgumentCount();

    ScriptingArguments arguments;
};
