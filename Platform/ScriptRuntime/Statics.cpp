/*
 * Walks the static fields of the classes in the known images and hands those that can hold script
 * references to a visitor. The reset is one such visitor: it nulls a reference field whole and,
 * inside a static value, just the slots at its class's reference offsets. Images are populated and
 * classes made ready on the way, so a walk may do that work itself.
 */
#include "Platform/ScriptRuntime/Statics.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"

#include <mutex>
#include <vector>

namespace ScriptRuntime
{

void ForEachStaticReferenceField(StaticReferenceFieldVisitor visit, void* userData)
{
    for (Image* image : GetImages())
    {
        image->EnsurePopulated();
        std::vector<Class*> classes;
        {
            // The list is copied under the lock and walked after its release, so the mutex is not
            // held while EnsureReady and the visitor run.
            std::lock_guard<std::mutex> lock(image->mutex);
            classes = image->classes;
        }
        for (Class* klass : classes)
        {
            klass->EnsureReady();
            for (FieldInfo* field : klass->fields)
            {
                if (!field->IsStatic() || (field->flags & kFieldLiteral) || !field->staticAddress)
                    continue;
                RuntimeType* type = field->GetType();
                if (!type || !type->klass)
                    continue;
                if (!type->klass->IsValueType() || type->klass->HoldsReferences())
                    visit(field, type->klass, userData);
            }
        }
    }
}

void ResetStaticReferences()
{
    ForEachStaticReferenceField(
        [](FieldInfo* field, Class* fieldClass, void*)
        {
            // Read-only statics are constants some classes set once, when they are registered.
            if (field->flags & kFieldInitOnly)
                return;
            char* address = static_cast<char*>(field->staticAddress);
            if (!fieldClass->IsValueType())
            {
                *reinterpret_cast<System::Object**>(address) = nullptr;
                return;
            }
            // With offsets 8 and 24, the references at address + 8 and address + 24 are nulled and
            // the value's other bytes stay.
            for (int32_t offset : fieldClass->referenceOffsets)
                *reinterpret_cast<System::Object**>(address + offset) = nullptr;
        },
        nullptr);
}

} // namespace ScriptRuntime
