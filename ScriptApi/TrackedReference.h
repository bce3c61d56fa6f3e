#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

// The base of script wrappers that refer to native data they do not own, by pointer; a zero pointer means the
// native data is gone, and such a wrapper compares equal to null.

namespace OrrinEngine
{

class TrackedReference : public System::Object
{
    SCRIPT_CLASS(TrackedReference)
public:
    TrackedReference() = default;

    static bool op_Equality(TrackedReference* x, TrackedReference* y);
    static bool op_Inequality(TrackedReference* x, TrackedReference* y) { return !op_Equality(x, y); }
    static bool op_Implicit(TrackedReference* exists) { return op_Inequality(exists, nullptr); }

    bool TrackedEquals(System::Object* other);
    int32_t TrackedGetHashCode() { return int32_t(reinterpret_cast<intptr_t>(m_Ptr)); }

    void* m_Ptr = nullptr;
};

}
