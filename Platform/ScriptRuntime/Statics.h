#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// The static fields of every registered class that can hold script references. They are roots of the
// collector, so whatever they hold outlives the world that made it unless they are reset.

namespace ScriptRuntime
{

// fieldClass is the field's type: a reference class, or a value class that holds references.
using StaticReferenceFieldVisitor = void (*)(FieldInfo* field, Class* fieldClass, void* userData);
void ForEachStaticReferenceField(StaticReferenceFieldVisitor visit, void* userData);

// Sets every static reference (and every reference inside a static value) back to null, as a process starts
// with them; the engine calls it at shutdown so the last collections can finalise what only statics held.
// Plain static values (counters, colours, flags) and read-only statics are kept.
void ResetStaticReferences();

} // namespace ScriptRuntime
