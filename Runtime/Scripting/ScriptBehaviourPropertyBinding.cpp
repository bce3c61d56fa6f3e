/*
 * Registers a stateless adapter that lets animation curves read and write the enabled state of a
 * ScriptBehaviour as a float. The file-level pointer owns the adapter from registration until
 * release; the animation side only borrows it.
 */
#include "Runtime/Scripting/ScriptBehaviourPropertyBinding.h"

#include "Runtime/Core/AnimationBinding.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

namespace
{
constexpr int kScriptBehaviourBindingType = 24;

class ScriptBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundProperty& bound) const override
    {
        return static_cast<ScriptBehaviour*>(bound.targetObject)->GetEnabled() ? 1.0f : 0.0f;
    }
    // Setting the current state returns early in the behaviour, so no OnEnable or OnDisable runs.
    void WriteFloat(const BoundProperty& bound, float value) const override
    {
        // Values within 0.001 of zero switch the behaviour off and larger ones of either sign
        // switch it on: 0.0005 disables, while 0.5 and -1 enable.
        static_cast<ScriptBehaviour*>(bound.targetObject)->SetEnabled(value > 0.001f || value < -0.001f);
    }
    void WriteReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadReference(const BoundProperty&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isPPtrCurve, GenericBinding&) const override
    {
        return !isPPtrCurve && attribute == "m_Enabled";
    }
    int32_t BindAttribute(Object&, const GenericBinding&, BoundProperty&) const override { return kBindValueBool; }
};

ScriptBehaviourPropertyBinding* s_Binding = nullptr;
} // namespace

void RegisterScriptBehaviourPropertyBinding()
{
    // Releasing first keeps a second registration from leaking the earlier adapter.
    ReleaseScriptBehaviourPropertyBinding();
    s_Binding = new ScriptBehaviourPropertyBinding;
    RegisterCustomAnimationBinding(ScriptBehaviour::kClassID, kScriptBehaviourBindingType, s_Binding);
}

void ReleaseScriptBehaviourPropertyBinding()
{
    if (s_Binding == nullptr)
        return;
    // Unregister before deleting, or the registry would be left with a pointer to freed memory.
    RegisterCustomAnimationBinding(ScriptBehaviour::kClassID, kScriptBehaviourBindingType, nullptr);
    delete s_Binding;
    s_Binding = nullptr;
}
