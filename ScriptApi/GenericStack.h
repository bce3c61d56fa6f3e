#pragma once

#include "Platform/ScriptRuntime/Corlib/Stack.h"

// The untyped stack that the immediate-mode GUI keeps its layout groups on.

namespace OrrinEngineInternal
{

class GenericStack : public System::Collections::Stack
{
    SCRIPT_CLASS(GenericStack)
public:
    GenericStack() = default;
};

}
