/*
 * Builds and edits object hierarchies for the interface. Children are parented and reset in one
 * shared helper, and the layer, pixel-snapping and ancestry functions walk the transform tree.
 * CreateUI ties these together: it finds or makes a root, makes sure that root has a panel and,
 * when it adds one, a camera, then moves the caller's hierarchy below the panel. The root's layer
 * has to be settled before its camera is made, because the camera's mask is computed from it.
 */
#include "UiToolkit/DORUTools.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUToolsPrivate.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>

// New child objects, hierarchy walks, and whole UI hierarchies: a root, its camera and its panel.

namespace UiToolkit
{

using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;


namespace
{
// Both objects must exist; the callers test the parent first. Only go itself takes the parent's
// layer, so children of a cloned prefab keep theirs.
void DORUToolsPlaceUnder(GameObject* go, GameObject* parent)
{
    ScriptRuntime::Ref<Transform> t = go->get_transform();
    // Parenting comes first because the three local values below are relative to the parent.
    t->set_parent(parent->get_transform().Get());
    t->set_localPosition(Vector3());
    t->set_localRotation(OrrinEngine::Quaternion::get_identity());
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    go->set_layer(parent->get_layer());
}
}

GameObject* DORUTools::AddChild(GameObject* parent, GameObject* prefab)
{
    OrrinEngine::Object* clone = OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(prefab));
    // Null when the clone is not a GameObject, and null is then what the caller gets.
    auto* go = ScriptRuntime::As<GameObject>(AsObject(clone));
    if (go && Exists(parent))
        DORUToolsPlaceUnder(go, parent);
    return go;
}

// The flag only selects the overload that makes an empty object, which does not read it. A
// UISprite child ends up named "Sprite".
OrrinEngine::Component* DORUTools::AddNamedComponentChild(GameObject* parent, bool undo, System::Type* type)
{
    GameObject* go = AddChild(parent, undo);
    go->set_name(TypeNameWithoutPrefix(type));
    return go->AddComponent(type);
}

// The type must derive from UIWidget, since the cast is unchecked.
UIWidget* DORUTools::AddChildWidget(GameObject* go, System::Type* type)
{
    // Taken before the child is added: the depth comes from the widgets on and below go, and the
    // new widget would be counted too.
    const int32_t depth = CalculateNextDepth(go);
    auto* w = static_cast<UIWidget*>(AddNamedComponentChild(go, false, type));
    w->set_width(100);
    w->set_height(100);
    w->set_depth(depth);
    return w;
}

UISprite* DORUTools::AddSprite(GameObject* go, UIAtlas* atlas, System::String* spriteName)
{
    UISpriteData* sp = Exists(atlas) ? atlas->GetSprite(spriteName) : nullptr;
    UISprite* sprite = AddWidget<UISprite>(go);
    // Only a sprite found in the atlas and having a border is sliced; a null atlas or an unknown
    // name falls back to simple.
    sprite->set_type(sp && sp->get_hasBorder() ? SpriteType::Sliced : SpriteType::Simple);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(spriteName);
    return sprite;
}

// Returns go itself when it has no parent.
GameObject* DORUTools::GetRoot(GameObject* go)
{
    Transform* t = go->get_transform().Get();
    while (Exists(t->get_parent()))
        t = t->get_parent();
    return t->get_gameObject().Get();
}

// Recurses through the whole subtree, go included; SetChildLayer is the variant that leaves the
// top object alone.
void DORUTools::SetLayer(GameObject* go, int32_t layer)
{
    go->set_layer(layer);
    ScriptRuntime::Ref<Transform> t = go->get_transform();
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        SetLayer(t->GetChild(i)->get_gameObject().Get(), layer);
}

void DORUTools::Broadcast(System::String* funcName)
{
    Broadcast(funcName, nullptr);
}

void DORUTools::Broadcast(System::String* funcName, System::Object* param)
{
    // The list is fixed before the first message goes out, so a receiver may destroy objects still
    // to come; hence the test in the loop.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<GameObject*>> all(FindActive<GameObject>());
    for (GameObject* go : *all)
        if (Exists(go))
            go->SendMessage(funcName, param, OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void DORUTools::MarkParentAsChanged(GameObject* go)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIRect*>> rects(DORUToolsComponentsBelow<UIRect>(go, false));
    for (UIRect* rect : *rects)
        rect->ParentHasChanged();
}

// Runs the frame hooks by name at once instead of waiting for a frame. Widgets go before panels in
// each stage, so a panel's LateUpdate finds its widgets already started and updated.
void DORUTools::ImmediatelyCreateDrawCalls(GameObject* root)
{
    System::String* start = System::String::New("Start");
    System::String* update = System::String::New("Update");
    ExecuteAll<UIWidget>(root, start);
    ExecuteAll<UIPanel>(root, start);
    ExecuteAll<UIWidget>(root, update);
    ExecuteAll<UIPanel>(root, update);
    ExecuteAll<UIPanel>(root, System::String::New("LateUpdate"));
}

void DORUTools::MakePixelPerfect(Transform* t)
{
    GameObject* go = t->get_gameObject().Get();
    UIWidget* w = go->GetComponent<UIWidget>().Get();
    if (Exists(w))
        w->MakePixelPerfect();
    // Anchors and roots place themselves; rounding them would fight that.
    static ScriptRuntime::Class* const s_AnchorClass = GetScriptImage()->FindClass("", "UIAnchor");
    // If the class is not in the image, nothing counts as anchored. Children are still visited
    // below an anchor or root.
    const bool anchored = s_AnchorClass && Exists(go->GetComponent(System::Type::GetTypeFromClass(s_AnchorClass)));
    if (!anchored && !Exists(go->GetComponent<UIRoot>().Get()))
    {
        t->set_localPosition(Round(t->get_localPosition()));
        t->set_localScale(Round(t->get_localScale()));
    }
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        MakePixelPerfect(t->GetChild(i));
}

GameObject* DORUTools::AddChild(GameObject* parent, bool)
{
    GameObject* go = ScriptRuntime::New<GameObject>();
    if (Exists(parent))
        DORUToolsPlaceUnder(go, parent);
    return go;
}

// An object counts as its own child, which CreateUI relies on when the panel sits on the topmost
// object.
bool DORUTools::IsChild(Transform* parent, Transform* child)
{
    if (!Exists(parent) || !Exists(child))
        return false;
    for (ScriptRuntime::Ref<Transform> t(child); Exists(t.Get()); t = t->get_parent())
        if (SameObject(t.Get(), parent))
            return true;
    return false;
}

// Changes everything below t but not t itself.
void DORUTools::SetChildLayer(Transform* t, int32_t layer)
{
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptRuntime::Ref<Transform> child(t->GetChild(i));
        child->get_gameObject()->set_layer(layer);
        SetChildLayer(child.Get(), layer);
    }
}

namespace
{
// The layer named "UI", else "2D UI"; 0 when neither exists, so the root lands on a real layer.
int32_t DORUToolsDefaultUILayer()
{
    int32_t layer = OrrinEngine::LayerMask::NameToLayer(System::String::New("UI"));
    if (layer == -1)
        layer = OrrinEngine::LayerMask::NameToLayer(System::String::New("2D UI"));
    return layer == -1 ? 0 : layer;
}

// Takes the first match in list order; entries may be destroyed objects, so each is tested before
// use.
UIRoot* DORUToolsRootOnLayer(int32_t layer)
{
    if (!UIRoot::list)
        return nullptr;
    for (int32_t i = 0; i < UIRoot::list->size; ++i)
    {
        UIRoot* r = (*UIRoot::list)[i];
        if (Exists(r) && r->get_gameObject()->get_layer() == layer)
            return r;
    }
    return nullptr;
}

// A camera drawing only the root's layer, over every other camera, which stops drawing that layer.
void DORUToolsAddUICamera(UIRoot* root, bool advanced3D)
{
    ScriptRuntime::Ref<GameObject> rootGo = root->get_gameObject();
    // One bit per layer: layer 5 gives 1 << 5 = 32.
    const int32_t mask = 1 << rootGo->get_layer();
    bool clearsColor = false;
    float depth = -1.0f;
    // Collected before the new camera exists, so its own depth and mask stay out of the loop.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Camera*>> cameras(
        DORUTools::FindActive<OrrinEngine::Camera>());
    if (cameras)
        for (OrrinEngine::Camera* c : *cameras)
        {
            const OrrinEngine::CameraClearFlags flags = c->get_clearFlags();
            if (flags == OrrinEngine::CameraClearFlags::SolidColor || flags == OrrinEngine::CameraClearFlags::Skybox)
                clearsColor = true;
            depth = std::max(depth, c->get_depth());
            c->set_cullingMask(c->get_cullingMask() & ~mask);
        }
    ScriptRuntime::Ref<OrrinEngine::Camera> cam = DORUTools::AddChild<OrrinEngine::Camera>(rootGo.Get(), false);
    ScriptRuntime::Ref<GameObject> camGo = cam->get_gameObject();
    camGo->AddComponent<UICamera>();
    // If another camera already clears the colour, only depth is cleared, which keeps the picture
    // underneath.
    cam->set_clearFlags(clearsColor ? OrrinEngine::CameraClearFlags::Depth : OrrinEngine::CameraClearFlags::SolidColor);
    cam->set_backgroundColor(OrrinEngine::Color::get_grey());
    cam->set_cullingMask(mask);
    // Cameras at -1 and 3 give 4; with no cameras the result is 0.
    cam->set_depth(depth + 1.0f);
    if (advanced3D)
    {
        cam->set_nearClipPlane(0.1f);
        cam->set_farClipPlane(4.0f);
        // The -700 is local to the root and so scales with it; it cannot be compared directly with
        // the clip planes.
        camGo->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, -700.0f));
    }
    else
    {
        cam->set_orthographic(true);
        cam->set_orthographicSize(1.0f);
        // The negative near plane lets the camera draw objects level with it or up to 10 units
        // behind it.
        cam->set_nearClipPlane(-10.0f);
        cam->set_farClipPlane(10.0f);
    }
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::AudioListener*>> listeners(
        DORUTools::FindActive<OrrinEngine::AudioListener>());
    if (!listeners || listeners->get_Length() == 0)
        camGo->AddComponent<OrrinEngine::AudioListener>();
}
}

// Returns the panel to draw under. A null trans just asks for a UI; a layer of -1 means the
// default layer if a root has to be made.
UIPanel* DORUTools::CreateUI(Transform* trans, bool advanced3D, int32_t layer)
{
    ScriptRuntime::Ref<UIRoot> root(Exists(trans) ? FindInParents<UIRoot>(trans) : nullptr);
    if (!Exists(root.Get()))
        root = DORUToolsRootOnLayer(layer);
    if (Exists(root.Get()))
    {
        auto* uic = reinterpret_cast<UICamera*>(
            root->get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UICamera>()));
        // A root of the other kind is not reused, nor is the hierarchy moved under it.
        if (Exists(uic) && uic->get_cachedCamera()->get_orthographic() == advanced3D)
        {
            trans = nullptr;
            root = nullptr;
        }
    }
    if (!Exists(root.Get()))
    {
        ScriptRuntime::Ref<GameObject> go(AddChild(nullptr, false));
        root = go->AddComponent<UIRoot>();
        // Must precede the camera's creation, which reads this layer for its mask.
        go->set_layer(layer != -1 ? layer : DORUToolsDefaultUILayer());
        go->set_name(System::String::New(advanced3D ? "UI Root (3D)" : "UI Root"));
        root->scalingStyle = advanced3D ? RootScaling::Constrained : RootScaling::Flexible;
    }
    ScriptRuntime::Ref<UIPanel> panel(reinterpret_cast<UIPanel*>(
        root->get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UIPanel>())));
    if (!Exists(panel.Get()))
    {
        DORUToolsAddUICamera(root.Get(), advanced3D);
        panel = root->get_gameObject()->AddComponent<UIPanel>();
    }
    if (Exists(trans))
    {
        ScriptRuntime::Ref<Transform> top(trans);
        while (Exists(top->get_parent()))
            top = top->get_parent();
        // The panel is at or below top, so parenting top under it would close a loop; top gets a
        // panel added to itself instead.
        if (IsChild(top.Get(), panel->get_transform().Get()))
            return top->get_gameObject()->AddComponent<UIPanel>().Get();
        // Scale and position are reset after parenting; the rotation is left alone.
        top->set_parent(panel->get_transform().Get());
        top->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        top->set_localPosition(Vector3());
        // Cameras draw by layer, so the moved objects take the panel's layer, as does everything
        // else below the panel.
        SetChildLayer(panel->get_cachedTransform(), panel->get_cachedGameObject()->get_layer());
    }
    return panel.Get();
}

}
