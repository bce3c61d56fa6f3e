#include "UiToolkit/DORUTools.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>

// New child objects, hierarchy walks, and whole UI hierarchies: a root, its camera and its panel.

namespace UiToolkit
{

using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;

GameObject* DORUTools::AddChild(GameObject* parent, bool)
{
    GameObject* go = ScriptRuntime::New<GameObject>();
    if (Exists(parent))
    {
        ScriptRuntime::Ref<Transform> t = go->get_transform();
        t->set_parent(parent->get_transform().Get());
        t->set_localPosition(Vector3());
        t->set_localRotation(OrrinEngine::Quaternion::get_identity());
        t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        go->set_layer(parent->get_layer());
    }
    return go;
}

bool DORUTools::IsChild(Transform* parent, Transform* child)
{
    if (!Exists(parent) || !Exists(child))
        return false;
    for (ScriptRuntime::Ref<Transform> t(child); Exists(t.Get()); t = t->get_parent())
        if (SameObject(t.Get(), parent))
            return true;
    return false;
}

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
    const int32_t mask = 1 << rootGo->get_layer();
    bool clearsColor = false;
    float depth = -1.0f;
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
    GameObject* camGo = DORUTools::AddChild(rootGo.Get(), false);
    camGo->set_name(System::String::New("Camera"));
    ScriptRuntime::Ref<OrrinEngine::Camera> cam = camGo->AddComponent<OrrinEngine::Camera>();
    camGo->AddComponent<UICamera>();
    cam->set_clearFlags(clearsColor ? OrrinEngine::CameraClearFlags::Depth : OrrinEngine::CameraClearFlags::SolidColor);
    cam->set_backgroundColor(OrrinEngine::Color::get_grey());
    cam->set_cullingMask(mask);
    cam->set_depth(depth + 1.0f);
    if (advanced3D)
    {
        cam->set_nearClipPlane(0.1f);
        cam->set_farClipPlane(4.0f);
        camGo->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, -700.0f));
    }
    else
    {
        cam->set_orthographic(true);
        cam->set_orthographicSize(1.0f);
        cam->set_nearClipPlane(-10.0f);
        cam->set_farClipPlane(10.0f);
    }
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::AudioListener*>> listeners(
        DORUTools::FindActive<OrrinEngine::AudioListener>());
    if (!listeners || listeners->get_Length() == 0)
        camGo->AddComponent<OrrinEngine::AudioListener>();
}
}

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
        if (IsChild(top.Get(), panel->get_transform().Get()))
            return top->get_gameObject()->AddComponent<UIPanel>().Get();
        top->set_parent(panel->get_transform().Get());
        top->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        top->set_localPosition(Vector3());
        SetChildLayer(panel->get_cachedTransform(), panel->get_cachedGameObject()->get_layer());
    }
    return panel.Get();
}

}
