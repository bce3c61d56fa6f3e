/*
 * Works out points of a camera's view, switches object trees on and off, removes objects and picks
 * the camera for a layer, then binds the class to the script runtime. The shorter view overloads
 * fill in a depth or a null transform and all end in ViewPoints, which writes its four results
 * into the one array held in mSides. A caller therefore has to read or copy them before the next
 * view call. Switching an object on takes two passes over its tree: activation first, then panel
 * attachment.
 */
#include "UiToolkit/DORUTools.h"

#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIWidget.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Screen.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

// Null until the first view call, which creates the four elements that later calls reuse instead
// of allocating.
ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* DORUTools::mSides = nullptr;

namespace
{
using OrrinEngine::Vector3;

// Stands outside the class yet reads and sets mSides, so that field has to stay public in C++
// although scripts see it as private.
ScriptRuntime::ArrayOf<Vector3>* SharedSides()
{
    if (DORUTools::mSides == nullptr)
        DORUTools::mSides = ScriptRuntime::ArrayOf<Vector3>::New(4);
    return DORUTools::mSides;
}

float MidDepth(OrrinEngine::Camera* cam)
{
    ScriptRuntime::Ref<OrrinEngine::Camera> c(cam);
    return OrrinEngine::Mathf::Lerp(c->get_nearClipPlane(), c->get_farClipPlane(), 0.5f);
}

// The four points of the view at the depth: orthographic ones from the size and aspect, perspective ones through
// the viewport; `points` are the viewport positions (0..1) of the four.
ScriptRuntime::ArrayOf<Vector3>* ViewPoints(OrrinEngine::Camera* cam, float depth, OrrinEngine::Transform* relativeTo,
                                           const float (&points)[4][2])
{
    ScriptRuntime::Ref<OrrinEngine::Camera> c(cam);
    ScriptRuntime::ArrayOf<Vector3>* sides = SharedSides();
    Vector3* out = sides->Data();
    // An orthographic view is equally wide and high at every depth, so its points are built in the
    // camera's own axes and depth only moves them along the local z axis.
    if (c->get_orthographic())
    {
        // This is half the height of the view, which is why y runs from -os to os below.
        const float os = c->get_orthographicSize();
        const OrrinEngine::Vector2 screen = DORUTools::get_screenSize();
        const OrrinEngine::Rect rect = c->get_rect();
        // The screen's ratio times the viewport rectangle's ratio is the width over height of the
        // area this camera draws: 1920 x 1080 with a rectangle 0.5 wide and 1 high gives 1.778 *
        // 0.5 = 0.889.
        const float aspect = (screen.x / screen.y) * (rect.get_width() / rect.get_height());
        ScriptRuntime::Ref<OrrinEngine::Transform> t = c->get_transform();
        const OrrinEngine::Quaternion rotation = t->get_rotation();
        const Vector3 position = t->get_position();
        for (int32_t i = 0; i < 4; ++i)
        {
            // With os 5 and aspect 2, the viewport values 0, 0.5 and 1 become x = -10, 0 and 10.
            const float x = OrrinEngine::Mathf::Lerp(-os * aspect, os * aspect, points[i][0]);
            const float y = OrrinEngine::Mathf::Lerp(-os, os, points[i][1]);
            // Only rotation and position are applied, so a scale on the camera's transform does
            // not stretch the points.
            out[i] = rotation * Vector3(x, y, depth) + position;
        }
    }
    else
        for (int32_t i = 0; i < 4; ++i)
            out[i] = c->ViewportToWorldPoint(Vector3(points[i][0], points[i][1], depth));
    // Both branches leave world positions in the array, so one conversion in place serves them
    // both; without relativeTo the points stay in world space.
    if (OrrinEngine::Object::op_Implicit(relativeTo))
        for (int32_t i = 0; i < 4; ++i)
            out[i] = relativeTo->InverseTransformPoint(out[i]);
    return sides;
}

// ViewPoints writes row i to element i, so the row order is the order callers index by; changing
// it changes what they read.
constexpr float kSidePoints[4][2] = {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}};
// Runs clockwise from the bottom left, so elements 0 and 2 are opposite corners, as are 1 and 3.
constexpr float kCornerPoints[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
}

OrrinEngine::Vector2 DORUTools::get_screenSize()
{
    // The conversion to float keeps the division in ViewPoints from being an integer one, which
    // would turn 1920 / 1080 into 1.
    return OrrinEngine::Vector2(float(OrrinEngine::Screen::get_width()), float(OrrinEngine::Screen::get_height()));
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetSides(OrrinEngine::Camera* cam)
{
    return GetSides(cam, MidDepth(cam), nullptr);
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetSides(OrrinEngine::Camera* cam, float depth)
{
    return GetSides(cam, depth, nullptr);
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetSides(OrrinEngine::Camera* cam, OrrinEngine::Transform* relativeTo)
{
    return GetSides(cam, MidDepth(cam), relativeTo);
}

// The depth is measured from the camera even when relativeTo is given; that transform only changes
// the space of the finished points.
ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetSides(OrrinEngine::Camera* cam, float depth,
                                                     OrrinEngine::Transform* relativeTo)
{
    return ViewPoints(cam, depth, relativeTo, kSidePoints);
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetWorldCorners(OrrinEngine::Camera* cam)
{
    return GetWorldCorners(cam, MidDepth(cam), nullptr);
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetWorldCorners(OrrinEngine::Camera* cam, float depth)
{
    return GetWorldCorners(cam, depth, nullptr);
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetWorldCorners(OrrinEngine::Camera* cam,
                                                            OrrinEngine::Transform* relativeTo)
{
    return GetWorldCorners(cam, MidDepth(cam), relativeTo);
}

ScriptRuntime::ArrayOf<Vector3>* DORUTools::GetWorldCorners(OrrinEngine::Camera* cam, float depth,
                                                            OrrinEngine::Transform* relativeTo)
{
    return ViewPoints(cam, depth, relativeTo, kCornerPoints);
}

bool DORUTools::GetActive(OrrinEngine::Behaviour* mb)
{
    // The existence test comes first so that nothing is read from a missing component. An enabled
    // component still counts as inactive when an ancestor of its object is switched off.
    return OrrinEngine::Object::op_Implicit(mb) && mb->get_enabled() && mb->get_gameObject()->get_activeInHierarchy();
}

bool DORUTools::GetActive(OrrinEngine::GameObject* go)
{
    // Asks about the whole hierarchy, so an object that is itself switched on below an inactive
    // parent gives false.
    return OrrinEngine::Object::op_Implicit(go) && go->get_activeInHierarchy();
}

void DORUTools::SetActive(OrrinEngine::GameObject* go, bool state, bool compatibilityMode)
{
    if (!OrrinEngine::Object::op_Implicit(go))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> t = go->get_transform();
    if (state)
    {
        // The tree is activated before the panels are attached, so CreatePanel finds the objects
        // in their new state.
        Activate(t.Get(), compatibilityMode);
        CallCreatePanel(t.Get());
    }
    else
        Deactivate(t.Get());
}

// Sets the object's own flag and, in compatibility mode, may go down the tree. The one-argument
// form passes false and so stops at the object itself.
void DORUTools::Activate(OrrinEngine::Transform* t, bool compatibilityMode)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(t);
    SetActiveSelf(trans->get_gameObject().Get(), true);
    if (!compatibilityMode)
        return;
    const int32_t count = trans->get_childCount();
    // This search has to finish before any child is changed, since a child activated midway would
    // look like one that was on already. With children off, on, off it returns and the outer two
    // stay off; with all three off, all three are activated.
    for (int32_t i = 0; i < count; ++i)
        if (ScriptRuntime::Ref<OrrinEngine::Transform>(trans->GetChild(i))->get_gameObject()->get_activeSelf())
            return;
    // The recursion repeats the test one level down, so each child's subtree is decided by its own
    // children.
    for (int32_t i = 0; i < count; ++i)
        Activate(trans->GetChild(i), true);
}

// Clears only this object's flag. The children keep theirs, which is how Activate can later find
// one that was on and leave the rest alone.
void DORUTools::Deactivate(OrrinEngine::Transform* t)
{
    ScriptRuntime::Ref<OrrinEngine::Transform>(t)->get_gameObject()->SetActive(false);
}

// Makes no existence test, unlike SetActive, so the caller has to pass an existing object.
void DORUTools::SetActiveSelf(OrrinEngine::GameObject* go, bool state)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject>(go)->SetActive(state);
}

// Changes the direct children and leaves the object's own flag as it is. Activate is called
// without compatibility mode, so grandchildren keep their flags, and no panels are attached here.
void DORUTools::SetActiveChildren(OrrinEngine::GameObject* go, bool state)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> t = ScriptRuntime::Ref<OrrinEngine::GameObject>(go)->get_transform();
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        if (state)
            Activate(t->GetChild(i));
        else
            Deactivate(t->GetChild(i));
    }
}

// Visits parents before children and does not look at activity, so widgets on children that stayed
// inactive get the call too.
void DORUTools::CallCreatePanel(OrrinEngine::Transform* t)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> trans(t);
    ScriptRuntime::Ref<UIWidget> w = trans->GetComponent<UIWidget>();
    if (OrrinEngine::Object::op_Implicit(w.Get()))
        w->CreatePanel();
    const int32_t count = trans->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        CallCreatePanel(trans->GetChild(i));
}

void DORUTools::Destroy(OrrinEngine::Object* obj)
{
    if (!OrrinEngine::Object::op_Implicit(obj))
        return;
    // From here on obj is the game object, so the cast further down also succeeds for a caller
    // that passed a transform.
    if (auto* t = ScriptRuntime::As<OrrinEngine::Transform>(obj))
        obj = t->get_gameObject().Get();
    if (OrrinEngine::Application::get_isPlaying())
    {
        // Detaching takes the object out of its parent's children at once, so code that counts or
        // walks them right after this call no longer meets it. Other objects, such as single
        // components, skip this step.
        if (auto* go = ScriptRuntime::As<OrrinEngine::GameObject>(obj))
            go->get_transform()->set_parent(nullptr);
        OrrinEngine::Object::Destroy(obj);
    }
    else
        OrrinEngine::Object::DestroyImmediate(obj);
}

// Chooses by editor rather than by play mode: outside the editor it falls back to the engine's
// ordinary Destroy. Unlike the function above, it passes a transform on as it is and detaches
// nothing.
void DORUTools::DestroyImmediate(OrrinEngine::Object* obj)
{
    if (!OrrinEngine::Object::op_Implicit(obj))
        return;
    if (OrrinEngine::Application::get_isEditor())
        OrrinEngine::Object::DestroyImmediate(obj);
    else
        OrrinEngine::Object::Destroy(obj);
}

OrrinEngine::Camera* DORUTools::FindCameraForLayer(int32_t layer)
{
    // Masking with 31 keeps the shift in range: layer 5 gives 32, and 37 gives the same. Layer 31
    // sets the sign bit and makes the mask negative, so the tests below compare with != 0 and not
    // with > 0.
    const int32_t mask = int32_t(1u << (layer & 31));
    UICamera* ui = UICamera::FindCameraForLayer(layer);
    // This camera is returned without a test of its culling mask here; only the two fallbacks
    // below make that test.
    if (ui)
        return ui->get_cachedCamera();
    OrrinEngine::Camera* main = OrrinEngine::Camera::get_main();
    // The main camera is tested for existence and mask but not for being enabled, unlike those in
    // the loop below.
    if (OrrinEngine::Object::op_Implicit(main) && (main->get_cullingMask() & mask) != 0)
        return main;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Camera*>> cameras =
        ScriptRuntime::ArrayOf<OrrinEngine::Camera*>::New(OrrinEngine::Camera::get_allCamerasCount());
    // The loop is bounded by the number of cameras the call reports as filled in, not by the
    // array's length.
    const int32_t count = OrrinEngine::Camera::GetAllCameras(cameras.Get());
    for (int32_t i = 0; i < count; ++i)
    {
        OrrinEngine::Camera* cam = (*cameras)[i];
        if (OrrinEngine::Object::op_Implicit(cam) && cam->get_enabled() && (cam->get_cullingMask() & mask) != 0)
            return cam;
    }
    // No camera draws the layer, so callers have to be ready for null.
    return nullptr;
}

}

// Overloaded names need a cast to the exact signature, because the bare name does not say which
// function is meant; a new overload needs its own entry. SCRIPT_METHOD serves names with a single
// function. The class's templates are not bound, as they have no address until T is chosen.
SCRIPT_DEFINE_CLASS(UiToolkit::DORUTools, System::Object, "", "DORUTools", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::DORUTools;
    using OrrinEngine::Camera;
    using OrrinEngine::Transform;
    builder.StaticField<&Self::mSides>("mSides", kFieldPrivate);
    SCRIPT_METHOD(get_screenSize);
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*)>(&Self::GetSides)>("GetSides");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*, float)>(&Self::GetSides)>("GetSides");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*, Transform*)>(&Self::GetSides)>("GetSides");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*, float, Transform*)>(&Self::GetSides)>(
        "GetSides");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*)>(&Self::GetWorldCorners)>(
        "GetWorldCorners");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*, float)>(&Self::GetWorldCorners)>(
        "GetWorldCorners");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*, Transform*)>(&Self::GetWorldCorners)>(
        "GetWorldCorners");
    builder.Method<static_cast<ArrayOf<OrrinEngine::Vector3>* (*)(Camera*, float, Transform*)>(
        &Self::GetWorldCorners)>("GetWorldCorners");
    builder.Method<static_cast<bool (*)(OrrinEngine::Behaviour*)>(&Self::GetActive)>("GetActive");
    builder.Method<static_cast<bool (*)(OrrinEngine::GameObject*)>(&Self::GetActive)>("GetActive");
    SCRIPT_METHOD(IsActive);
    // The two-argument form passes compatibilityMode as true, so a script that leaves it out can
    // also switch on children.
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*, bool)>(&Self::SetActive)>("SetActive");
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*, bool, bool)>(&Self::SetActive)>("SetActive");
    // Private to scripts although public in C++.
    builder.Method<static_cast<void (*)(Transform*)>(&Self::Activate)>("Activate", kMethodPrivate);
    builder.Method<static_cast<void (*)(Transform*, bool)>(&Self::Activate)>("Activate", kMethodPrivate);
    builder.Method<&Self::Deactivate>("Deactivate", kMethodPrivate);
    SCRIPT_METHOD(SetActiveSelf);
    SCRIPT_METHOD(SetActiveChildren);
    SCRIPT_METHOD(CallCreatePanel, kMethodPrivate);
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(DestroyImmediate);
    SCRIPT_METHOD(FindCameraForLayer);
    SCRIPT_METHOD(get_soundVolume);
    SCRIPT_METHOD(set_soundVolume);
    // The two shorter forms forward to the third with a pitch of 1, and the first also with a
    // volume of 1.
    builder.Method<static_cast<OrrinEngine::AudioSource* (*)(OrrinEngine::AudioClip*)>(&Self::PlaySound)>("PlaySound");
    builder.Method<static_cast<OrrinEngine::AudioSource* (*)(OrrinEngine::AudioClip*, float)>(&Self::PlaySound)>(
        "PlaySound");
    builder.Method<static_cast<OrrinEngine::AudioSource* (*)(OrrinEngine::AudioClip*, float, float)>(&Self::PlaySound)>(
        "PlaySound");
    SCRIPT_METHOD(GetHierarchy);
    builder.Method<static_cast<int32_t (*)(OrrinEngine::GameObject*)>(&Self::CalculateNextDepth)>("CalculateNextDepth");
    builder.Method<static_cast<int32_t (*)(OrrinEngine::GameObject*, bool)>(&Self::CalculateNextDepth)>(
        "CalculateNextDepth");
    SCRIPT_METHOD(CalculateRaycastDepth);
    builder.Method<static_cast<void (*)(ArrayOf<UiToolkit::UIWidget*>*)>(&Self::NormalizeWidgetDepths)>(
        "NormalizeWidgetDepths");
    builder.Method<static_cast<void (*)()>(&Self::NormalizeWidgetDepths)>("NormalizeWidgetDepths");
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*)>(&Self::NormalizeWidgetDepths)>(
        "NormalizeWidgetDepths");
    SCRIPT_METHOD(NormalizePanelDepths);
    SCRIPT_METHOD(NormalizeDepths);
    SCRIPT_METHOD(AdjustDepth);
    SCRIPT_METHOD(BringForward);
    SCRIPT_METHOD(PushBack);
    // The cast picks the form that takes an object; the template of the same name takes no
    // arguments.
    builder.Method<static_cast<System::String* (*)(OrrinEngine::Object*)>(&Self::GetTypeName)>("GetTypeName");
    SCRIPT_METHOD(GetFuncName);
    SCRIPT_METHOD(RandomRange);
    SCRIPT_METHOD(ApplyPMA);
    SCRIPT_METHOD(EncodeColor);
    SCRIPT_METHOD(ParseColor);
    SCRIPT_METHOD(StripSymbols);
    SCRIPT_METHOD(RegisterUndo);
    SCRIPT_METHOD(SetDirty);
    builder.Method<static_cast<OrrinEngine::GameObject* (*)(OrrinEngine::GameObject*, OrrinEngine::GameObject*)>(
        &Self::AddChild)>("AddChild");
    SCRIPT_METHOD(AddSprite);
    SCRIPT_METHOD(GetRoot);
    SCRIPT_METHOD(SetLayer);
    builder.Method<static_cast<void (*)(System::String*)>(&Self::Broadcast)>("Broadcast");
    builder.Method<static_cast<void (*)(System::String*, System::Object*)>(&Self::Broadcast)>("Broadcast");
    SCRIPT_METHOD(MarkParentAsChanged);
    SCRIPT_METHOD(ImmediatelyCreateDrawCalls);
    SCRIPT_METHOD(MakePixelPerfect);
    SCRIPT_METHOD(get_clipboard);
    SCRIPT_METHOD(set_clipboard);
    // The AddChild templates would fit these two signatures with T as GameObject, but C++ prefers
    // the plain function when both match.
    builder.Method<static_cast<OrrinEngine::GameObject* (*)(OrrinEngine::GameObject*)>(&Self::AddChild)>("AddChild");
    builder.Method<static_cast<OrrinEngine::GameObject* (*)(OrrinEngine::GameObject*, bool)>(&Self::AddChild)>(
        "AddChild");
    SCRIPT_METHOD(IsChild);
    SCRIPT_METHOD(SetChildLayer);
    // The two forms without a transform forward to the third with null, and the shortest also
    // passes -1 as the layer.
    builder.Method<static_cast<UiToolkit::UIPanel* (*)(bool)>(&Self::CreateUI)>("CreateUI");
    builder.Method<static_cast<UiToolkit::UIPanel* (*)(bool, int32_t)>(&Self::CreateUI)>("CreateUI");
    builder.Method<static_cast<UiToolkit::UIPanel* (*)(OrrinEngine::Transform*, bool, int32_t)>(&Self::CreateUI)>(
        "CreateUI");
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*)>(&Self::AddWidgetCollider)>("AddWidgetCollider");
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*, bool)>(&Self::AddWidgetCollider)>(
        "AddWidgetCollider");
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*)>(&Self::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*, bool)>(&Self::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    // The collider forms have no one-argument version, so considerInactive has to be given, while
    // the game object form defaults it to false.
    builder.Method<static_cast<void (*)(OrrinEngine::BoxCollider*, bool)>(&Self::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    builder.Method<static_cast<void (*)(OrrinEngine::BoxCollider2D*, bool)>(&Self::UpdateWidgetCollider)>(
        "UpdateWidgetCollider");
    SCRIPT_METHOD(Round);
    SCRIPT_METHOD(get_fileAccess);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Load);
    // Like mSides, these fields are static, so their values are shared by the whole class and last
    // from one call to the next.
    builder.StaticField<&Self::mListener>("mListener", kFieldPrivate);
    builder.StaticField<&Self::mLoaded>("mLoaded", kFieldPrivate);
    builder.StaticField<&Self::mGlobalVolume>("mGlobalVolume", kFieldPrivate);
    builder.StaticField<&Self::mLastTimestamp>("mLastTimestamp", kFieldPrivate);
    builder.StaticField<&Self::mLastClip>("mLastClip", kFieldPrivate);
}
