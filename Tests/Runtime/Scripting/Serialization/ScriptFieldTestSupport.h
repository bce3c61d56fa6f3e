#pragma once

#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"
#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"
#include "Tests/Runtime/Scripting/Serialization/ScriptFieldTestClasses.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

// Hand-made expectations of serialized bytes.
class ExpectedBytes
{
public:
    template <class T>
    ExpectedBytes& Value(T value)
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    ExpectedBytes& I32(int32_t value) { return Value(value); }
    ExpectedBytes& F32(float value) { return Value(value); }
    ExpectedBytes& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
            F32(v);
        return *this;
    }
    ExpectedBytes& Raw(std::initializer_list<uint8_t> bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes);
        return *this;
    }
    ExpectedBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    ExpectedBytes& String(const std::string& text)
    {
        I32(int32_t(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return Align();
    }
    ExpectedBytes& Reference(int32_t instanceID) { return I32(instanceID).I32(0); }
    const std::vector<uint8_t>& Get() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

template <class T>
T* NewScriptObject()
{
    return reinterpret_cast<T*>(ScriptRuntime::AllocateObject(ScriptRuntime::ClassOf<T>()));
}

template <class T>
std::vector<uint8_t> WriteScriptObject(T* object, ScriptTransferCacheSlot* slot = nullptr, uint32_t flags = 0)
{
    return WriteBytes(flags, [&](BinaryWriteTransfer& transfer) {
        WriteScriptFields(transfer, reinterpret_cast<ScriptingObjectPtr>(object), ScriptRuntime::ClassOf<T>(), slot);
    });
}

// Returns the reader's final position.
template <class T>
uint32_t ReadScriptObject(const std::vector<uint8_t>& bytes, T* object, ScriptTransferCacheSlot* slot = nullptr,
                          uint32_t flags = 0, int blockSize = 256)
{
    return ReadBytes(
        bytes, flags,
        [&](BinaryReadTransfer& transfer) {
            ReadScriptFields(transfer, reinterpret_cast<ScriptingObjectPtr>(object), ScriptRuntime::ClassOf<T>(), slot);
        },
        -1, blockSize);
}

inline std::string Utf8(System::String* string)
{
    return string ? ScriptRuntime::ToUtf8(string) : std::string("<null>");
}

template <class T>
Array<T>* MakeArray(std::initializer_list<T> values)
{
    Array<T>* array = Array<T>::New(int32_t(values.size()));
    int32_t i = 0;
    for (const T& value : values)
        array->Data()[i++] = value;
    return array;
}
