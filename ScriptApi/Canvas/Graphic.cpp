/*
 * Provides the base for drawable UI components and the registry that lists them by canvas. A
 * change marks vertices or material dirty and queues the graphic with CanvasUpdateRegistry, which
 * later calls Rebuild to do the work once. Geometry runs from OnFillVBO through the vertex
 * modifiers on the same object to the CanvasRenderer; the material runs through the material
 * modifiers in the same way. Enabling, disabling, reparenting and canvas changes keep
 * GraphicRegistry current, and must unregister from the old canvas before the cached one is
 * replaced. The default material, white texture and vertex list pool are shared by all graphics.
 */
#include "ScriptApi/Canvas/Graphic.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/IndexedSet.h"
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/TweenRunner.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Text/TextGenerator.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// Room for 75 quads of four vertices before a pooled list has to grow.
constexpr int32_t kVertexListCapacity = 300;

// The components of `self`'s game object that implement I, in component order, through a pooled list.
template <class I, class F>
void ForEachComponent(Component* self, F visit)
{
    // The list goes back to the pool only after the last visit, so a visitor that starts its own
    // walk works on a different list.
    ComponentList* found = ComponentListPool::Get();
    GetComponentsInto(self, ScriptRuntime::TypeObjectOf<I>(), found);
    for (int32_t i = 0; i < found->get_Count(); ++i)
        visit(reinterpret_cast<I*>(found->get_Item(i)));
    ComponentListPool::Release(found);
}

// Creates the pool on first use. Lists are grown when handed out and emptied when returned, so a
// fill starts with an empty list; clearing keeps the capacity, so a reused list need not allocate
// again.
ObjectPool<VertexList>* VboPool()
{
    if (!Graphic::s_VboPool)
    {
        auto* onGet = System::Action<VertexList*>::FromLambda([](VertexList* list) {
            if (list->get_Capacity() < kVertexListCapacity)
                list->set_Capacity(kVertexListCapacity);
        });
        auto* onRelease = System::Action<VertexList*>::FromLambda([](VertexList* list) { list->Clear(); });
        Graphic::s_VboPool = ScriptRuntime::New<ObjectPool<VertexList>>(onGet, onRelease);
    }
    return Graphic::s_VboPool;
}
} // namespace

Material* Graphic::s_DefaultUI = nullptr;
Texture2D* Graphic::s_WhiteTexture = nullptr;
ObjectPool<VertexList>* Graphic::s_VboPool = nullptr;

Graphic::Graphic() : m_ColorTweenRunner(ScriptRuntime::New<CoroutineTween::TweenRunner<CoroutineTween::ColorTween>>())
{
    // The runner is given its owning component here, before CrossFadeColor can start a tween on
    // it.
    m_ColorTweenRunner->Init(this);
}

// Marks the layout without an activity check or callback. OnDisable and
// OnBeforeTransformParentChanged use it directly, because SetLayoutDirty does nothing for an
// inactive graphic.
void Graphic::MarkLayoutForRebuild()
{
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

// Fades the colour held by the CanvasRenderer, not m_Color, so no vertices are rebuilt during the
// fade and get_color keeps its value.
void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    if (!renderer || (!useRGB && !useAlpha))
        return;
    // Starting from the renderer's present colour lets a new fade continue from wherever an
    // earlier one had got to.
    const Color current = renderer->GetColor();
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
        current.a == targetColor.a)
        return;
    CoroutineTween::ColorTween tween;
    tween.m_StartColor = current;
    tween.m_TargetColor = targetColor;
    tween.m_Duration = duration;
    // The case with neither flag set returned above, so the last branch means alpha alone.
    tween.m_TweenMode = useRGB && useAlpha ? CoroutineTween::ColorTweenMode::All
                        : useRGB           ? CoroutineTween::ColorTweenMode::RGB
                                           : CoroutineTween::ColorTweenMode::Alpha;
    tween.m_IgnoreTimeScale = ignoreTimeScale;
    // Each tween step calls SetColor on the renderer. Without this listener the tween would have
    // no valid target and would do nothing.
    tween.AddOnChangedCallback(System::Action<Color>::FromMember<&CanvasRenderer::SetColor>(renderer));
    m_ColorTweenRunner->StartTween(tween);
}

// Only the alpha of the made-up colour matters: with useRGB false the tween keeps the renderer's
// red, green and blue.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    CrossFadeColor(CreateColorFromAlpha(alpha), duration, ignoreTimeScale, true, false);
}

// Both interface calls below go by script name, which must match the AbstractMethod registrations
// further down.
void IVertexModifier::ModifyVertices(VertexList* verts)
{
    SCRIPT_INTERFACE_CALL(void, "ModifyVertices", 1, verts);
}
void IGraphicEnabledDisabled::OnSiblingGraphicEnabledDisabled()
{
    SCRIPT_INTERFACE_CALL(void, "OnSiblingGraphicEnabledDisabled", 0);
}

// The colour is written into each vertex by OnFillVBO, so a change dirties the vertices and not
// the material. Setting an equal colour queues nothing.
void Graphic::set_color(Color value)
{
    if (m_Color.r == value.r && m_Color.g == value.g && m_Color.b == value.b && m_Color.a == value.a)
        return;
    m_Color = value;
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

Material* Graphic::get_defaultGraphicMaterial()
{
    // The shared material is fetched again if its engine object has been destroyed, which leaves
    // the pointer set but the object unusable.
    if (!s_DefaultUI || !OrrinEngine::Object::op_Implicit(s_DefaultUI))
        s_DefaultUI = Canvas::GetDefaultCanvasMaterial();
    return s_DefaultUI;
}

// The hook a subclass overrides to supply another fallback; get_material reaches it by a virtual
// call.
Material* Graphic::get_defaultMaterial()
{
    return get_defaultGraphicMaterial();
}

// An unset or destroyed material falls back to the default one, so setting null returns the
// graphic to its default look.
Material* Graphic::get_material()
{
    if (m_Material && Object::op_Implicit(m_Material))
        return m_Material;
    return ScriptRuntime::CallVirtual<&Graphic::get_defaultMaterial>(this);
}

void Graphic::set_material(Material* value)
{
    // Compared by reference: changing properties of the same material object does not mark the
    // graphic dirty here.
    if (m_Material == value)
        return;
    m_Material = value;
    ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

// Passes the material through the modifiers on this object in component order, each receiving the
// previous one's result. With two modifiers the second sees what the first returned; with none the
// base material is used.
Material* Graphic::get_materialForRendering()
{
    Material* current = ScriptRuntime::CallVirtual<&Graphic::get_material>(this);
    ForEachComponent<IMaterialModifier>(this, [&](IMaterialModifier* modifier) {
        current = modifier->GetModifiedMaterial(current);
    });
    return current;
}

// The base graphic draws with plain white, so vertex colour alone decides how it looks. The
// texture is fetched in OnEnable.
Texture* Graphic::get_mainTexture()
{
    return reinterpret_cast<Texture*>(s_WhiteTexture);
}

RectTransform* Graphic::get_rectTransform()
{
    if (!m_RectTransform)
        m_RectTransform = GetComponent<RectTransform>().Get();
    return m_RectTransform;
}

// Looks the canvas up again only if the cached one is unset or destroyed. A live but outdated
// canvas is returned as it is, which is why the hierarchy callbacks call CacheCanvas themselves.
Canvas* Graphic::get_canvas()
{
    if (!m_Canvas || !OrrinEngine::Object::op_Implicit(m_Canvas))
        CacheCanvas();
    return m_Canvas;
}

CanvasRenderer* Graphic::get_canvasRenderer()
{
    if (!m_CanvasRender || !OrrinEngine::Object::op_Implicit(m_CanvasRender))
        m_CanvasRender = GetComponent<CanvasRenderer>().Get();
    return m_CanvasRender;
}

// Needs a CanvasRenderer on the object; the result of the lookup is not tested.
int32_t Graphic::get_depth()
{
    return get_canvasRenderer()->get_absoluteDepth();
}

void Graphic::CacheCanvas()
{
    CanvasList* canvases = CanvasListPool::Get();
    get_gameObject()->GetComponentsForList(ScriptRuntime::TypeObjectOf<Canvas>(), ScriptRuntime::TypeObjectOf<Canvas>(),
                                           true, false, true, canvases);
    // The first canvas in the list wins. An empty list leaves m_Canvas as it was.
    if (canvases->get_Count() > 0)
        m_Canvas = canvases->get_Item(0);
    CanvasListPool::Release(canvases);
}

// Each of the three calls is virtual and makes its own activity check, so an inactive graphic
// queues nothing.
void Graphic::SetAllDirty()
{
    ScriptRuntime::CallVirtual<&Graphic::SetLayoutDirty>(this);
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
    ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

// Unlike the other two there is no flag to set, as the layout work belongs to LayoutRebuilder and
// not to this class's Rebuild.
void Graphic::SetLayoutDirty()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    MarkLayoutForRebuild();
    if (m_OnDirtyLayoutCallback)
        m_OnDirtyLayoutCallback->Invoke();
}

void Graphic::SetVerticesDirty()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // Rebuild acts on this flag; being queued alone redraws nothing. If the registry refuses the
    // graphic because graphic stages are running, the flag stays set for a later rebuild.
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (m_OnDirtyVertsCallback)
        m_OnDirtyVertsCallback->Invoke();
}

void Graphic::SetMaterialDirty()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // Kept apart from the vertex flag so that a new colour does not cause the material to be set
    // again, nor a new material the geometry to be rebuilt.
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (m_OnDirtyMaterialCallback)
        m_OnDirtyMaterialCallback->Invoke();
}

// The canvas is cached afresh before registering, since the object may have moved while disabled.
// The white texture is made ready before the graphic is queued, because UpdateMaterial will ask
// for it.
void Graphic::OnEnable()
{
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    if (!s_WhiteTexture || !OrrinEngine::Object::op_Implicit(reinterpret_cast<Object*>(s_WhiteTexture)))
        s_WhiteTexture = Texture2D::get_whiteTexture();
    ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
    SendGraphicEnabledDisabled();
}

// Undoes OnEnable: leaves the canvas's set and the rebuild queues, then clears the renderer so the
// graphic stops being drawn.
void Graphic::OnDisable()
{
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (CanvasRenderer* renderer = get_canvasRenderer())
        renderer->Clear();
    // Marked directly, because the space the graphic took up must be laid out again even though it
    // is no longer active.
    MarkLayoutForRebuild();
    SendGraphicEnabledDisabled();
}

// Tells components on the same object; both OnEnable and OnDisable send this one message, so a
// listener has to check the state itself.
void Graphic::SendGraphicEnabledDisabled()
{
    ForEachComponent<IGraphicEnabledDisabled>(
        this, [](IGraphicEnabledDisabled* listener) { listener->OnSiblingGraphicEnabledDisabled(); });
}

void Graphic::OnCanvasHierarchyChanged()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // Remembered because CacheCanvas overwrites the field, and the graphic has to leave the old
    // canvas's set before joining the new one. Unregistering copes with a null or destroyed
    // previous canvas.
    Canvas* previous = m_Canvas;
    CacheCanvas();
    if (previous == m_Canvas)
        return;
    GraphicRegistry::UnregisterGraphicForCanvas(previous, this);
    GraphicRegistry::RegisterGraphicForCanvas(m_Canvas, this);
}

// The vertices are built from the rectangle, so a new size always dirties them.
void Graphic::OnRectTransformDimensionsChange()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
    // While layout stages run, the size change is normally their own result; marking the layout
    // then would feed the element back into the queue being walked.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        ScriptRuntime::CallVirtual<&Graphic::SetLayoutDirty>(this);
}

// Runs while the old parent is still in place, so both the canvas left and the layout marked are
// the old ones.
void Graphic::OnBeforeTransformParentChanged()
{
    GraphicRegistry::UnregisterGraphicForCanvas(get_canvas(), this);
    MarkLayoutForRebuild();
}

void Graphic::OnTransformParentChanged()
{
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    // get_canvas alone would return the old canvas for as long as it lives, so the cache is
    // renewed before registering.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(get_canvas(), this);
    ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

void Graphic::OnDidApplyAnimationProperties()
{
    // The callback does not say which properties changed, so everything is marked.
    ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

// Called once for each stage of the graphic queue. The work is done in PreRender, and
// LatePreRender passes through unused here.
void Graphic::Rebuild(CanvasUpdate update)
{
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty)
    {
        ScriptRuntime::CallVirtual<&Graphic::UpdateGeometry>(this);
        m_VertsDirty = false;
    }
    if (m_MaterialDirty)
    {
        ScriptRuntime::CallVirtual<&Graphic::UpdateMaterial>(this);
        m_MaterialDirty = false;
    }
}

// Builds the vertex list, lets the modifiers edit it and gives it to the renderer, which the
// object must have.
void Graphic::UpdateGeometry()
{
    VertexList* vertices = VboPool()->Get();
    RectTransform* rect = get_rectTransform();
    if (rect)
    {
        Rect r = rect->get_rect();
        // A rectangle with negative width or height is not filled, but the steps below still run,
        // so the renderer receives an empty list plus whatever the modifiers add, and not the old
        // geometry.
        if (r.m_Width >= 0 && r.m_Height >= 0)
            ScriptRuntime::CallVirtual<&Graphic::OnFillVBO>(this, vertices);
    }
    ForEachComponent<IVertexModifier>(this, [&](IVertexModifier* modifier) { modifier->ModifyVertices(vertices); });
    // Must come before Release, which empties the list.
    get_canvasRenderer()->SetVertices(vertices);
    VboPool()->Release(vertices);
}

void Graphic::UpdateMaterial()
{
    // The graphic may have become inactive between being queued and being rebuilt.
    if (!ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        return;
    get_canvasRenderer()->SetMaterial(ScriptRuntime::CallVirtual<&Graphic::get_materialForRendering>(this),
                                      ScriptRuntime::CallVirtual<&Graphic::get_mainTexture>(this));
}

// Fills in one quad over the rectangle. A rectangle at (-50, -20) sized 100 by 40 gives corners
// (-50, -20), (-50, 20), (50, 20) and (50, -20), with texture coordinates running from (0, 0) at
// the first to (1, 1) at the third.
void Graphic::OnFillVBO(VertexList* vbo)
{
    const Rect r = GetPixelAdjustedRect();
    const float xMin = r.m_XMin, yMin = r.m_YMin, xMax = r.m_XMin + r.m_Width, yMax = r.m_YMin + r.m_Height;
    // Copying simpleVert supplies the vertex attributes that are not set here; the loop then
    // changes only position and texture coordinate.
    UIVertex vertex = UIVertex::simpleVert;
    vertex.color = Color32(m_Color);
    // The order is bottom left, top left, top right, bottom right. It goes round the edge, so four
    // consecutive vertices outline one quad.
    const float corners[4][4] = {{xMin, yMin, 0, 0}, {xMin, yMax, 0, 1}, {xMax, yMax, 1, 1}, {xMax, yMin, 1, 0}};
    for (const auto& corner : corners)
    {
        vertex.position = Vector3(corner[0], corner[1], 0);
        vertex.uv0 = Vector2(corner[2], corner[3]);
        vbo->Add(vertex);
    }
}

// Snaps the rectangle to pixels only on a pixel-perfect canvas; without a canvas the plain
// rectangle is returned.
Rect Graphic::GetPixelAdjustedRect()
{
    Canvas* canvas = get_canvas();
    if (canvas && canvas->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustRect(get_rectTransform(), canvas);
    return get_rectTransform()->get_rect();
}

// Applies the same condition as GetPixelAdjustedRect, so points and rectangles are adjusted alike.
Vector2 Graphic::PixelAdjustPoint(Vector2 point)
{
    Canvas* canvas = get_canvas();
    if (canvas && canvas->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustPoint(point, get_transform().Get(), canvas);
    return point;
}

// Asks each raycast filter on this object and on its ancestors up to the root. One refusal is
// enough to reject the point; with no filters at all the result is true.
bool Graphic::Raycast(Vector2 sp, Camera* eventCamera)
{
    bool parentGroupsIgnored = false;
    for (Transform* t = get_transform().Get(); t; t = t->get_parent())
    {
        System::Array* components = t->GetComponents(ScriptRuntime::TypeObjectOf<ICanvasRaycastFilter>());
        for (int32_t i = 0; components && i < components->get_Length(); ++i)
        {
            System::Object* component = components->GetValue(i);
            auto* filter = reinterpret_cast<ICanvasRaycastFilter*>(component);
            const bool isGroup =
                ScriptRuntime::IsAssignableFrom(ScriptRuntime::ClassOf<CanvasGroup>(), component->GetClass());
            // Once a group has declared that it ignores its parents, further groups are passed
            // over. Other kinds of filter higher up are still asked: a blocking outer group no
            // longer matters, but an outer non-group filter can still reject the point.
            if (isGroup && parentGroupsIgnored)
                continue;
            if (!filter->IsRaycastLocationValid(sp, eventCamera))
                return false;
            // Set after the group's own check, so a group that ignores its parents still has its
            // say.
            if (isGroup && static_cast<CanvasGroup*>(component)->get_ignoreParentGroups())
                parentGroupsIgnored = true;
        }
    }
    return true;
}

// Delegates are immutable, so the result of Combine or Remove is stored back. Removing the last
// listener leaves null, which is why the dirty methods test the field before invoking it.
#define GRAPHIC_CALLBACK(Field, Register, Unregister)                                                           \
    void Graphic::Register(System::Action<>* action)                                                          \
    {                                                                                                          \
        Field = static_cast<System::Action<>*>(System::Delegate::Combine(Field, action));                      \
    }                                                                                                          \
    void Graphic::Unregister(System::Action<>* action)                                                        \
    {                                                                                                          \
        Field = static_cast<System::Action<>*>(System::Delegate::Remove(Field, action));                       \
    }
GRAPHIC_CALLBACK(m_OnDirtyLayoutCallback, RegisterDirtyLayoutCallback, UnregisterDirtyLayoutCallback)
GRAPHIC_CALLBACK(m_OnDirtyVertsCallback, RegisterDirtyVerticesCallback, UnregisterDirtyVerticesCallback)
GRAPHIC_CALLBACK(m_OnDirtyMaterialCallback, RegisterDirtyMaterialCallback, UnregisterDirtyMaterialCallback)
#undef GRAPHIC_CALLBACK

GraphicRegistry* GraphicRegistry::s_Instance = nullptr;
IndexedSet<Graphic*>* GraphicRegistry::s_EmptyList = nullptr;

// The map goes from canvas to the set of graphics registered on it; sets are added when a canvas
// gets its first graphic.
GraphicRegistry::GraphicRegistry()
    : m_Graphics(ScriptRuntime::New<System::Collections::Generic::Dictionary<Canvas*, IndexedSet<Graphic*>*>>())
{
}

GraphicRegistry* GraphicRegistry::get_instance()
{
    if (!s_Instance)
        s_Instance = ScriptRuntime::New<GraphicRegistry>();
    return s_Instance;
}

// A null or destroyed canvas is ignored, so a graphic outside any canvas is listed nowhere.
void GraphicRegistry::RegisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!c || !OrrinEngine::Object::op_Implicit(c))
        return;
    auto* graphics = get_instance()->m_Graphics;
    IndexedSet<Graphic*>* set = nullptr;
    if (!graphics->TryGetValue(c, set))
    {
        set = ScriptRuntime::New<IndexedSet<Graphic*>>();
        graphics->Add(c, set);
    }
    set->Add(graphic);
}

// Takes the graphic out of the canvas's set; the set itself stays in the map for later graphics,
// even when empty.
void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* c, Graphic* graphic)
{
    if (!c || !OrrinEngine::Object::op_Implicit(c))
        return;
    IndexedSet<Graphic*>* set = nullptr;
    if (get_instance()->m_Graphics->TryGetValue(c, set))
        set->Remove(graphic);
}

// Returns the live set, which changes as graphics come and go. An unknown canvas gets one shared
// empty set instead of null; callers must not add to it, or the graphic would show up for every
// unknown canvas.
IndexedSet<Graphic*>* GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas)
{
    IndexedSet<Graphic*>* set = nullptr;
    if (get_instance()->m_Graphics->TryGetValue(canvas, set))
        return set;
    if (!s_EmptyList)
        s_EmptyList = ScriptRuntime::New<IndexedSet<Graphic*>>();
    return s_EmptyList;
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::IVertexModifier, "OrrinEngine.UI", "IVertexModifier",
                        OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void(OrrinEngine::UI::VertexList*)>("ModifyVertices");
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::IGraphicEnabledDisabled, "OrrinEngine.UI", "IGraphicEnabledDisabled",
                        OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void()>("OnSiblingGraphicEnabledDisabled");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Graphic, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI", "Graphic",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::Graphic;
    using namespace ScriptRuntime;
    // Lets the graphic stand in the registry's queues, which reach Rebuild by name through this
    // interface.
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
    builder.StaticField<&Graphic::s_DefaultUI>("s_DefaultUI", kFieldPrivate);
    builder.StaticField<&Graphic::s_WhiteTexture>("s_WhiteTexture", kFieldPrivate);
    builder.StaticField<&Graphic::s_VboPool>("s_VboPool", kFieldPrivate);
    // Material and colour are the saved settings; the other instance fields below are caches,
    // flags, callbacks and the tween runner, rebuilt at run time and marked as not serialized.
    builder.Field<&Graphic::m_Material>("m_Material", kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Graphic::m_Color>("m_Color", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Graphic::m_RectTransform>("m_RectTransform", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Graphic::m_CanvasRender>("m_CanvasRender", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Graphic::m_Canvas>("m_Canvas", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Graphic::m_VertsDirty>("m_VertsDirty", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Graphic::m_MaterialDirty>("m_MaterialDirty", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Graphic::m_OnDirtyLayoutCallback>("m_OnDirtyLayoutCallback", kFieldFamily | kFieldNotSerialized);
    builder.Field<&Graphic::m_OnDirtyVertsCallback>("m_OnDirtyVertsCallback", kFieldFamily | kFieldNotSerialized);
    builder.Field<&Graphic::m_OnDirtyMaterialCallback>("m_OnDirtyMaterialCallback",
                                                       kFieldFamily | kFieldNotSerialized);
    builder.Field<&Graphic::m_ColorTweenRunner>("m_ColorTweenRunner", kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Graphic::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Graphic::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&Graphic::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    builder.Override<&Graphic::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kMethodFamily);
    builder.Override<&Graphic::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    builder.Override<&Graphic::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    builder.Override<&Graphic::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kMethodFamily);
    // The methods called through CallVirtual above need a virtual registration here, or a script
    // subclass's override would not be reached.
    builder.Virtual<&Graphic::SetAllDirty>("SetAllDirty");
    builder.Virtual<&Graphic::SetLayoutDirty>("SetLayoutDirty");
    builder.Virtual<&Graphic::SetVerticesDirty>("SetVerticesDirty");
    builder.Virtual<&Graphic::SetMaterialDirty>("SetMaterialDirty");
    builder.Virtual<&Graphic::get_defaultMaterial>("get_defaultMaterial");
    builder.Virtual<&Graphic::get_material>("get_material");
    builder.Virtual<&Graphic::set_material>("set_material");
    builder.Virtual<&Graphic::get_materialForRendering>("get_materialForRendering");
    builder.Virtual<&Graphic::get_mainTexture>("get_mainTexture");
    builder.Virtual<&Graphic::Rebuild>("Rebuild");
    builder.Virtual<&Graphic::UpdateGeometry>("UpdateGeometry", kMethodFamily);
    builder.Virtual<&Graphic::UpdateMaterial>("UpdateMaterial", kMethodFamily);
    builder.Virtual<&Graphic::OnFillVBO>("OnFillVBO", kMethodFamily);
    builder.Virtual<&Graphic::SetNativeSize>("SetNativeSize");
    builder.Virtual<&Graphic::Raycast>("Raycast");
    // Not virtual: a subclass changes its fallback through get_defaultMaterial, while this
    // accessor keeps giving the shared material.
    builder.Method<&Graphic::get_defaultGraphicMaterial>("get_defaultGraphicMaterial");
    builder.Method<&Graphic::get_color>("get_color");
    builder.Method<&Graphic::set_color>("set_color");
    builder.Method<&Graphic::get_rectTransform>("get_rectTransform");
    builder.Method<&Graphic::get_canvas>("get_canvas");
    builder.Method<&Graphic::get_canvasRenderer>("get_canvasRenderer");
    builder.Method<&Graphic::get_depth>("get_depth");
    builder.Method<&Graphic::GetPixelAdjustedRect>("GetPixelAdjustedRect");
    builder.Method<&Graphic::PixelAdjustPoint>("PixelAdjustPoint");
    builder.Method<&Graphic::RegisterDirtyLayoutCallback>("RegisterDirtyLayoutCallback");
    builder.Method<&Graphic::UnregisterDirtyLayoutCallback>("UnregisterDirtyLayoutCallback");
    builder.Method<&Graphic::RegisterDirtyVerticesCallback>("RegisterDirtyVerticesCallback");
    builder.Method<&Graphic::UnregisterDirtyVerticesCallback>("UnregisterDirtyVerticesCallback");
    builder.Method<&Graphic::RegisterDirtyMaterialCallback>("RegisterDirtyMaterialCallback");
    builder.Method<&Graphic::UnregisterDirtyMaterialCallback>("UnregisterDirtyMaterialCallback");
    // CrossFadeColor is overloaded, so a cast picks each version: four parameters here, five in
    // the next registration, under one script name.
    builder.Method<static_cast<void (Graphic::*)(OrrinEngine::Color, float, bool, bool)>(&Graphic::CrossFadeColor)>(
        "CrossFadeColor");
    builder.Method<static_cast<void (Graphic::*)(OrrinEngine::Color, float, bool, bool, bool)>(&Graphic::CrossFadeColor)>(
        "CrossFadeColor");
    builder.Method<&Graphic::CrossFadeAlpha>("CrossFadeAlpha");
    builder.Method<&Graphic::CreateColorFromAlpha>("CreateColorFromAlpha", kMethodPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::GraphicRegistry, System::Object, "OrrinEngine.UI", "GraphicRegistry",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::GraphicRegistry;
    builder.StaticField<&GraphicRegistry::s_Instance>("s_Instance", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&GraphicRegistry::s_EmptyList>("s_EmptyList", ScriptRuntime::kFieldPrivate);
    builder.Field<&GraphicRegistry::m_Graphics>("m_Graphics", ScriptRuntime::kFieldPrivate);
    builder.Method<&GraphicRegistry::get_instance>("get_instance");
    builder.Method<&GraphicRegistry::RegisterGraphicForCanvas>("RegisterGraphicForCanvas");
    builder.Method<&GraphicRegistry::UnregisterGraphicForCanvas>("UnregisterGraphicForCanvas");
    builder.Method<&GraphicRegistry::GetGraphicsForCanvas>("GetGraphicsForCanvas");
}
