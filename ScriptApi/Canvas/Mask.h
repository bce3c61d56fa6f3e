#pragma once

#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/Graphic.h"

// OrrinEngine.UI.Mask: clips the graphics below it to the shape of its own graphic. It marks the graphic's
// canvas renderer as a mask (the engine draws it once to set stencil bits and once after the children to clear
// them), tells the maskable graphics below when its state changes, decides whether its own graphic shows in
// colour, and limits raycasts to its rectangle.

namespace OrrinEngine::UI
{
class Mask : public EventSystems::UIBehaviour,
             public IGraphicEnabledDisabled,
             public IMask,
             public ICanvasRaycastFilter,
             public IMaterialModifier
{
    SCRIPT_CLASS(Mask)
public:
    Mask() {}
    using Component::get_gameObject;

    void OnEnable();
    void OnDisable();
    bool MaskEnabled();
    void OnSiblingGraphicEnabledDisabled();
    // Tests the rectangle whatever the mask's state.
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera);
    // A fresh colour-mask copy of the base material while the mask is active, else the base material.
    Material* GetModifiedMaterial(Material* baseMaterial);

    // The graphic on the same game object, or none.
    Graphic* get_graphic();
    bool get_showMaskGraphic() { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);
    RectTransform* get_rectTransform();

    bool m_ShowMaskGraphic = true;
    Material* m_RenderMaterial = nullptr;
    Graphic* m_Graphic = nullptr;
    RectTransform* m_RectTransform = nullptr;

private:
    void NotifyMaskStateChanged();
    void ClearCachedMaterial();
};
} // namespace OrrinEngine::UI
