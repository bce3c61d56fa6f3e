#pragma once

#include "ScriptApi/Canvas/Graphic.h"

// OrrinEngine.UI.MaskableGraphic: a graphic that counts the masks above it and draws with the shared
// stencil-testing copy of its material, reference 2^n - 1 under n enabled masks.

namespace OrrinEngine::UI
{
class MaskableGraphic : public Graphic, public IMaskable
{
    SCRIPT_CLASS(MaskableGraphic)
public:
    MaskableGraphic() {}

    void OnEnable();
    void OnDisable();
    void OnTransformParentChanged();
    void SetMaterialDirty();
    Material* get_material();
    void set_material(Material* value) { Graphic::set_material(value); }
    void ParentMaskStateChanged();

    bool get_maskable() { return m_Maskable; }
    void set_maskable(bool value);

    bool m_Maskable = true;
    Material* m_MaskMaterial = nullptr;
    bool m_IncludeForMasking = false;
    int32_t m_StencilValue = 0;
    bool m_ShouldRecalculate = true;

private:
    void UpdateInternalState();
    int32_t GetStencilForGraphic();
    void ClearMaskMaterial();
};
} // namespace OrrinEngine::UI
