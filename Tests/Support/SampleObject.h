/*
 * Gives serialization tests one object whose fields cover numbers, a string, arrays, a map, a
 * nested record and object references. SampleObject hands its fields to a transfer function, and
 * SamplePoint supplies its own Transfer for the nested part.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// A record nested inline in a field list.
struct SamplePoint
{
    float x = 0, y = 0, z = 0;
    static const char* GetTypeString() { return "SamplePoint"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
    }
    // Compares the floats exactly, without tolerance, and a NaN coordinate makes a point unequal
    // to itself.
    bool operator==(const SamplePoint&) const = default;
};

// An object with one field of every shape the transfer framework knows.
class SampleObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(SampleObject, EditorExtension, 226)
    DECLARE_TRANSFER_FUNCTIONS()

    SampleObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // A field added here is transferred only once SampleObject's Transfer names it too.
    bool m_Flag = false;
    int32_t m_Count = 0;
    std::string m_Name;
    std::vector<uint8_t> m_Bytes;
    std::vector<int32_t> m_Values;
    SamplePoint m_Point;
    PPtr<EditorExtension> m_Target;
    std::vector<PPtr<EditorExtension>> m_Targets;
    std::map<int32_t, std::string> m_Table;
    uint16_t m_Short = 0;
    double m_Double = 0;
    int64_t m_Big = 0;
};
