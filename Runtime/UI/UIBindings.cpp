/*
 * Connects script-side UI classes to the native ones: each binding unwraps its script objects,
 * forwards to a component or geometry helper, and wraps any object it returns. Instance calls go
 * through Self, which throws when there is no native object, while optional arguments use a
 * conversion that can yield null. Vertices take a longer path: the list or array is checked, a
 * pointer into script memory is produced, and SetVertices copies from it. The bindings have
 * internal linkage, so RegisterUIBindings is what makes them reachable from scripts.
 */
#include "Runtime/UI/UIBindings.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace UI
{
namespace
{
// The element stride of a script array, or 0 for none.
int32_t ArrayStride(ScriptingArrayPtr array)
{
    if (array == nullptr)
        return 0;
    // The size comes from the array's runtime class, so the caller can check the actual element
    // type rather than trust the declared one.
    ScriptingClassPtr element = ScriptingClassGetElementType(ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(array)));
    return element != nullptr ? ScriptingArrayClassGetElementSize(element) : 0;
}

// Finds the field by name on the object's runtime class and uses the fallback offset only when the
// lookup fails. The result points into the list object itself, so list must not be null and T must
// match the field's real type.
template <class T>
T* ListMember(void* list, const char* name, int32_t fallbackOffset)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldByName(ScriptingObjectGetClass(ScriptingObjectPtr(list)), name);
    const int32_t offset = field != nullptr ? ScriptingFieldGetOffset(field) : fallbackOffset;
    return reinterpret_cast<T*>(static_cast<char*>(list) + offset);
}
} // namespace

// Gives direct access to the script array's records without copying. The element stride must equal
// sizeof(UIVertex), as the memory is read as it lies; any other stride yields null and a count of
// 0. The size is clamped to the array: 10 for an array of 4 gives 4, and -1 gives 0. An empty
// result is null as well, so count and pointer agree.
const UIVertex* ScriptVertexArrayRecords(void* array, int32_t size, int32_t& count)
{
    count = 0;
    ScriptingArrayPtr a = ScriptingArrayPtr(array);
    if (a == nullptr || ArrayStride(a) != int32_t(sizeof(UIVertex)))
        return nullptr;
    count = std::clamp(size, 0, ScriptingArrayLength(a));
    return count > 0 ? static_cast<const UIVertex*>(ScriptingArrayElementAddress(a, 0, int32_t(sizeof(UIVertex))))
                     : nullptr;
}

const UIVertex* ScriptVertexListRecords(void* list, int32_t& count)
{
    count = 0;
    if (list == nullptr)
        return nullptr;
    // The fallbacks place _items one pointer into the object and _size one pointer after that, at
    // offsets 8 and 16 with 8-byte pointers.
    constexpr int32_t kHeader = int32_t(sizeof(void*));
    ScriptingArrayPtr items = *ListMember<ScriptingArrayPtr>(list, "_items", kHeader);
    const int32_t size = *ListMember<int32_t>(list, "_size", kHeader + int32_t(sizeof(void*)));
    // A list's backing array may be longer than the list, so _size decides how many records count.
    // A size beyond the array means the fields do not fit together, and the list is rejected here
    // instead of being clamped.
    if (items == nullptr || size > ScriptingArrayLength(items))
        return nullptr;
    return ScriptVertexArrayRecords(items, size, count);
}
} // namespace UI

namespace
{
using namespace UI;

// The reference is valid because a failed conversion throws before the dereference. Bindings that
// call this first therefore leave the native side untouched when the script object has no native
// counterpart.
template <class T>
T& Self(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<T>(self);
}

// Null passes through as a null script reference, so getters such as the world camera's need no
// check of their own.
ScriptingObjectPtr Wrap(Object* object)
{
    return object != nullptr ? GetOrCreateScriptingWrapper(object) : nullptr;
}

// Reading can trigger layout: GetRect computes a rectangle that has not been computed yet, which
// may also write the local position.
void RectTransform_INTERNAL_get_rect(ScriptingObjectPtr self, Rectf* out)
{
    *out = Self<RectTransform>(self).GetRect();
}

// Generates the getter and setter for one vector property; the pasted name forms the function
// names that RegisterUIBindings refers to. Writes go through the tolerance of the native setter,
// so setting 1.00005 over a stored 1 changes nothing and sends no message.
#define RECT_TRANSFORM_VECTOR(Name, Getter, Setter)                                       \
    void RectTransform_INTERNAL_get_##Name(ScriptingObjectPtr self, Vector2f* out)          \
    {                                                                                       \
        *out = Self<RectTransform>(self).Getter();                                          \
    }                                                                                       \
    void RectTransform_INTERNAL_set_##Name(ScriptingObjectPtr self, const Vector2f* value) \
    {                                                                                       \
        Self<RectTransform>(self).Setter(*value);                                           \
    }
RECT_TRANSFORM_VECTOR(anchorMin, GetAnchorMin, SetAnchorMin)
RECT_TRANSFORM_VECTOR(anchorMax, GetAnchorMax, SetAnchorMax)
RECT_TRANSFORM_VECTOR(anchoredPosition, GetAnchoredPosition, SetAnchoredPosition)
RECT_TRANSFORM_VECTOR(sizeDelta, GetSizeDelta, SetSizeDelta)
RECT_TRANSFORM_VECTOR(pivot, GetPivot, SetPivot)
#undef RECT_TRANSFORM_VECTOR

bool RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint(ScriptingObjectPtr rect, const Vector2f* point,
                                                                     ScriptingObjectPtr camera)
{
    // The non-throwing conversion is deliberate for both objects, since
    // RectangleContainsScreenPoint gives a null rect transform and a null camera each a meaning of
    // its own.
    return RectangleContainsScreenPoint(*point, ScriptingObjectToNative<RectTransform>(rect),
                                        ScriptingObjectToNative<Camera>(camera));
}

// A null transform or canvas makes PrepareSnap decline, so the point is written to out unchanged
// rather than raising an error.
void RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint(const Vector2f* point, ScriptingObjectPtr transform,
                                                         ScriptingObjectPtr canvas, Vector2f* out)
{
    *out = PixelAdjustPoint(*point, ScriptingObjectToNative<Transform>(transform),
                            ScriptingObjectToNative<Canvas>(canvas));
}

Rectf RectTransformUtility_PixelAdjustRect(ScriptingObjectPtr rect, ScriptingObjectPtr canvas)
{
    // The two nulls differ: without a rect transform the result is a rectangle of zeros, without a
    // canvas it is the element's own rectangle, unsnapped.
    return PixelAdjustRect(ScriptingObjectToNative<RectTransform>(rect), ScriptingObjectToNative<Canvas>(canvas));
}

bool CanvasGroup_get_interactable(ScriptingObjectPtr self)
{
    return Self<CanvasGroup>(self).GetInteractable();
}
bool CanvasGroup_get_blocksRaycasts(ScriptingObjectPtr self)
{
    return Self<CanvasGroup>(self).GetBlocksRaycasts();
}
bool CanvasGroup_get_ignoreParentGroups(ScriptingObjectPtr self)
{
    return Self<CanvasGroup>(self).GetIgnoreParentGroups();
}

// The colour comes in by pointer, while GetColor hands one back by value; the script declarations
// have to follow each form.
void CanvasRenderer_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, const ColorRGBAf* color)
{
    Self<CanvasRenderer>(self).SetColor(*color);
}
ColorRGBAf CanvasRenderer_GetColor(ScriptingObjectPtr self)
{
    return Self<CanvasRenderer>(self).GetColor();
}
void CanvasRenderer_set_isMask(ScriptingObjectPtr self, bool value)
{
    Self<CanvasRenderer>(self).SetIsMask(value);
}
void CanvasRenderer_SetMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material, ScriptingObjectPtr texture)
{
    // The renderer is resolved first, so a bad self throws before the material and texture are
    // looked at.
    CanvasRenderer& renderer = Self<CanvasRenderer>(self);
    Object* m = ScriptingObjectToNative<Orrin::Material>(material);
    Object* t = ScriptingObjectToNative<Texture>(texture);
    // The renderer holds instance IDs, not pointers, and 0 stands for no material or no texture.
    renderer.SetMaterial(m != nullptr ? m->GetInstanceID() : 0, t != nullptr ? t->GetInstanceID() : 0);
}
void CanvasRenderer_SetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    CanvasRenderer& renderer = Self<CanvasRenderer>(self);
    int32_t count = 0;
    const UIVertex* records = ScriptVertexListRecords(list, count);
    // A null, mismatched or empty list still gets here, as a null pointer with a count of 0. The
    // records lie in the script's own array, so they are handed over at once and not kept.
    renderer.SetVertices(records, count);
}
// The size lets a script pass a larger reusable buffer: 12 with an array of 64 hands over the
// first 12 records, and 100 is cut to 64.
void CanvasRenderer_SetVerticesInternalArray(ScriptingObjectPtr self, ScriptingArrayPtr array, int32_t size)
{
    CanvasRenderer& renderer = Self<CanvasRenderer>(self);
    int32_t count = 0;
    const UIVertex* records = ScriptVertexArrayRecords(array, size, count);
    renderer.SetVertices(records, count);
}
void CanvasRenderer_Clear(ScriptingObjectPtr self)
{
    Self<CanvasRenderer>(self).Clear();
}
int32_t CanvasRenderer_get_absoluteDepth(ScriptingObjectPtr self)
{
    return Self<CanvasRenderer>(self).GetAbsoluteDepth();
}

// The render mode crosses as a plain number, so the script side must give its modes the same
// values as the native enumeration.
int32_t Canvas_get_renderMode(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).GetRenderMode();
}
bool Canvas_get_isRootCanvas(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).IsRootCanvas();
}
ScriptingObjectPtr Canvas_get_worldCamera(ScriptingObjectPtr self)
{
    return Wrap(Self<Canvas>(self).GetWorldCamera());
}
float Canvas_get_scaleFactor(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).GetScaleFactor();
}
// Sets the factor on this very canvas, whereas pixel snapping reads the root canvas's factor and
// is skipped when that is 0.
void Canvas_set_scaleFactor(ScriptingObjectPtr self, float value)
{
    Self<Canvas>(self).SetScaleFactor(value);
}
float Canvas_get_referencePixelsPerUnit(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).GetReferencePixelsPerUnit();
}
void Canvas_set_referencePixelsPerUnit(ScriptingObjectPtr self, float value)
{
    Self<Canvas>(self).SetReferencePixelsPerUnit(value);
}
bool Canvas_get_pixelPerfect(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).GetPixelPerfect();
}
// The order is the canvas's index in the manager, not a value the canvas holds. Without a manager
// the answer is 0, though an invalid self still throws because it is resolved first.
int32_t Canvas_get_renderOrder(ScriptingObjectPtr self)
{
    Canvas& canvas = Self<Canvas>(self);
    CanvasManager* manager = GetCanvasManager();
    return manager != nullptr ? manager->GetCanvasIndex(&canvas) : 0;
}
int32_t Canvas_get_sortingOrder(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).GetSortingOrder();
}
int32_t Canvas_get_cachedSortingLayerValue(ScriptingObjectPtr self)
{
    return Self<Canvas>(self).GetCachedSortingLayerValue();
}
// Static on the script side, hence no self parameter; the same holds for the text material below.
ScriptingObjectPtr Canvas_GetDefaultCanvasMaterial()
{
    return Wrap(Canvas::GetDefaultCanvasMaterial());
}
ScriptingObjectPtr Canvas_GetDefaultCanvasTextMaterial()
{
    return Wrap(Canvas::GetDefaultCanvasTextMaterial());
}
} // namespace

// The two strings of each entry are the script class and method name, and they are the contract
// with the scripts: a native function can be renamed freely, but a changed string must change in
// the script declaration too. This has to run before a script calls into these classes.
void RegisterUIBindings()
{
    REGISTER_BINDING("RectTransform", "INTERNAL_get_rect", RectTransform_INTERNAL_get_rect);
    REGISTER_BINDING("RectTransform", "INTERNAL_get_anchorMin", RectTransform_INTERNAL_get_anchorMin);
    REGISTER_BINDING("RectTransform", "INTERNAL_set_anchorMin", RectTransform_INTERNAL_set_anchorMin);
    REGISTER_BINDING("RectTransform", "INTERNAL_get_anchorMax", RectTransform_INTERNAL_get_anchorMax);
    REGISTER_BINDING("RectTransform", "INTERNAL_set_anchorMax", RectTransform_INTERNAL_set_anchorMax);
    REGISTER_BINDING("RectTransform", "INTERNAL_get_anchoredPosition", RectTransform_INTERNAL_get_anchoredPosition);
    REGISTER_BINDING("RectTransform", "INTERNAL_set_anchoredPosition", RectTransform_INTERNAL_set_anchoredPosition);
    REGISTER_BINDING("RectTransform", "INTERNAL_get_sizeDelta", RectTransform_INTERNAL_get_sizeDelta);
    REGISTER_BINDING("RectTransform", "INTERNAL_set_sizeDelta", RectTransform_INTERNAL_set_sizeDelta);
    REGISTER_BINDING("RectTransform", "INTERNAL_get_pivot", RectTransform_INTERNAL_get_pivot);
    REGISTER_BINDING("RectTransform", "INTERNAL_set_pivot", RectTransform_INTERNAL_set_pivot);
    REGISTER_BINDING("RectTransformUtility", "INTERNAL_CALL_RectangleContainsScreenPoint",
                     RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint);
    REGISTER_BINDING("RectTransformUtility", "INTERNAL_CALL_PixelAdjustPoint",
                     RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint);
    // Unlike its two neighbours this entry has no INTERNAL_CALL_ prefix, and its function returns
    // the structure by value instead of through an out pointer.
    REGISTER_BINDING("RectTransformUtility", "PixelAdjustRect", RectTransformUtility_PixelAdjustRect);
    REGISTER_BINDING("CanvasGroup", "get_interactable", CanvasGroup_get_interactable);
    REGISTER_BINDING("CanvasGroup", "get_blocksRaycasts", CanvasGroup_get_blocksRaycasts);
    REGISTER_BINDING("CanvasGroup", "get_ignoreParentGroups", CanvasGroup_get_ignoreParentGroups);
    REGISTER_BINDING("CanvasRenderer", "INTERNAL_CALL_SetColor", CanvasRenderer_INTERNAL_CALL_SetColor);
    REGISTER_BINDING("CanvasRenderer", "GetColor", CanvasRenderer_GetColor);
    REGISTER_BINDING("CanvasRenderer", "set_isMask", CanvasRenderer_set_isMask);
    REGISTER_BINDING("CanvasRenderer", "SetMaterial", CanvasRenderer_SetMaterial);
    // The list and array entries differ only in how the records are found; both end in the same
    // SetVertices call.
    REGISTER_BINDING("CanvasRenderer", "SetVerticesInternal", CanvasRenderer_SetVerticesInternal);
    REGISTER_BINDING("CanvasRenderer", "SetVerticesInternalArray", CanvasRenderer_SetVerticesInternalArray);
    REGISTER_BINDING("CanvasRenderer", "Clear", CanvasRenderer_Clear);
    REGISTER_BINDING("CanvasRenderer", "get_absoluteDepth", CanvasRenderer_get_absoluteDepth);
    // Of the Canvas properties registered here, only scaleFactor and referencePixelsPerUnit have
    // setters; the rest are read-only through these bindings.
    REGISTER_BINDING("Canvas", "get_renderMode", Canvas_get_renderMode);
    REGISTER_BINDING("Canvas", "get_isRootCanvas", Canvas_get_isRootCanvas);
    REGISTER_BINDING("Canvas", "get_worldCamera", Canvas_get_worldCamera);
    REGISTER_BINDING("Canvas", "get_scaleFactor", Canvas_get_scaleFactor);
    REGISTER_BINDING("Canvas", "set_scaleFactor", Canvas_set_scaleFactor);
    REGISTER_BINDING("Canvas", "get_referencePixelsPerUnit", Canvas_get_referencePixelsPerUnit);
    REGISTER_BINDING("Canvas", "set_referencePixelsPerUnit", Canvas_set_referencePixelsPerUnit);
    REGISTER_BINDING("Canvas", "get_pixelPerfect", Canvas_get_pixelPerfect);
    REGISTER_BINDING("Canvas", "get_renderOrder", Canvas_get_renderOrder);
    REGISTER_BINDING("Canvas", "get_sortingOrder", Canvas_get_sortingOrder);
    REGISTER_BINDING("Canvas", "get_cachedSortingLayerValue", Canvas_get_cachedSortingLayerValue);
    REGISTER_BINDING("Canvas", "GetDefaultCanvasMaterial", Canvas_GetDefaultCanvasMaterial);
    REGISTER_BINDING("Canvas", "GetDefaultCanvasTextMaterial", Canvas_GetDefaultCanvasTextMaterial);
}
