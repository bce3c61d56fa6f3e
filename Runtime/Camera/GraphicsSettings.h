#pragma once

#include <vector>

#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"

// The shaders a built player always carries, whether or not a material uses them. Loading the manager
// resolves the references, which brings the shaders in; nothing reads the list afterwards. Its class
// initialisation makes the camera registry and its clean-up destroys it.
class GraphicsSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30)
    DECLARE_TRANSFER_FUNCTIONS()

    GraphicsSettings(MemLabelId label, ObjectCreationMode mode);
    ~GraphicsSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override {}

    const std::vector<PPtr<ShaderReferenceClass>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    std::vector<PPtr<ShaderReferenceClass>>& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }

private:
    std::vector<PPtr<ShaderReferenceClass>> m_AlwaysIncludedShaders;
};

// Slot 6; null before the managers are preloaded.
GraphicsSettings* GetGraphicsSettingsPtr();
