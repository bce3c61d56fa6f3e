#pragma once

#include <cstdint>

#include "Runtime/Core/Component.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// A component that can be switched on and off; while enabled in an active hierarchy it is linked into
// the update managers of its class.
class Behaviour : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(Behaviour, Orrin::Component, 8)

    Behaviour(MemLabelId label, ObjectCreationMode mode);
    ~Behaviour() override;

    DECLARE_TRANSFER_FUNCTIONS()

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager != 0; }
    // Links or unlinks with the managers so that membership matches (active and enabled).
    void UpdateEnabledState(bool active);

private:
    uint8_t m_Enabled;
    uint8_t m_IsAddedToManager;
};
