#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// Code cannot be loaded at run time.

namespace OrrinEngine
{

class Security : public System::Object
{
    SCRIPT_CLASS(Security)
public:
    // Always null.
    static System::Object* LoadAndVerifyAssembly(ScriptRuntime::ArrayOf<uint8_t>* assemblyData);
};

}
