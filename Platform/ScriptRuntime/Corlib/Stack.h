#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Collections.Stack: the untyped stack of objects.

namespace System::Collections
{

class Stack : public Object
{
    SCRIPT_CLASS(Stack)
public:
    Stack() = default;
    int32_t get_Count() const { return m_Size; }
    void Push(Object* value);
    // Raise System.InvalidOperationException "Stack empty." when empty.
    Object* Pop();
    Object* Peek();
    bool Contains(Object* value);
    void Clear();

private:
    ScriptRuntime::ArrayOf<Object*>* m_Array = nullptr;
    int32_t m_Size = 0;
    int32_t m_Version = 0;
};

}
