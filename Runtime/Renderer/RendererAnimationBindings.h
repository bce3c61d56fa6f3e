#pragma once

#include <cstdint>
#include <string>

class Object;

// What animation curves drive through a custom binding: the parsed attribute, then the bound target.
struct GenericBinding
{
    uint32_t attribute = 0;
};

struct BoundCurve
{
    int32_t boundIndex = 0;
    int32_t valueKind = -1;
    class IAnimationBinding* binding = nullptr;
    Object* target = nullptr;
};

// Value kinds a binding answers: a float driven through the binding, or the class id of a reference.
constexpr int32_t kBindFloatValue = 100002;

// A renderer property that is not a plain serialized field, as animation clips address it by path.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float ReadFloat(const BoundCurve& bound) const = 0;
    virtual void WriteFloat(const BoundCurve& bound, float value) const = 0;
    virtual void WriteReference(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t ReadReference(const BoundCurve& bound) const = 0;
    // True when the attribute string is this binding's.
    virtual bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const = 0;
    // The value kind, -1 when the target cannot be bound.
    virtual int32_t BindAttribute(Object& target, const GenericBinding& binding, int32_t& boundIndex) const = 0;
    virtual std::string PathToAttribute(Object& target, const std::string& path) const = 0;
    virtual std::string AttributeToPath(const BoundCurve& bound) const = 0;
};

// The custom bindings by class, until the animation module that looks them up owns this table.
void RegisterAnimationBinding(int classID, int bindingID, IAnimationBinding* binding);
IAnimationBinding* FindAnimationBinding(int bindingID);

// The renderers' bindings: blend-shape weights (class 137, id 20), material references (class 25, id 21),
// material values (class 25, id 22), and the sprite renderer's sprite (class 212, id 23). Made at class
// set-up, freed at clean-up.
void CreateRendererAnimationBindings();
void DestroyRendererAnimationBindings();
