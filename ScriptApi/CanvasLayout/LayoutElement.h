#pragma once

#include "ScriptApi/Canvas/UIBehaviour.h"

// OrrinEngine.UI.LayoutElement: overrides the sizes the other layout elements of its object report (its priority
// is 1), or takes the object out of its parent group's layout. Negative sizes mean "not set".

namespace OrrinEngine::UI
{
class LayoutElement : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutIgnorer
{
    SCRIPT_CLASS(LayoutElement)
public:
    LayoutElement() {}

    bool get_ignoreLayout() { return m_IgnoreLayout; }
    void set_ignoreLayout(bool value);
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return m_MinWidth; }
    void set_minWidth(float value);
    float get_minHeight() { return m_MinHeight; }
    void set_minHeight(float value);
    float get_preferredWidth() { return m_PreferredWidth; }
    void set_preferredWidth(float value);
    float get_preferredHeight() { return m_PreferredHeight; }
    void set_preferredHeight(float value);
    float get_flexibleWidth() { return m_FlexibleWidth; }
    void set_flexibleWidth(float value);
    float get_flexibleHeight() { return m_FlexibleHeight; }
    void set_flexibleHeight(float value);
    int32_t get_layoutPriority() { return 1; }

    void OnEnable() { SetDirty(); }
    void OnDisable() { SetDirty(); }
    void OnTransformParentChanged() { SetDirty(); }
    void OnBeforeTransformParentChanged() { SetDirty(); }
    void OnDidApplyAnimationProperties() { SetDirty(); }
    void SetDirty();

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;
};
} // namespace OrrinEngine::UI
