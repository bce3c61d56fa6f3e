#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <cstdint>

namespace OrrinEngine
{

// One camera of the device: its unique name and whether it faces the user (bit 0 of the flags).
struct WebCamDevice
{
    ScriptRuntime::Ref<System::String> m_Name = nullptr;
    int32_t m_Flags = 0;

    System::String* get_name() const { return m_Name; }
    bool get_isFrontFacing() const { return (m_Flags & 1) != 0; }
};

SCRIPT_STRUCT(WebCamDevice);

} // namespace OrrinEngine
