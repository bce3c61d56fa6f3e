#pragma once

#include "Platform/ScriptRuntime/Corlib/Exception.h"

// The engine's own script exception, raised by refused engine operations and by game code.

namespace OrrinEngine
{

class OrrinException : public System::Exception
{
    SCRIPT_CLASS(OrrinException)
public:
    // The result code stored as HResult (E_POINTER).
    static constexpr int32_t Result = int32_t(0x80004003);

    OrrinException();
    explicit OrrinException(System::String* message);
    OrrinException(System::String* message, System::Exception* innerException);
    OrrinException(System::Runtime::Serialization::SerializationInfo* info,
                   System::Runtime::Serialization::StreamingContext context);

    // Declared for the script side; the engine does not use it.
    System::String* orrinStackTrace = nullptr;
};

}
