/*
 * Formats a printf-style message and raises a script exception of a given class, looked up by name
 * in a script image. The variadic functions share one macro and differ in the image and class they
 * name. System exceptions come from the core library image, OrrinException from the engine's
 * script assembly.
 */
#include "Runtime/Scripting/ScriptingExceptions.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingStartup.h"

#include <cstdarg>
#include <cstdio>

namespace SR = ScriptRuntime;

namespace
{
// Taking the array by reference keeps its size, so sizeof gives the full buffer and vsnprintf cuts
// and terminates longer text within it. A null format gives an empty message.
void FormatMessage(char (&message)[kScriptingExceptionMessageSize], const char* format, va_list arguments)
{
    if (format)
        std::vsnprintf(message, sizeof message, format, arguments);
    else
        message[0] = '\0';
}
}

// A macro because va_start must run in the function that has the variable arguments; that function
// must call its last named parameter "format". The list is ended before the raise, which does not
// return.
#define ORRIN_RAISE_WITH(image, nameSpace, name)                 \
    char message[kScriptingExceptionMessageSize];                \
    va_list arguments;                                           \
    va_start(arguments, format);                                 \
    FormatMessage(message, format, arguments);                   \
    va_end(arguments);                                           \
    SR::RaiseByName(image, nameSpace, name, message);

void RaiseScriptingException(const char* nameSpace, const char* name, const char* format, ...)
{
    ORRIN_RAISE_WITH(GetScriptingCorlibImage(), nameSpace, name)
}

void RaiseIndexOutOfRangeException(const char* format, ...)
{
    ORRIN_RAISE_WITH(GetScriptingCorlibImage(), "System", "IndexOutOfRangeException")
}

void RaiseNullReferenceException(const char* format, ...)
{
    ORRIN_RAISE_WITH(GetScriptingCorlibImage(), "System", "NullReferenceException")
}

void RaiseArgumentException(const char* format, ...)
{
    ORRIN_RAISE_WITH(GetScriptingCorlibImage(), "System", "ArgumentException")
}

void RaiseSecurityException(const char* format, ...)
{
    ORRIN_RAISE_WITH(GetScriptingCorlibImage(), "System.Security", "SecurityException")
}

void RaiseOrrinException(const char* format, ...)
{
    // The first entry is tested as well as the list, since the script manager keeps a null image
    // for an empty assembly name.
    std::vector<ScriptingImagePtr> images = ScriptingGetAssemblyImages();
    // Before the script manager opened its images, the engine's script assembly is looked up by name.
    ScriptingImagePtr image = !images.empty() && images[0] ? images[0] : ScriptingOpenAssembly("OrrinEngine.dll");
    ORRIN_RAISE_WITH(image, "OrrinEngine", "OrrinException")
}

void RaiseNullReferenceExceptionEmpty()
{
    SR::RaiseByName(GetScriptingCorlibImage(), "System", "NullReferenceException", "");
}

void* ScriptingNullCheckPointer(const void* pointer)
{
    if (!pointer)
        SR::RaiseByName(GetScriptingCorlibImage(), "System", "NullReferenceException", "(null)");
    return const_cast<void*>(pointer);
}
