#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "UiToolkit/EventDelegate.h"

namespace OrrinEngine
{
class Object;
}

// Where one argument of a delegate's method comes from: a fixed value, or a public property or field of a scene
// object read by name (the object itself when no member is named).

namespace UiToolkit
{

class EventDelegate::Parameter : public System::Object
{
    SCRIPT_CLASS(Parameter)
public:
    Parameter();
    Parameter(OrrinEngine::Object* source, System::String* member);
    explicit Parameter(System::Object* val);

    System::Object* get_value();
    void set_value(System::Object* val) { mValue = val; }
    // The fixed value's type, else the object's; void without either.
    System::Type* get_type();

    OrrinEngine::Object* obj = nullptr;
    System::String* field = nullptr;
    System::Object* mValue = nullptr;
    System::Type* expectedType = nullptr;
    bool cached = false;
    System::Reflection::PropertyInfo* propInfo = nullptr;
    System::Reflection::FieldInfo* fieldInfo = nullptr;
};

}
