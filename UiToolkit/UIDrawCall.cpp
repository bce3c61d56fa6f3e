/*
 * Turns lists of widget vertices into one mesh and draws it with a private material whose shader
 * suits the panel's clipping. A caller gets an instance from Create, sets its panel, fills the
 * vertex lists and calls UpdateGeometry, which uploads the mesh and empties the lists.
 * OnWillRenderObject then sends the clip regions to the material. While playing, Destroy parks
 * instances in an inactive list for Create to reuse. The instance lists, index buffers and shader
 * property ids are static and shared by every draw call.
 */
#include "UiToolkit/UIDrawCall.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>
#include <string>

namespace UiToolkit
{

BetterList<UIDrawCall*>* UIDrawCall::mActiveList = nullptr;
BetterList<UIDrawCall*>* UIDrawCall::mInactiveList = nullptr;
// Index arrays shared between draw calls of equal size, so they must not be changed after
// creation.
System::Collections::Generic::List<ScriptRuntime::ArrayOf<int32_t>*>* UIDrawCall::mCache = nullptr;
ScriptRuntime::ArrayOf<int32_t>* UIDrawCall::ClipRange = nullptr;
ScriptRuntime::ArrayOf<int32_t>* UIDrawCall::ClipArgs = nullptr;

namespace
{
using OrrinEngine::Material;
using OrrinEngine::Object;
using OrrinEngine::Shader;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

constexpr int32_t kMaxVertices = 65000;
constexpr auto kDontSaveNotEditable = OrrinEngine::HideFlags(12);

Shader* FindShader(const std::string& name)
{
    return Shader::Find(System::String::New(name));
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop forever. The searched text must not be empty.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Null gives an empty array, which OnDisable uses to detach the renderer's materials.
ScriptRuntime::ArrayOf<Object*>* MaterialArray(Material* only)
{
    ScriptRuntime::ArrayOf<Object*>* array = ScriptRuntime::ArrayOf<Object*>::New(only != nullptr ? 1 : 0);
    if (only != nullptr)
        (*array)[0] = only;
    return array;
}

// Divides the clip extents by the softness, so a wider soft border gives a lower value: an extent
// of 200 with softness 10 gives 20. Zero or negative softness keeps 1000, a practically hard edge,
// and avoids dividing by zero.
Vector2 Sharpness(Vector4 cr, Vector2 soft)
{
    Vector2 sharpness(1000.0f, 1000.0f);
    if (soft.x > 0.0f)
        sharpness.x = cr.z / soft.x;
    if (soft.y > 0.0f)
        sharpness.y = cr.w / soft.y;
    return sharpness;
}

// Packs offset (x, y) and scale (z, w) so that the region's centre maps to 0 and its edges to -1
// and 1. For (100, 50, 200, 100) the result is (-0.5, -0.5, 0.005, 0.01), and x = 300 maps to 300
// * 0.005 - 0.5 = 1. Neither extent may be zero.
Vector4 ClipTransform(Vector4 cr)
{
    return Vector4(-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w);
}

// Brings an angle difference into -180 to 180. Angles of 359 and 1 differ by 358, which becomes
// -2, the short way round.
float WrapDegrees(float angle)
{
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

// Takes the pointer by reference, so the new list is stored in the static member and found by the
// next call.
BetterList<UIDrawCall*>* EnsureList(BetterList<UIDrawCall*>*& list)
{
    if (list == nullptr)
        list = ScriptRuntime::New<BetterList<UIDrawCall*>>();
    return list;
}
}

UIDrawCall::UIDrawCall()
    : verts(ScriptRuntime::New<BetterList<OrrinEngine::Vector3>>()),
      norms(ScriptRuntime::New<BetterList<OrrinEngine::Vector3>>()),
      tans(ScriptRuntime::New<BetterList<OrrinEngine::Vector4>>()),
      uvs(ScriptRuntime::New<BetterList<OrrinEngine::Vector2>>()),
      cols(ScriptRuntime::New<BetterList<OrrinEngine::Color32>>())
{
}

BetterList<UIDrawCall*>* UIDrawCall::get_activeList()
{
    return EnsureList(mActiveList);
}

BetterList<UIDrawCall*>* UIDrawCall::get_inactiveList()
{
    return EnsureList(mInactiveList);
}

// Goes straight to the live material with no rebuild. The stored value is applied again whenever
// RebuildMaterial makes a new one.
void UIDrawCall::set_renderQueue(int32_t value)
{
    if (mRenderQueue == value)
        return;
    mRenderQueue = value;
    if (Exists(mDynamicMat))
        mDynamicMat->set_renderQueue(value);
}

// The order is kept in the renderer alone, which UpdateGeometry finds or adds, so this reads 0
// before then.
int32_t UIDrawCall::get_sortingOrder()
{
    return Exists(mRenderer) ? mRenderer->get_sortingOrder() : 0;
}

void UIDrawCall::set_sortingOrder(int32_t value)
{
    if (Exists(mRenderer) && mRenderer->get_sortingOrder() != value)
        mRenderer->set_sortingOrder(value);
}

int32_t UIDrawCall::get_finalRenderQueue()
{
    return Exists(mDynamicMat) ? mDynamicMat->get_renderQueue() : mRenderQueue;
}

OrrinEngine::Transform* UIDrawCall::get_cachedTransform()
{
    if (!Exists(mTrans))
        mTrans = get_transform().Get();
    return mTrans;
}

// Just marks the material as stale. UpdateMaterials does the work later, so several changes in a
// row cost one rebuild.
void UIDrawCall::set_baseMaterial(Material* value)
{
    if (mMaterial == value)
        return;
    mMaterial = value;
    mRebuildMat = true;
}

// A texture can be swapped on the live material, so no rebuild is requested.
void UIDrawCall::set_mainTexture(OrrinEngine::Texture* value)
{
    mTexture = value;
    if (Exists(mDynamicMat))
        mDynamicMat->set_mainTexture(value);
}

// CreateMaterial calls this too when it picks a clipped variant, which raises mRebuildMat again in
// the middle of a rebuild.
void UIDrawCall::set_shader(Shader* value)
{
    if (mShader == value)
        return;
    mShader = value;
    mRebuildMat = true;
}

int32_t UIDrawCall::get_triangles()
{
    return Exists(mMesh) ? mTriangles : 0;
}

UIDrawCall* UIDrawCall::Create(UIPanel* panel, Material* mat, OrrinEngine::Texture* tex, Shader* shader)
{
    return Create(nullptr, panel, mat, tex, shader);
}

// Takes the layer, render queue and sorting order from the panel, which must not be null. It sets
// manager but not panel, and panel has to be set before UpdateGeometry because the material code
// reads it.
UIDrawCall* UIDrawCall::Create(System::String* name, UIPanel* pan, Material* mat, OrrinEngine::Texture* tex,
                               Shader* shader)
{
    ScriptRuntime::Ref<UIDrawCall> dc = Create(name);
    ScriptRuntime::Ref<UIPanel> panel(pan);
    dc->get_gameObject()->set_layer(panel->get_cachedGameObject()->get_layer());
    dc->set_baseMaterial(mat);
    dc->set_mainTexture(tex);
    dc->set_shader(shader);
    // Keeps the shader that was asked for, because CreateMaterial replaces mShader with the
    // variant it selects.
    dc->mRequestedShader = shader;
    dc->set_renderQueue(panel->startingRenderQueue);
    dc->set_sortingOrder(panel->get_sortingOrder());
    dc->manager = pan;
    return dc.Get();
}

// Prefers a parked instance over a new object. A reused one keeps its earlier name when none is
// given.
UIDrawCall* UIDrawCall::Create(System::String* name)
{
    BetterList<UIDrawCall*>* inactive = get_inactiveList();
    if (inactive->size > 0)
    {
        ScriptRuntime::Ref<UIDrawCall> dc = inactive->Pop();
        get_activeList()->Add(dc.Get());
        if (name != nullptr)
            dc->get_gameObject()->set_name(name);
        // Reactivation runs OnEnable, which requests a new material in place of the one OnDisable
        // destroyed.
        DORUTools::SetActive(dc->get_gameObject().Get(), true);
        return dc.Get();
    }
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = name != nullptr
                                                         ? ScriptRuntime::New<OrrinEngine::GameObject>(name)
                                                         : ScriptRuntime::New<OrrinEngine::GameObject>();
    // Survives scene loads, so entries in the static lists stay valid across them.
    Object::DontDestroyOnLoad(go.Get());
    UIDrawCall* dc = go->AddComponent<UIDrawCall>().Get();
    get_activeList()->Add(dc);
    return dc;
}

// While playing, the object is deactivated and parked for reuse; outside play it is destroyed at
// once. Null or already destroyed instances are ignored.
void UIDrawCall::Destroy(UIDrawCall* dc)
{
    if (!Exists(dc))
        return;
    // Cleared first, so that a parked instance neither calls nor keeps alive its former owner's
    // callback.
    dc->onRender = nullptr;
    if (OrrinEngine::Application::get_isPlaying())
    {
        // Parking depends on the removal succeeding, so destroying the same instance twice cannot
        // put it in the inactive list twice.
        if (get_activeList()->Remove(dc))
        {
            DORUTools::SetActive(dc->get_gameObject().Get(), false);
            get_inactiveList()->Add(dc);
        }
        return;
    }
    get_activeList()->Remove(dc);
    DORUTools::DestroyImmediate(dc->get_gameObject().Get());
}

// Entries stay in the active list during the loop and are dropped together at the end, so the
// indices remain valid throughout.
void UIDrawCall::ClearAll()
{
    const bool playing = OrrinEngine::Application::get_isPlaying();
    BetterList<UIDrawCall*>* active = get_activeList();
    for (int32_t i = active->size; i > 0;)
    {
        UIDrawCall* dc = (*active)[--i];
        if (!Exists(dc))
            continue;
        dc->onRender = nullptr;
        // Pooled rather than dropped, so ReleaseInactive reaches them and nothing outlives the last panel.
        if (playing)
        {
            DORUTools::SetActive(dc->get_gameObject().Get(), false);
            get_inactiveList()->Add(dc);
        }
        else
            DORUTools::DestroyImmediate(dc->get_gameObject().Get());
    }
    active->Clear();
}

// Empties the pool for real. Entries whose objects are already gone are skipped.
void UIDrawCall::ReleaseInactive()
{
    BetterList<UIDrawCall*>* inactive = get_inactiveList();
    for (int32_t i = inactive->size; i > 0;)
    {
        UIDrawCall* dc = (*inactive)[--i];
        if (Exists(dc))
            DORUTools::DestroyImmediate(dc->get_gameObject().Get());
    }
    inactive->Clear();
}

void UIDrawCall::ReleaseAll()
{
    // Comes first because, while playing, it moves the active instances into the pool that the
    // next call empties.
    ClearAll();
    ReleaseInactive();
}

// Compares manager, the panel given to Create, and not the panel field.
int32_t UIDrawCall::Count(UIPanel* panel)
{
    BetterList<UIDrawCall*>* active = get_activeList();
    int32_t count = 0;
    for (int32_t i = 0; i < active->size; ++i)
        if ((*active)[i]->manager == panel)
            ++count;
    return count;
}

// Picks a shader for the panel's current clipping and builds the private material from it. The
// clip state is recorded at the start, so UpdateMaterials can tell later when it has changed.
void UIDrawCall::CreateMaterial()
{
    ScriptRuntime::Ref<UIPanel> owner(panel);
    mTextureClip = false;
    mLegacyShader = false;
    mClipCount = owner->get_clipCount();

    // The draw call's own shader wins, then the base material's, then a default.
    std::string name = Exists(mShader)     ? ScriptRuntime::ToUtf8(mShader->get_name())
                       : Exists(mMaterial) ? ScriptRuntime::ToUtf8(mMaterial->get_shader()->get_name())
                                           : std::string("Unlit/Transparent Colored");
    name = ReplaceAll(name, "GUI/Text Shader", "Unlit/Text");
    // mShader may already be a clipped variant from an earlier rebuild, so the name is cut back to
    // its base before a new suffix is added. "Hidden/Unlit/Text 2" becomes "Unlit/Text"; otherwise
    // the suffixes would pile up.
    if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '9')
        name.resize(name.size() - 2);
    if (name.rfind("Hidden/", 0) == 0)
        name = name.substr(7);
    name = ReplaceAll(name, " (SoftClip)", "");
    name = ReplaceAll(name, " (TextureClip)", "");

    if (owner->get_clipping() == Clipping::TextureMask)
    {
        mTextureClip = true;
        set_shader(FindShader("Hidden/" + name + " (TextureClip)"));
    }
    else if (mClipCount != 0)
    {
        // For "Unlit/Text" and two regions this tries "Hidden/Unlit/Text 2" and then "Unlit/Text
        // 2". The "(SoftClip)" form is tried for a single region alone, and mLegacyShader then
        // makes OnWillRenderObject pass the region in a different way.
        const std::string count = std::to_string(mClipCount);
        set_shader(FindShader("Hidden/" + name + " " + count));
        if (!Exists(mShader))
            set_shader(FindShader(name + " " + count));
        if (!Exists(mShader) && mClipCount == 1)
        {
            mLegacyShader = true;
            set_shader(FindShader(name + " (SoftClip)"));
        }
    }
    else
        set_shader(FindShader(name));
    // Last resort when no variant was found.
    if (!Exists(mShader))
        set_shader(FindShader("Unlit/Transparent Colored"));

    if (Exists(mMaterial))
    {
        // A copy is made because the queue, texture and clip values differ per draw call and must
        // not leak into the shared base material.
        ScriptRuntime::Ref<Material> dynamic = ScriptRuntime::New<Material>(mMaterial);
        mDynamicMat = dynamic.Get();
        dynamic->set_name(System::String::New("[DORU] " + ScriptRuntime::ToUtf8(mMaterial->get_name())));
        dynamic->set_hideFlags(kDontSaveNotEditable);
        dynamic->CopyPropertiesFromMaterial(mMaterial);
        ScriptRuntime::ArrayOf<System::String*>* keywords = mMaterial->get_shaderKeywords();
        for (int32_t i = 0; keywords != nullptr && i < keywords->get_Length(); ++i)
            dynamic->EnableKeyword((*keywords)[i]);
        // The copy starts with the base material's shader, so the clipped variant has to be put in
        // its place.
        if (Exists(mShader))
            dynamic->set_shader(mShader);
        else if (mClipCount != 0)
            OrrinEngine::Debug::LogError(System::String::New(name +
                                                             " shader doesn't have a clipped shader version for " +
                                                             std::to_string(mClipCount) + " clip regions"));
        return;
    }
    // With no base material the shader alone defines the material.
    ScriptRuntime::Ref<Material> dynamic = ScriptRuntime::New<Material>(mShader);
    mDynamicMat = dynamic.Get();
    dynamic->set_name(System::String::New("[DORU] " + ScriptRuntime::ToUtf8(mShader->get_name())));
    dynamic->set_hideFlags(kDontSaveNotEditable);
}

Material* UIDrawCall::RebuildMaterial()
{
    // The draw call owns this material, so the old one is destroyed before it is replaced, or it
    // would leak.
    DORUTools::DestroyImmediate(mDynamicMat);
    CreateMaterial();
    ScriptRuntime::Ref<Material> dynamic(mDynamicMat);
    // The new material knows nothing of earlier settings, so queue and texture are applied again.
    // With no texture set, the one copied from the base material stays.
    dynamic->set_renderQueue(mRenderQueue);
    if (Exists(mTexture))
        dynamic->set_mainTexture(mTexture);
    if (Exists(mRenderer))
        mRenderer->set_sharedMaterials(MaterialArray(mDynamicMat));
    return mDynamicMat;
}

// Rebuilds when a setter asked for it, when the material is gone, or when the panel's clip count
// or texture mask changed since the last build. Otherwise it just attaches the material again if
// the renderer shows another. The panel field must be set.
void UIDrawCall::UpdateMaterials()
{
    ScriptRuntime::Ref<UIPanel> owner(panel);
    if (mRebuildMat || !Exists(mDynamicMat) || mClipCount != owner->get_clipCount() ||
        mTextureClip != (owner->get_clipping() == Clipping::TextureMask))
    {
        RebuildMaterial();
        // Lowered after the rebuild, because picking a shader raises it again. Lowering it first
        // would cause another rebuild at each render.
        mRebuildMat = false;
    }
    else if (Exists(mRenderer) && mRenderer->get_sharedMaterial() != mDynamicMat)
        mRenderer->set_sharedMaterials(MaterialArray(mDynamicMat));
}

// Uploads the filled lists to the mesh and then empties them. Positions, texture coordinates and
// colours must match in number and form groups of four; normals and tangents are optional.
void UIDrawCall::UpdateGeometry(int32_t count)
{
    widgetCount = count;
    const int32_t vertexCount = verts->size;
    ScriptRuntime::Ref<OrrinEngine::GameObject> go = get_gameObject();

    if (vertexCount > 0 && vertexCount == uvs->size && vertexCount == cols->size && vertexCount % 4 == 0)
    {
        if (!Exists(mFilter))
            mFilter = go->GetComponent<OrrinEngine::MeshFilter>().Get();
        if (!Exists(mFilter))
            mFilter = go->AddComponent<OrrinEngine::MeshFilter>().Get();

        if (vertexCount < kMaxVertices)
        {
            // Each quad of 4 vertices needs 6 indices, so 400 vertices give 600. The index array
            // is renewed when its length no longer fits.
            const int32_t indexCount = (vertexCount >> 1) * 3;
            bool setIndices = mIndices == nullptr || mIndices->get_Length() != indexCount;
            if (!Exists(mMesh))
            {
                ScriptRuntime::Ref<OrrinEngine::Mesh> mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
                mMesh = mesh.Get();
                mesh->set_hideFlags(OrrinEngine::HideFlags::DontSave);
                mesh->set_name(Exists(mMaterial)
                                   ? System::String::New("[DORU] " + ScriptRuntime::ToUtf8(mMaterial->get_name()))
                                   : System::String::New("[DORU] Mesh"));
                // Tells the engine to expect frequent changes to this mesh.
                mesh->MarkDynamic();
                setIndices = true;
            }
            ScriptRuntime::Ref<OrrinEngine::Mesh> mesh(mMesh);
            const int32_t capacity = verts->buffer->get_Length();
            // Decides between uploading the list buffers whole, which avoids copies, and uploading
            // trimmed copies. Trimming is needed when the buffers differ in length, since the mesh
            // arrays have to match, and is chosen when less than half the space is used: 100
            // vertices in a buffer of 256 are trimmed, 130 are not. A panel with a non-automatic
            // render queue also trims when the mesh size differs from the capacity.
            const bool trim = uvs->buffer->get_Length() != capacity || cols->buffer->get_Length() != capacity ||
                              (norms->buffer != nullptr && norms->buffer->get_Length() != capacity) ||
                              (tans->buffer != nullptr && tans->buffer->get_Length() != capacity) ||
                              (Exists(panel) && panel->renderQueue != UIPanel::RenderQueue::Automatic &&
                               mesh->get_vertexCount() != capacity) ||
                              (vertexCount << 1) < capacity;
            // Two triangles per four vertices, so 400 vertices give 200.
            mTriangles = vertexCount >> 1;

            if (!trim && capacity <= kMaxVertices)
            {
                // Clearing a mesh also removes its indices, so they have to be set again even if
                // the array itself is still right.
                if (mesh->get_vertexCount() != capacity)
                {
                    mesh->Clear();
                    setIndices = true;
                }
                // The storage itself, stale slots past the count included: only the indices reach them.
                mesh->set_vertices(verts->buffer);
                mesh->set_uv(uvs->buffer);
                mesh->set_colors32(cols->buffer);
                if (norms->buffer != nullptr)
                    mesh->set_normals(norms->buffer);
                if (tans->buffer != nullptr)
                    mesh->set_tangents(tans->buffer);
            }
            else
            {
                if (trim || mesh->get_vertexCount() != vertexCount)
                {
                    mesh->Clear();
                    setIndices = true;
                }
                mesh->set_vertices(verts->ToArray());
                mesh->set_uv(uvs->ToArray());
                mesh->set_colors32(cols->ToArray());
                // A null result means there are no normals to send, and the mesh goes without
                // them; tangents work the same way.
                if (ScriptRuntime::ArrayOf<Vector3>* normals = norms->ToArray())
                    mesh->set_normals(normals);
                if (ScriptRuntime::ArrayOf<Vector4>* tangents = tans->ToArray())
                    mesh->set_tangents(tangents);
            }
            // Comes after the vertices, because the indices must refer to vertices the mesh
            // already has.
            if (setIndices)
            {
                mIndices = GenerateCachedIndexBuffer(vertexCount, indexCount);
                mesh->set_triangles(mIndices);
            }
            // A draw call flagged alwaysOnScreen skips this cost unless the mesh was trimmed.
            if (trim || !alwaysOnScreen)
                mesh->RecalculateBounds();
            mFilter->set_mesh(mMesh);
        }
        else
        {
            // Too many vertices: the old mesh is emptied, so stale geometry does not stay on
            // screen.
            mTriangles = 0;
            if (OrrinEngine::Mesh* shown = mFilter->get_sharedMesh(); Exists(shown))
                shown->Clear();
            OrrinEngine::Debug::LogError(
                System::String::New("Too many vertices on one panel: " + std::to_string(vertexCount)));
        }
        if (!Exists(mRenderer))
            mRenderer = go->GetComponent<OrrinEngine::MeshRenderer>().Get();
        if (!Exists(mRenderer))
            mRenderer = go->AddComponent<OrrinEngine::MeshRenderer>().Get();
        // Done after the renderer is known to exist, so a rebuilt material can be attached to it.
        UpdateMaterials();
    }
    else
    {
        if (Exists(mFilter) && Exists(mMesh))
            mMesh->Clear();
        OrrinEngine::Debug::LogError(System::String::New(
            "UIWidgets must fill the buffer with 4 vertices per quad. Found " + std::to_string(vertexCount)));
    }
    // Runs on the error paths as well, so rejected vertices cannot mix with the next fill.
    verts->Clear();
    uvs->Clear();
    cols->Clear();
    norms->Clear();
    tans->Clear();
}

// The contents depend on nothing but the quad count, so any cached array of the right length can
// be shared.
ScriptRuntime::ArrayOf<int32_t>* UIDrawCall::GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount)
{
    if (mCache == nullptr)
        mCache = ScriptRuntime::New<System::Collections::Generic::List<ScriptRuntime::ArrayOf<int32_t>*>>(
            maxIndexBufferCache);
    for (int32_t i = 0, imax = mCache->get_Count(); i < imax; ++i)
    {
        ScriptRuntime::ArrayOf<int32_t>* cached = mCache->get_Item(i);
        if (cached != nullptr && cached->get_Length() == indexCount)
            return cached;
    }
    ScriptRuntime::ArrayOf<int32_t>* rv = ScriptRuntime::ArrayOf<int32_t>::New(indexCount);
    int32_t* out = rv->Data();
    int32_t index = 0;
    for (int32_t v = 0; v < vertexCount && index + 6 <= indexCount; v += 4)
    {
        // Splits a quad into triangles (0, 1, 2) and (2, 3, 0). The second quad, with v = 4, gives
        // 4, 5, 6, 6, 7, 4.
        out[index++] = v;
        out[index++] = v + 1;
        out[index++] = v + 2;
        out[index++] = v + 2;
        out[index++] = v + 3;
        out[index++] = v;
    }
    // Drops the oldest entry once the limit is passed. The check comes before the add, so the
    // cache can hold maxIndexBufferCache + 1 arrays. Draw calls still using a dropped array keep
    // their own reference in mIndices.
    if (mCache->get_Count() > maxIndexBufferCache)
        mCache->RemoveAt(0);
    mCache->Add(rv);
    return rv;
}

// Looks up the shader property ids once and shares them, so no names have to be built while
// rendering.
void UIDrawCall::Awake()
{
    if (ClipRange == nullptr)
    {
        ClipRange = ScriptRuntime::ArrayOf<int32_t>::New(4);
        // The fourth region's range is named "_ClipRange4": four-region shaders read that name.
        static const char* const kNames[] = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange4"};
        for (int32_t i = 0; i < 4; ++i)
            (*ClipRange)[i] = Shader::PropertyToID(System::String::New(kNames[i]));
    }
    if (ClipArgs == nullptr)
    {
        ClipArgs = ScriptRuntime::ArrayOf<int32_t>::New(4);
        for (int32_t i = 0; i < 4; ++i)
            (*ClipArgs)[i] = Shader::PropertyToID(System::String::New("_ClipArgs" + std::to_string(i)));
    }
}

void UIDrawCall::OnEnable()
{
    mRebuildMat = true;
}

// Returns the instance to a neutral state for the pool: references to panel, texture and base
// material are let go and the private material is destroyed. The mesh is kept for reuse until
// OnDestroy.
void UIDrawCall::OnDisable()
{
    // An empty depth range with start above end, so widening it by any depth gives exactly that
    // depth.
    depthStart = 2147483647;
    depthEnd = -2147483647 - 1;
    panel = nullptr;
    manager = nullptr;
    mMaterial = nullptr;
    mTexture = nullptr;
    clipTexture = nullptr;
    // Detached first, so the renderer does not refer to a destroyed material.
    if (Exists(mRenderer))
        mRenderer->set_sharedMaterials(MaterialArray(nullptr));
    DORUTools::DestroyImmediate(mDynamicMat);
    mDynamicMat = nullptr;
}

void UIDrawCall::OnDestroy()
{
    DORUTools::DestroyImmediate(mMesh);
    mMesh = nullptr;
}

// Clip values are sent at each render because panels can move without the geometry being rebuilt.
void UIDrawCall::OnWillRenderObject()
{
    // Must come first: it may replace the material, and values set on the old one would be lost.
    UpdateMaterials();
    if (onRender != nullptr)
        onRender->Invoke(Exists(mDynamicMat) ? mDynamicMat : mMaterial);
    if (!Exists(mDynamicMat) || mClipCount == 0)
        return;
    ScriptRuntime::Ref<UIPanel> own(panel);
    ScriptRuntime::Ref<Material> mat(mDynamicMat);
    if (mTextureClip)
    {
        mat->SetVector((*ClipRange)[0], ClipTransform(own->drawCallClipRange));
        mat->SetTexture(ScriptRuntime::Literal<"_ClipTex">(), clipTexture);
        return;
    }
    if (mLegacyShader)
    {
        const Vector4 cr = own->drawCallClipRange;
        const Vector2 sharpness = Sharpness(cr, own->get_clipSoftness());
        // The legacy shader takes the clip region through the main texture's offset and scale, in
        // the same form as ClipTransform.
        mat->set_mainTextureOffset(Vector2(-cr.x / cr.z, -cr.y / cr.w));
        mat->set_mainTextureScale(Vector2(1.0f / cr.z, 1.0f / cr.w));
        mat->SetVector(ScriptRuntime::Literal<"_ClipSharpness">(), Vector4(sharpness.x, sharpness.y, 0.0f, 0.0f));
        return;
    }
    // Counts clipping panels only. The draw call's own panel comes first, then its parents from
    // the nearest outward; a parent without clipping is skipped but the walk continues past it.
    int32_t index = 0;
    for (UIPanel* p = own.Get(); Exists(p); p = p->get_parentPanel())
    {
        if (!p->get_hasClipping())
            continue;
        Vector4 cr = p->drawCallClipRange;
        float angle = 0.0f;
        if (p != own.Get())
        {
            ScriptRuntime::Ref<OrrinEngine::Transform> pt = p->get_cachedTransform();
            ScriptRuntime::Ref<OrrinEngine::Transform> ot = own->get_cachedTransform();
            // A parent's region is given in the parent's space, while the vertices are in this
            // panel's. Subtracting this panel's position there re-centres it: with the panel at x
            // = 30, a region centred on 0 moves to -30.
            const Vector3 pos = pt->InverseTransformPoint(ot->get_position());
            cr.x -= pos.x;
            cr.y -= pos.y;
            const Vector3 v0 = pt->get_rotation().get_eulerAngles();
            const Vector3 v1 = ot->get_rotation().get_eulerAngles();
            const Vector3 diff(WrapDegrees(v0.x - v1.x), WrapDegrees(v0.y - v1.y), WrapDegrees(v0.z - v1.z));
            if (std::fabs(diff.x) > 0.001f || std::fabs(diff.y) > 0.001f)
                OrrinEngine::Debug::LogWarning(
                    ScriptRuntime::Literal<"Panel can only be clipped properly if X and Y rotation is left at 0">(),
                    reinterpret_cast<System::Object*>(own.Get()));
            // Only the Z difference can be passed on, which is why tilts in X or Y lead to the
            // warning above.
            angle = diff.z;
        }
        SetClipping(index++, cr, p->get_clipSoftness(), angle);
    }
}

// Sends one region to the slot with the same index. Regions beyond the four slots are ignored.
void UIDrawCall::SetClipping(int32_t index, Vector4 cr, Vector2 soft, float angle)
{
    const Vector2 sharpness = Sharpness(cr, soft);
    if (index >= ClipRange->get_Length())
        return;
    ScriptRuntime::Ref<Material> mat(mDynamicMat);
    mat->SetVector((*ClipRange)[index], ClipTransform(cr));
    // Converts degrees to radians and reverses the direction. An angle of 90 gives a sine of -1
    // and a cosine of 0, sent after the two sharpness values.
    const float a = angle * -0.017453292f;
    mat->SetVector((*ClipArgs)[index], Vector4(sharpness.x, sharpness.y, std::sin(a), std::cos(a)));
}

}

// Built from the same kind of entry list as the enum, which keeps the script names and values in
// step.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, Clipping, "", "Clipping", UiToolkit::GetScriptImage, GRUM_ENUM_Clipping)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIDrawCall::OnRenderCallback, System::MulticastDelegate, "", "OnRenderCallback",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Lets script code invoke the callback with the material about to be drawn.
    ScriptRuntime::DelegateOf<void(OrrinEngine::Material*)>::DefineInvoke<UiToolkit::UIDrawCall::OnRenderCallback>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIDrawCall, OrrinEngine::ScriptBehaviour, "", "UIDrawCall", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIDrawCall;
    // Nothing here is saved: a draw call is created and filled at run time, so even the public
    // fields are marked as not serialized.
    SCRIPT_FIELD(widgetCount, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(depthStart, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(depthEnd, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(manager, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(panel, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(clipTexture, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(alwaysOnScreen, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(verts, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(norms, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(tans, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(uvs, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(cols, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mMaterial, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTexture, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mShader, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mClipCount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMesh, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mFilter, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRenderer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDynamicMat, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mIndices, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRebuildMat, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLegacyShader, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRenderQueue, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTriangles, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(isDirty, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mTextureClip, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(onRender, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mRequestedShader, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::mActiveList>("mActiveList", kFieldPrivate);
    builder.StaticField<&Self::mInactiveList>("mInactiveList", kFieldPrivate);
    builder.StaticField<&Self::mCache>("mCache", kFieldPrivate);
    builder.StaticField<&Self::ClipRange>("ClipRange", kFieldPrivate);
    builder.StaticField<&Self::ClipArgs>("ClipArgs", kFieldPrivate);
    SCRIPT_METHOD(get_list);
    SCRIPT_METHOD(get_activeList);
    SCRIPT_METHOD(get_inactiveList);
    SCRIPT_METHOD(get_renderQueue);
    SCRIPT_METHOD(set_renderQueue);
    SCRIPT_METHOD(get_sortingOrder);
    SCRIPT_METHOD(set_sortingOrder);
    SCRIPT_METHOD(get_finalRenderQueue);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_baseMaterial);
    SCRIPT_METHOD(set_baseMaterial);
    SCRIPT_METHOD(get_dynamicMaterial);
    SCRIPT_METHOD(get_mainTexture);
    SCRIPT_METHOD(set_mainTexture);
    SCRIPT_METHOD(get_shader);
    SCRIPT_METHOD(set_shader);
    SCRIPT_METHOD(get_triangles);
    SCRIPT_METHOD(get_isClipped);
    // Create is overloaded, so the cast selects the version without a name. The other two are not
    // exposed to scripts.
    builder.Method<static_cast<Self* (*)(UiToolkit::UIPanel*, OrrinEngine::Material*, OrrinEngine::Texture*,
                                         OrrinEngine::Shader*)>(&Self::Create)>("Create");
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(ClearAll);
    SCRIPT_METHOD(ReleaseInactive);
    SCRIPT_METHOD(ReleaseAll);
    SCRIPT_METHOD(Count);
    SCRIPT_METHOD(UpdateGeometry);
    SCRIPT_METHOD(GenerateCachedIndexBuffer, kMethodPrivate);
}
