/*
 * Constructs the engine's script exception and registers it as a public, sealed, serializable
 * class. The constructors that take or supply a message hand it to System::Exception and then
 * store Result as the HResult, while the serialization constructor leaves its work to the base.
 */
#include "ScriptApi/OrrinException.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Serialization.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

OrrinException::OrrinException() : System::Exception(System::String::New("A Orrin Runtime error occurred!"))
{
    // Set in the body, after the base constructor has run, so that it replaces any code the base
    // stored.
    set_HResult(Result);
}

OrrinException::OrrinException(System::String* message) : System::Exception(message)
{
    set_HResult(Result);
}

OrrinException::OrrinException(System::String* message, System::Exception* innerException)
    : System::Exception(message, innerException)
{
    set_HResult(Result);
}

// Sets no HResult, so a value the base restores from info is kept.
OrrinException::OrrinException(System::Runtime::Serialization::SerializationInfo* info,
                               System::Runtime::Serialization::StreamingContext context)
    : System::Exception(info, context)
{
}

}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::OrrinException, System::Exception, "OrrinEngine", "OrrinException",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed |
                                                           ScriptRuntime::kTypeSerializable)
{
    using OrrinEngine::OrrinException;
    using System::String;
    builder.Constant("Result", OrrinException::Result, ScriptRuntime::kFieldPrivate);
    builder.Field<&OrrinException::orrinStackTrace>("orrinStackTrace", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Constructor<String*>();
    builder.Constructor<String*, System::Exception*>();
    // Registered as family, the runtime's term for protected, unlike the constructors above.
    builder.Constructor<System::Runtime::Serialization::SerializationInfo*,
                        System::Runtime::Serialization::StreamingContext>(ScriptRuntime::kMethodFamily);
}
