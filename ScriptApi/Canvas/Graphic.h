#pragma once

#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/ColorTween.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"

namespace System
{
template <class... A>
class Action;
}
namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// OrrinEngine.UI.Graphic, the base of every drawable canvas element: it marks itself dirty, waits in the graphic
// rebuild queue and, when its turn comes, fills a vertex list (a coloured quad over its rect here), lets the
// vertex modifiers on its game object change it and hands it with its material to its canvas renderer.

namespace OrrinEngine
{
class Camera;
class Canvas;
class CanvasRenderer;
class Material;
class RectTransform;
class Texture;
class Texture2D;
struct UIVertex;
} // namespace OrrinEngine

namespace OrrinEngine::UI
{
using VertexList = System::Collections::Generic::List<UIVertex>;
template <class T>
class ObjectPool;
template <class T>
class IndexedSet;
namespace CoroutineTween
{
template <class T>
class TweenRunner;
}

// Sibling components that change a graphic's vertices in place.
struct IVertexModifier
{
    SCRIPT_INTERFACE(IVertexModifier)
    void ModifyVertices(VertexList* verts);
};

// Told whenever a graphic on the same game object is enabled or disabled.
struct IGraphicEnabledDisabled
{
    SCRIPT_INTERFACE(IGraphicEnabledDisabled)
    void OnSiblingGraphicEnabledDisabled();
};

class Graphic : public EventSystems::UIBehaviour, public ICanvasElement
{
    SCRIPT_CLASS(Graphic)
public:
    Graphic();
    using Component::get_transform;
    using UIBehaviour::IsDestroyed;

    // Virtual in script: call them through ScriptRuntime::CallVirtual where a subclass may override them.
    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();
    void OnBeforeTransformParentChanged();
    void OnTransformParentChanged();
    void OnDidApplyAnimationProperties();
    void OnCanvasHierarchyChanged();
    void SetAllDirty();
    void SetLayoutDirty();
    void SetVerticesDirty();
    void SetMaterialDirty();
    Material* get_defaultMaterial();
    Material* get_material();
    void set_material(Material* value);
    Material* get_materialForRendering();
    Texture* get_mainTexture();
    void Rebuild(CanvasUpdate update);
    void UpdateGeometry();
    void UpdateMaterial();
    void OnFillVBO(VertexList* vbo);
    void SetNativeSize() {}
    // Whether a point already inside the rect really hits: every raycast filter up the hierarchy must agree.
    bool Raycast(Vector2 sp, Camera* eventCamera);

    static Material* get_defaultGraphicMaterial();
    Color get_color() { return m_Color; }
    void set_color(Color value);
    RectTransform* get_rectTransform();
    Canvas* get_canvas();
    CanvasRenderer* get_canvasRenderer();
    int32_t get_depth();
    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(Vector2 point);

    void RegisterDirtyLayoutCallback(System::Action<>* action);
    void UnregisterDirtyLayoutCallback(System::Action<>* action);
    void RegisterDirtyVerticesCallback(System::Action<>* action);
    void UnregisterDirtyVerticesCallback(System::Action<>* action);
    void RegisterDirtyMaterialCallback(System::Action<>* action);
    void UnregisterDirtyMaterialCallback(System::Action<>* action);

    // Fades the canvas renderer's own colour (not m_Color) to the target over the duration.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
    {
        CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
    }
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    static Color CreateColorFromAlpha(float alpha) { return Color(0, 0, 0, alpha); }

    static Material* s_DefaultUI;
    static Texture2D* s_WhiteTexture;
    Material* m_Material = nullptr;
    Color m_Color = Color(1, 1, 1, 1);
    RectTransform* m_RectTransform = nullptr;
    CanvasRenderer* m_CanvasRender = nullptr;
    Canvas* m_Canvas = nullptr;
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
    System::Action<>* m_OnDirtyLayoutCallback = nullptr;
    System::Action<>* m_OnDirtyVertsCallback = nullptr;
    System::Action<>* m_OnDirtyMaterialCallback = nullptr;
    CoroutineTween::TweenRunner<CoroutineTween::ColorTween>* m_ColorTweenRunner = nullptr;
    static ObjectPool<VertexList>* s_VboPool;

private:
    void MarkLayoutForRebuild();
    void CacheCanvas();
    void SendGraphicEnabledDisabled();
};

// The graphics of each canvas, in the order the raycaster walks them.
class GraphicRegistry : public System::Object
{
    SCRIPT_CLASS(GraphicRegistry)
public:
    GraphicRegistry();

    static GraphicRegistry* get_instance();
    static void RegisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic);
    // The canvas's graphics, or an empty set; the caller must not change it.
    static IndexedSet<Graphic*>* GetGraphicsForCanvas(Canvas* canvas);

    static GraphicRegistry* s_Instance;
    static IndexedSet<Graphic*>* s_EmptyList;
    System::Collections::Generic::Dictionary<Canvas*, IndexedSet<Graphic*>*>* m_Graphics = nullptr;
};
} // namespace OrrinEngine::UI
