#pragma once

#include "Runtime/Core/Behaviour.h"

namespace UI
{
// Fades a subtree of UI elements (nested groups multiply unless one ignores its parents) and carries the
// interactable and raycast-blocking flags that the script UI reads. Tells the subtree "OnCanvasGroupChanged"
// whenever what it contributes may have changed.
class CanvasGroup : public Behaviour
{
    DECLARE_OBJECT_CLASS(CanvasGroup, Behaviour, 225)
    DECLARE_TRANSFER_FUNCTIONS()

    CanvasGroup(MemLabelId label, ObjectCreationMode mode);
    ~CanvasGroup() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override { NotifyGroupChanged(); }
    void RemoveFromManager() override { NotifyGroupChanged(); }

    void NotifyGroupChanged();

    float GetAlpha() const { return m_Alpha; }
    // Stored as given; the consistency check clamps it to [0, 1].
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetInteractable(bool value) { m_Interactable = value; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};
} // namespace UI
