/*
 * Covers interface sounds, widget depths, box colliders fitted to widgets, and small files in the
 * data folder. Sounds share a cached listener, the saved volume and a record of the last clip, all
 * kept between calls. The collider functions all end in one helper that computes the box, which is
 * then written to a 3D or 2D collider. Save and Load run the same platform and name checks before
 * building a path.
 */
#include "UiToolkit/DORUTools.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUToolsPrivate.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Interface sounds, widget depths, widget colliders, snapping and small files.

namespace UiToolkit
{

using OrrinEngine::GameObject;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

namespace
{
// A name with a separator or a parent step would reach outside the data folder.
bool DORUToolsIsPlainFileName(const std::string& name)
{
    // Two dots are refused anywhere, so "a..b" fails along with "..", while "save.dat" passes.
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    // A zero character would cut the path short where it is handed on as a C string.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The name must be non-null and already accepted by DORUToolsRefuseFileName.
std::string DORUToolsDataFilePath(System::String* fileName)
{
    return OrrinEngine::Application::get_persistentDataPath()->ToUtf8() + "/" + fileName->ToUtf8();
}

// True means refused, and the refusal is logged. A null name is refused too and shows as empty in
// the message.
bool DORUToolsRefuseFileName(System::String* fileName)
{
    if (fileName && DORUToolsIsPlainFileName(fileName->ToUtf8()))
        return false;
    OrrinEngine::Debug::LogError(AsObject(System::String::New(
        "Refusing the file name '" + (fileName ? fileName->ToUtf8() : std::string()) +
        "': it must be a plain name inside the data folder")));
    return true;
}
}

// Reads the stored preference on first use only, with full volume when none is stored; later calls
// use the cached value.
float DORUTools::get_soundVolume()
{
    if (!mLoaded)
    {
        mLoaded = true;
        mGlobalVolume = OrrinEngine::PlayerPrefs::GetFloat(System::String::New("Sound"), 1.0f);
    }
    return mGlobalVolume;
}

void DORUTools::set_soundVolume(float value)
{
    if (mGlobalVolume == value)
        return;
    // Marks the value as loaded, or the next read would replace it with the stored one.
    mLoaded = true;
    mGlobalVolume = value;
    OrrinEngine::PlayerPrefs::SetFloat(System::String::New("Sound"), value);
}

// Returns the source that plays the clip, or null when nothing is played. That source is shared
// between calls, so changes a caller makes to it can affect later sounds.
OrrinEngine::AudioSource* DORUTools::PlaySound(OrrinEngine::AudioClip* clip, float volume, float pitch)
{
    const float time = OrrinEngine::Time::get_time();
    // A clip started at 2.00 is dropped at 2.05, as 2.10 > 2.05, and allowed at 2.20. Only the
    // last clip is remembered, so another clip in between lifts the block.
    if (mLastClip == clip && mLastTimestamp + 0.1f > time)
        return nullptr;
    // The window opens before the volume test, so a muted call still blocks repeats.
    mLastClip = clip;
    mLastTimestamp = time;
    // The caller's volume is scaled by the global one: 0.1 * 0.05 = 0.005 falls under the
    // threshold and is not played.
    volume *= get_soundVolume();
    if (!Exists(clip) || volume <= 0.01f)
        return nullptr;
    // The cached listener may have been destroyed or switched off since the last call, so it is
    // searched for again in that case.
    if (!Exists(mListener) || !GetActive(reinterpret_cast<OrrinEngine::Behaviour*>(mListener)))
    {
        // Cleared so that the test after the search can tell whether a replacement was found.
        mListener = nullptr;
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::AudioListener*>> listeners(
            FindActive<OrrinEngine::AudioListener>());
        if (listeners)
            for (OrrinEngine::AudioListener* listener : *listeners)
                if (GetActive(reinterpret_cast<OrrinEngine::Behaviour*>(listener)))
                {
                    mListener = listener;
                    break;
                }
        if (!mListener)
        {
            // With no active listener, one is added to the main camera or, failing that, to the
            // first active camera.
            OrrinEngine::Camera* cam = OrrinEngine::Camera::get_main();
            if (!Exists(cam))
            {
                ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Camera*>> cameras(
                    FindActive<OrrinEngine::Camera>());
                if (cameras && cameras->get_Length() > 0)
                    cam = (*cameras)[0];
            }
            if (Exists(cam))
                mListener = cam->get_gameObject()->AddComponent<OrrinEngine::AudioListener>().Get();
        }
    }
    // Needed even after the search: there may be no camera at all, or the listener just added may
    // sit on an inactive object.
    if (!Exists(mListener) || !mListener->get_enabled() || !mListener->get_gameObject()->get_activeInHierarchy())
        return nullptr;
    ScriptRuntime::Ref<GameObject> host = mListener->get_gameObject();
    // Reuses a source already on the listener's object, so repeated calls do not pile up
    // components; priority and pitch are therefore set again each time.
    ScriptRuntime::Ref<OrrinEngine::AudioSource> source = host->GetComponent<OrrinEngine::AudioSource>();
    if (!Exists(source.Get()))
        source = host->AddComponent<OrrinEngine::AudioSource>();
    source->set_priority(50);
    source->set_pitch(pitch);
    source->PlayOneShot(clip, volume);
    return source.Get();
}

// Builds the path from the object upward, putting each parent in front, as in "Root\Panel\Button".
// A nonexistent object gives an empty string.
System::String* DORUTools::GetHierarchy(GameObject* obj)
{
    if (!Exists(obj))
        return System::String::New("");
    std::string path = obj->get_name()->ToUtf8();
    for (OrrinEngine::Transform* t = obj->get_transform()->get_parent(); Exists(t); t = t->get_parent())
        path = t->get_name()->ToUtf8() + "\\" + path;
    return System::String::New(path);
}

int32_t DORUTools::CalculateNextDepth(GameObject* go, bool ignoreChildrenWithColliders)
{
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIWidget*>> widgets(DORUToolsComponentsBelow<UIWidget>(go, false));
    // Starting at -1 makes the result 0 when there are no widgets; depths 0 and 3 give 4.
    int32_t depth = -1;
    for (UIWidget* w : *widgets)
    {
        if (ignoreChildrenWithColliders)
        {
            GameObject* owner = w->get_gameObject().Get();
            // Widgets on other objects that have a collider of their own are skipped; go's own
            // widget always counts.
            if (!SameObject(owner, go) &&
                (Exists(owner->GetComponent<OrrinEngine::Collider>().Get()) ||
                 Exists(owner->GetComponent<OrrinEngine::Collider2D>().Get())))
                continue;
        }
        depth = std::max(depth, w->get_depth());
    }
    return depth + 1;
}

// The object's own widget decides, even if there are widgets below. Without one, the lowest
// raycast depth among the enabled widgets below is used, and 0 if there are none.
int32_t DORUTools::CalculateRaycastDepth(GameObject* go)
{
    UIWidget* own = go->GetComponent<UIWidget>().Get();
    if (Exists(own))
        return own->get_raycastDepth();
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<UIWidget*>> widgets(DORUToolsComponentsBelow<UIWidget>(go, false));
    if (widgets->get_Length() == 0)
        return 0;
    int32_t depth = INT_MAX;
    for (UIWidget* w : *widgets)
        if (w->get_enabled())
            depth = std::min(depth, w->get_raycastDepth());
    return depth;
}

// Reuses a collider that is already there and adds one only when neither a 3D collider nor a 2D
// box is found.
void DORUTools::AddWidgetCollider(GameObject* go, bool considerInactive)
{
    if (!Exists(go))
        return;
    ScriptRuntime::Ref<OrrinEngine::Collider> col = go->GetComponent<OrrinEngine::Collider>();
    if (Exists(col.Get()))
    {
        // A collider of another shape is left as it is, and no box is added beside it.
        auto* box = ScriptRuntime::As<OrrinEngine::BoxCollider>(AsObject(col.Get()));
        if (box)
            UpdateWidgetCollider(box, considerInactive);
        return;
    }
    ScriptRuntime::Ref<OrrinEngine::BoxCollider2D> box2d = go->GetComponent<OrrinEngine::BoxCollider2D>();
    if (Exists(box2d.Get()))
    {
        UpdateWidgetCollider(box2d.Get(), considerInactive);
        return;
    }
    UICamera* ui = UICamera::FindCameraForLayer(go->get_layer());
    UIWidget* w = go->GetComponent<UIWidget>().Get();
    // The camera for the object's layer decides the kind: 2D event types need a 2D collider, and
    // anything else, including no camera, gets a 3D box.
    if (ui && (ui->eventType == UICameraEventType::World_2D || ui->eventType == UICameraEventType::UI_2D))
    {
        ScriptRuntime::Ref<OrrinEngine::BoxCollider2D> added = go->AddComponent<OrrinEngine::BoxCollider2D>();
        // A trigger can be hit by raycasts without pushing physics bodies around.
        added->set_isTrigger(true);
        if (Exists(w))
            w->autoResizeBoxCollider = true;
        UpdateWidgetCollider(added.Get(), considerInactive);
        return;
    }
    ScriptRuntime::Ref<OrrinEngine::BoxCollider> added = go->AddComponent<OrrinEngine::BoxCollider>();
    added->set_isTrigger(true);
    if (Exists(w))
        w->autoResizeBoxCollider = true;
    UpdateWidgetCollider(added.Get(), considerInactive);
}

// Resizes an existing box, preferring the 3D one; it never adds a collider.
void DORUTools::UpdateWidgetCollider(GameObject* go, bool considerInactive)
{
    if (!Exists(go))
        return;
    ScriptRuntime::Ref<OrrinEngine::BoxCollider> box = go->GetComponent<OrrinEngine::BoxCollider>();
    if (Exists(box.Get()))
    {
        UpdateWidgetCollider(box.Get(), considerInactive);
        return;
    }
    ScriptRuntime::Ref<OrrinEngine::BoxCollider2D> box2d = go->GetComponent<OrrinEngine::BoxCollider2D>();
    if (Exists(box2d.Get()))
        UpdateWidgetCollider(box2d.Get(), considerInactive);
}

namespace
{
// The widget's box: its corners for the full draw region (always in 2D), else its drawing dimensions; without a
// widget, the bounds of the widgets below.
void DORUToolsWidgetColliderBox(GameObject* go, bool considerInactive, bool twoD, Vector3& center, Vector3& size)
{
    UIWidget* w = go->GetComponent<UIWidget>().Get();
    if (Exists(w))
    {
        const OrrinEngine::Vector4 region = w->get_drawRegion();
        // A region of 0, 0, 1, 1 means the whole widget is drawn, so its corners already describe
        // the box.
        if (twoD || (region.x == 0.0f && region.y == 0.0f && region.z == 1.0f && region.w == 1.0f))
        {
            ScriptRuntime::ArrayOf<Vector3>* corners = w->get_localCorners();
            const Vector3 c0 = (*corners)[0];
            const Vector3 c2 = (*corners)[2];
            // Corners 0 and 2 are diagonal opposites: (-50, -20) and (50, 20) give centre (0, 0)
            // and size 100 by 40.
            center = Vector3::Lerp(c0, c2, 0.5f);
            size = c2 - c0;
            return;
        }
        const OrrinEngine::Vector4 dr = w->get_drawingDimensions();
        // x and z are the horizontal edges, y and w the vertical ones: (-50, -20, 30, 20) gives
        // centre (-10, 0) and size 80 by 40.
        center = Vector3((dr.x + dr.z) * 0.5f, (dr.y + dr.w) * 0.5f, 0.0f);
        size = Vector3(dr.z - dr.x, dr.w - dr.y, 0.0f);
        return;
    }
    OrrinEngine::Transform* t = go->get_transform().Get();
    // The transform is passed as both arguments, so the bounds come out in its own space, the one
    // a collider's centre and size use.
    const OrrinEngine::Bounds b = DORUMath::CalculateRelativeWidgetBounds(t, t, considerInactive, true);
    center = b.get_center();
    size = Vector3(b.get_size().x, b.get_size().y, 0.0f);
}
}

void DORUTools::UpdateWidgetCollider(OrrinEngine::BoxCollider* box, bool considerInactive)
{
    if (!Exists(box))
        return;
    Vector3 center, size;
    DORUToolsWidgetColliderBox(box->get_gameObject().Get(), considerInactive, false, center, size);
    box->set_center(center);
    box->set_size(size);
}

void DORUTools::UpdateWidgetCollider(OrrinEngine::BoxCollider2D* box, bool considerInactive)
{
    if (!Exists(box))
        return;
    Vector3 center, size;
    DORUToolsWidgetColliderBox(box->get_gameObject().Get(), considerInactive, true, center, size);
    // A 2D box has no depth, so z is dropped.
    box->set_center(Vector2(center.x, center.y));
    box->set_size(Vector2(size.x, size.y));
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector3 DORUTools::Round(Vector3 v)
{
    return Vector3(std::round(v.x), std::round(v.y), std::round(v.z));
}

// False on the web players, where Save and Load then give up before touching a file.
bool DORUTools::get_fileAccess()
{
    const OrrinEngine::RuntimePlatform platform = OrrinEngine::Application::get_platform();
    return platform != OrrinEngine::RuntimePlatform::WindowsWebPlayer &&
           platform != OrrinEngine::RuntimePlatform::OSXWebPlayer;
}

// Null bytes delete the file, while an empty array leaves an empty file. An existing file is
// replaced, not appended to.
bool DORUTools::Save(System::String* fileName, ScriptRuntime::ArrayOf<uint8_t>* bytes)
{
    if (!get_fileAccess() || DORUToolsRefuseFileName(fileName))
        return false;
    const std::string path = DORUToolsDataFilePath(fileName);
    if (!bytes)
    {
        // The result is ignored, so deleting a file that was not there also reports success.
        std::remove(path.c_str());
        return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        // The system's reason, with the name the caller gave: the data folder's absolute path stays out of logs.
        OrrinEngine::Debug::LogError(
            AsObject(System::String::New("Unable to create '" + fileName->ToUtf8() + "': " + std::strerror(errno))));
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes->Data()), bytes->get_Length());
    return true;
}

// Null means refused, unavailable or not openable; an existing empty file gives an array of length
// 0, so callers can tell the two apart.
ScriptRuntime::ArrayOf<uint8_t>* DORUTools::Load(System::String* fileName)
{
    if (!get_fileAccess() || DORUToolsRefuseFileName(fileName))
        return nullptr;
    std::ifstream file(DORUToolsDataFilePath(fileName), std::ios::binary);
    if (!file)
        return nullptr;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(data.size()));
    std::copy(data.begin(), data.end(), bytes->Data());
    return bytes;
}

}
