#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// OrrinEngine.Canvas, CanvasGroup and CanvasRenderer: the script faces of the engine's canvas classes. They keep
// no state beyond the engine object; the canvas also owns the once-a-frame will-render event.

namespace OrrinEngine
{
class Camera;
class Material;
class Texture;
struct UIVertex;

#define ORRIN_ENUM_RenderMode(ENTRY) ENTRY(ScreenSpaceOverlay, 0) ENTRY(ScreenSpaceCamera, 1) ENTRY(WorldSpace, 2)
enum class RenderMode : int32_t
{
    ORRIN_ENUM_RenderMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RenderMode);

// Components that filter raycasts by screen point (canvas groups, masks, images).
struct ICanvasRaycastFilter
{
    SCRIPT_INTERFACE(ICanvasRaycastFilter)
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera);
};

class WillRenderCanvases : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(WillRenderCanvases)
};

class Canvas : public Behaviour
{
    SCRIPT_CLASS(Canvas)
public:
    Canvas() {}

    static void add_willRenderCanvases(WillRenderCanvases* handler);
    static void remove_willRenderCanvases(WillRenderCanvases* handler);
    RenderMode get_renderMode();
    bool get_isRootCanvas();
    Camera* get_worldCamera();
    float get_scaleFactor();
    void set_scaleFactor(float value);
    float get_referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool get_pixelPerfect();
    int32_t get_renderOrder();
    int32_t get_sortingOrder();
    int32_t get_cachedSortingLayerValue();
    static Material* GetDefaultCanvasMaterial();
    static Material* GetDefaultCanvasTextMaterial();
    // Raised by the engine once a frame before canvases draw; a handler's exception goes to the caller.
    static void SendWillRenderCanvases();
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }

    static WillRenderCanvases* willRenderCanvases;
};

class CanvasGroup : public Component, public ICanvasRaycastFilter
{
    SCRIPT_CLASS(CanvasGroup)
public:
    CanvasGroup() {}

    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // Only raycast blocking counts; the point and camera are not looked at.
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera);
};

class CanvasRenderer : public Component
{
    SCRIPT_CLASS(CanvasRenderer)
public:
    CanvasRenderer() {}

    void SetColor(Color color);
    Color GetColor();
    void set_isMask(bool value);
    void SetMaterial(Material* material, Texture* texture);
    // More than 65535 vertices are refused with a warning and the list is emptied.
    void SetVertices(System::Collections::Generic::List<UIVertex>* vertices);
    void SetVertices(ScriptRuntime::ArrayOf<UIVertex>* vertices, int32_t size);
    void Clear();
    int32_t get_absoluteDepth();
};
} // namespace OrrinEngine
