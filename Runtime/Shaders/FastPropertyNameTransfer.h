#pragma once

#include <string>

#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"
#include "Runtime/Tintora/FastPropertyName.h"

// Stored as its name ("FastPropertyName" with one string field "name"), so files never depend on handle
// numbers; reading registers the name.
template <>
struct SerializeTraits<FastPropertyName>
{
    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction>
    static void Transfer(FastPropertyName& data, TransferFunction& transfer)
    {
        std::string name;
        if (transfer.IsWriting())
            name = data.GetName();
        transfer.Transfer(name, "name");
        if (transfer.IsReading())
            data.Init(name.c_str());
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};
