#pragma once

#include <cstdint>
#include <string>

class Object;
class IAnimationBinding;

// What animation clips drive through the animation module's binding cache. The records and the interface sit
// here so that the modules below the animation module (scripts, renderers) can offer bindings of their own.

// The identity of one animated value: CRC-32 of the transform path below the animated root (0 for the root)
// and of the field path or, for a custom type, the value its binding made; the script's instance ID for
// class 114.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    int32_t script = 0;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;
};

// Bind types of a bound property beyond the custom types 20-24 (which are their own bind type).
enum BoundPropertyType : int32_t
{
    kUnboundProperty = 0,
    kBoundFloatField = 5,
    kBoundBoolField = 6,
    kBoundActiveFlag = 7,
    kBoundObjectReferenceField = 9,
};

// A value a binding resolved: its address (or, for a custom binding, an int of that binding's choosing), the
// bind type, the binding that reads and writes it, and the object that owns it.
struct BoundProperty
{
    intptr_t value = 0;
    int32_t bindType = kUnboundProperty;
    IAnimationBinding* customBinding = nullptr;
    Object* targetObject = nullptr;
};

// The value types bind operations answer; any other value from 0 up is the class ID an object-reference curve
// refers to.
constexpr int32_t kBindValueBool = 100001;
constexpr int32_t kBindValueFloat = 100002;
constexpr int32_t kBindValueNone = -1;

// A value that is not a plain serialized field (a blend-shape weight, a renderer's material, a script's
// enabled flag). No data; one object serves every target of its class.
class IAnimationBinding
{
public:
    virtual float ReadFloat(const BoundProperty& bound) const = 0;
    virtual void WriteFloat(const BoundProperty& bound, float value) const = 0;
    virtual void WriteReference(const BoundProperty& bound, int32_t instanceID) const = 0;
    virtual int32_t ReadReference(const BoundProperty& bound) const = 0;
    // True when the attribute text is this binding's; fills what the binding needs of the generic binding.
    virtual bool ParseAttribute(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const = 0;
    // Writes the bound property's value field; the value type, or -1.
    virtual int32_t BindAttribute(Object& target, const GenericBinding& binding, BoundProperty& bound) const = 0;
    virtual std::string PathToAttribute(Object& target, const std::string& path) const
    {
        (void)target;
        (void)path;
        return std::string();
    }
    virtual std::string AttributeToPath(const BoundProperty& bound) const
    {
        (void)bound;
        return std::string();
    }

protected:
    ~IAnimationBinding() = default;
};

// The animation module installs its cache's registration here when it starts; registrations made before then
// are kept and handed over (in programs without the module they are never used). A null binding empties the
// type's slot.
using AnimationBindingRegistrar = void (*)(int classID, int customType, IAnimationBinding* binding);
void SetAnimationBindingRegistrar(AnimationBindingRegistrar registrar);
void RegisterCustomAnimationBinding(int classID, int customType, IAnimationBinding* binding);
