/*
 * Carries script calls on canvases, canvas groups and canvas renderers through to engine functions
 * named by their full signature. The exceptions are the will-render event, which is kept here as
 * one static delegate, and the vertex setters, which check the count before passing it on. The
 * class definitions at the end register the methods under the names scripts call them by.
 */
#include "ScriptApi/Canvas/Canvas.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace OrrinEngine
{
// The name is the class prefix joined to a signature by literal concatenation, so it must be a
// string literal. The function type has to agree with that signature, because the call is made
// through it.
#define CANVAS_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Canvas::" Name)
#define CANVAS_GROUP_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.CanvasGroup::" Name)
#define CANVAS_RENDERER_CALL(FunctionType, Name) \
    SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.CanvasRenderer::" Name)

namespace
{
// The largest count accepted: 65535 vertices pass, 65536 are refused.
constexpr int32_t kCanvasRendererMaxVertices = 65535;

// Passes the renderer as the warning's context object, so the message is tied to the element
// concerned.
void WarnTooManyVertices(CanvasRenderer* renderer)
{
    Debug::LogWarning(System::String::New("Number of vertices set exceeds 65535, rendering of this element will be "
                                          "skipped"),
                      renderer);
}
} // namespace

// Dispatches by method name and argument count, here 2, to whatever class implements the
// interface; the name must match the abstract method registered below.
bool ICanvasRaycastFilter::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera)
{
    SCRIPT_INTERFACE_CALL(bool, "IsRaycastLocationValid", 2, sp, eventCamera);
}

// One delegate for all canvases, null while nobody listens.
WillRenderCanvases* Canvas::willRenderCanvases = nullptr;

// Combining does not alter the existing delegate but returns a new one, so the result has to be
// stored back. Adding the same handler twice makes it run twice.
void Canvas::add_willRenderCanvases(WillRenderCanvases* handler)
{
    willRenderCanvases = static_cast<WillRenderCanvases*>(System::Delegate::Combine(willRenderCanvases, handler));
}

// Takes out the last matching entry and leaves the list as it is when there is none. Removing the
// only handler stores null, which the sender tests for.
void Canvas::remove_willRenderCanvases(WillRenderCanvases* handler)
{
    willRenderCanvases = static_cast<WillRenderCanvases*>(System::Delegate::Remove(willRenderCanvases, handler));
}

void Canvas::SendWillRenderCanvases()
{
    // Works from a local copy, so a handler that subscribes or unsubscribes during the call
    // changes the next round and not the one in progress.
    if (WillRenderCanvases* handler = willRenderCanvases)
        handler->Invoke();
}

RenderMode Canvas::get_renderMode()
{
    return CANVAS_CALL(RenderMode (*)(Canvas*), "get_renderMode()")(this);
}
bool Canvas::get_isRootCanvas()
{
    return CANVAS_CALL(bool (*)(Canvas*), "get_isRootCanvas()")(this);
}
Camera* Canvas::get_worldCamera()
{
    return CANVAS_CALL(Camera* (*)(Canvas*), "get_worldCamera()")(this);
}
float Canvas::get_scaleFactor()
{
    return CANVAS_CALL(float (*)(Canvas*), "get_scaleFactor()")(this);
}
// The script type name in the signature, System.Single, is the counterpart of the C++ float.
void Canvas::set_scaleFactor(float value)
{
    CANVAS_CALL(void (*)(Canvas*, float), "set_scaleFactor(System.Single)")(this, value);
}
float Canvas::get_referencePixelsPerUnit()
{
    return CANVAS_CALL(float (*)(Canvas*), "get_referencePixelsPerUnit()")(this);
}
void Canvas::set_referencePixelsPerUnit(float value)
{
    CANVAS_CALL(void (*)(Canvas*, float), "set_referencePixelsPerUnit(System.Single)")(this, value);
}
bool Canvas::get_pixelPerfect()
{
    return CANVAS_CALL(bool (*)(Canvas*), "get_pixelPerfect()")(this);
}
int32_t Canvas::get_renderOrder()
{
    return CANVAS_CALL(int32_t (*)(Canvas*), "get_renderOrder()")(this);
}
int32_t Canvas::get_sortingOrder()
{
    return CANVAS_CALL(int32_t (*)(Canvas*), "get_sortingOrder()")(this);
}
int32_t Canvas::get_cachedSortingLayerValue()
{
    return CANVAS_CALL(int32_t (*)(Canvas*), "get_cachedSortingLayerValue()")(this);
}
// A static call, so no canvas is passed and the function type has an empty parameter list.
Material* Canvas::GetDefaultCanvasMaterial()
{
    return CANVAS_CALL(Material* (*)(), "GetDefaultCanvasMaterial()")();
}
Material* Canvas::GetDefaultCanvasTextMaterial()
{
    return CANVAS_CALL(Material* (*)(), "GetDefaultCanvasTextMaterial()")();
}

bool CanvasGroup::get_interactable()
{
    return CANVAS_GROUP_CALL(bool (*)(CanvasGroup*), "get_interactable()")(this);
}
bool CanvasGroup::get_blocksRaycasts()
{
    return CANVAS_GROUP_CALL(bool (*)(CanvasGroup*), "get_blocksRaycasts()")(this);
}
bool CanvasGroup::get_ignoreParentGroups()
{
    return CANVAS_GROUP_CALL(bool (*)(CanvasGroup*), "get_ignoreParentGroups()")(this);
}
// Answers with the group's blocking flag for every point, so a group with blocking off returns
// false wherever the pointer is.
bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*)
{
    return get_blocksRaycasts();
}

// The signature takes the colour by reference, so the address of the local copy is passed; that
// address is good only for the length of the call.
void CanvasRenderer::SetColor(Color color)
{
    CANVAS_RENDERER_CALL(void (*)(CanvasRenderer*, Color*),
                         "INTERNAL_CALL_SetColor(OrrinEngine.CanvasRenderer,OrrinEngine.Color&)")(this, &color);
}
Color CanvasRenderer::GetColor()
{
    return CANVAS_RENDERER_CALL(Color (*)(CanvasRenderer*), "GetColor()")(this);
}
void CanvasRenderer::set_isMask(bool value)
{
    CANVAS_RENDERER_CALL(void (*)(CanvasRenderer*, bool), "set_isMask(System.Boolean)")(this, value);
}
void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    CANVAS_RENDERER_CALL(void (*)(CanvasRenderer*, Material*, Texture*),
                         "SetMaterial(OrrinEngine.Material,OrrinEngine.Texture)")(this, material, texture);
}
// The null test comes first because the count is read from the list on the next step.
void CanvasRenderer::SetVertices(System::Collections::Generic::List<UIVertex>* vertices)
{
    if (vertices == nullptr)
        ScriptRuntime::RaiseNullReferenceException();
    if (vertices->get_Count() > kCanvasRendererMaxVertices)
    {
        WarnTooManyVertices(this);
        // Empties the caller's own list, so its contents are gone afterwards. The call below still
        // runs with no vertices, rather than leaving the renderer with what it had.
        vertices->Clear();
    }
    // The engine function takes a plain System.Object, so the list is cast to that and its element
    // type is no longer checked by the compiler.
    CANVAS_RENDERER_CALL(void (*)(CanvasRenderer*, System::Object*), "SetVerticesInternal(System.Object)")(
        this, reinterpret_cast<System::Object*>(vertices));
}
// Takes the count from the caller instead of the array, so an array can be larger than the part in
// use.
void CanvasRenderer::SetVertices(ScriptRuntime::ArrayOf<UIVertex>* vertices, int32_t size)
{
    if (size > kCanvasRendererMaxVertices)
    {
        WarnTooManyVertices(this);
        // Only the count drops to zero; unlike the list version, the caller's array keeps its
        // contents.
        size = 0;
    }
    CANVAS_RENDERER_CALL(void (*)(CanvasRenderer*, ScriptRuntime::ArrayOf<UIVertex>*, int32_t),
                         "SetVerticesInternalArray(OrrinEngine.UIVertex[],System.Int32)")(this, vertices, size);
}
void CanvasRenderer::Clear()
{
    CANVAS_RENDERER_CALL(void (*)(CanvasRenderer*), "Clear()")(this);
}
int32_t CanvasRenderer::get_absoluteDepth()
{
    return CANVAS_RENDERER_CALL(int32_t (*)(CanvasRenderer*), "get_absoluteDepth()")(this);
}
} // namespace OrrinEngine

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RenderMode, "OrrinEngine", "RenderMode", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_RenderMode)

SCRIPT_DEFINE_INTERFACE(OrrinEngine::ICanvasRaycastFilter, "OrrinEngine", "ICanvasRaycastFilter",
                        OrrinEngine::GetScriptImage)
{
    // A class that implements the interface registers a method of this same name and parameters,
    // as CanvasGroup does below.
    builder.AbstractMethod<bool(OrrinEngine::Vector2, OrrinEngine::Camera*)>("IsRaycastLocationValid");
}

// The slash marks a type nested in Canvas on the script side, although the C++ class stands on its
// own.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::WillRenderCanvases, System::MulticastDelegate, "OrrinEngine",
                          "Canvas/WillRenderCanvases", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the delegate an Invoke without parameters or result, matching the call in
    // SendWillRenderCanvases.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<OrrinEngine::WillRenderCanvases>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Canvas, OrrinEngine::Behaviour, "OrrinEngine", "Canvas", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Canvas;
    // Registered as private, so scripts subscribe through the add and remove methods below.
    builder.StaticField<&Canvas::willRenderCanvases>("willRenderCanvases", ScriptRuntime::kFieldPrivate);
    builder.Method<&Canvas::add_willRenderCanvases>("add_willRenderCanvases");
    builder.Method<&Canvas::remove_willRenderCanvases>("remove_willRenderCanvases");
    builder.Method<&Canvas::get_renderMode>("get_renderMode");
    builder.Method<&Canvas::get_isRootCanvas>("get_isRootCanvas");
    builder.Method<&Canvas::get_worldCamera>("get_worldCamera");
    builder.Method<&Canvas::get_scaleFactor>("get_scaleFactor");
    builder.Method<&Canvas::set_scaleFactor>("set_scaleFactor");
    builder.Method<&Canvas::get_referencePixelsPerUnit>("get_referencePixelsPerUnit");
    builder.Method<&Canvas::set_referencePixelsPerUnit>("set_referencePixelsPerUnit");
    builder.Method<&Canvas::get_pixelPerfect>("get_pixelPerfect");
    builder.Method<&Canvas::get_renderOrder>("get_renderOrder");
    builder.Method<&Canvas::get_sortingOrder>("get_sortingOrder");
    builder.Method<&Canvas::get_cachedSortingLayerValue>("get_cachedSortingLayerValue");
    builder.Method<&Canvas::GetDefaultCanvasMaterial>("GetDefaultCanvasMaterial");
    builder.Method<&Canvas::GetDefaultCanvasTextMaterial>("GetDefaultCanvasTextMaterial");
    builder.Method<&Canvas::SendWillRenderCanvases>("SendWillRenderCanvases");
    // Raises the same event as the method above, so handlers cannot tell a forced update from the
    // one made each frame.
    builder.Method<&Canvas::ForceUpdateCanvases>("ForceUpdateCanvases");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::CanvasGroup, OrrinEngine::Component, "OrrinEngine", "CanvasGroup",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::CanvasGroup;
    // Declares the interface, while the IsRaycastLocationValid entry below supplies its method;
    // the two belong together.
    builder.Implements<OrrinEngine::ICanvasRaycastFilter>();
    builder.Method<&CanvasGroup::get_interactable>("get_interactable");
    builder.Method<&CanvasGroup::get_blocksRaycasts>("get_blocksRaycasts");
    builder.Method<&CanvasGroup::get_ignoreParentGroups>("get_ignoreParentGroups");
    builder.Method<&CanvasGroup::IsRaycastLocationValid>("IsRaycastLocationValid");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::CanvasRenderer, OrrinEngine::Component, "OrrinEngine", "CanvasRenderer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::CanvasRenderer;
    using OrrinEngine::UIVertex;
    builder.Method<&CanvasRenderer::SetColor>("SetColor");
    builder.Method<&CanvasRenderer::GetColor>("GetColor");
    builder.Method<&CanvasRenderer::set_isMask>("set_isMask");
    builder.Method<&CanvasRenderer::SetMaterial>("SetMaterial");
    // SetVertices is overloaded, so the cast picks which member to register. Both go in under one
    // name and differ only by their parameters.
    builder.Method<static_cast<void (CanvasRenderer::*)(System::Collections::Generic::List<UIVertex>*)>(
        &CanvasRenderer::SetVertices)>("SetVertices");
    builder.Method<static_cast<void (CanvasRenderer::*)(ScriptRuntime::ArrayOf<UIVertex>*, int32_t)>(
        &CanvasRenderer::SetVertices)>("SetVertices");
    builder.Method<&CanvasRenderer::Clear>("Clear");
    builder.Method<&CanvasRenderer::get_absoluteDepth>("get_absoluteDepth");
}
