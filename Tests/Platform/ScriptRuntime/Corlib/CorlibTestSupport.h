#pragma once

#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>

namespace ScriptRuntime
{

// The full name of the script exception the call raises, or "nothing".
template <class F>
std::string Raises(F call)
{
    try
    {
        call();
    }
    catch (const ScriptException& e)
    {
        return GetClassFullName(e.GetException()->GetClass());
    }
    return "nothing";
}

}
