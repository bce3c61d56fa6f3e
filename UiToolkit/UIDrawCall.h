#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Maths/Vector4.h"
#include "UiToolkit/BetterList.h"

namespace OrrinEngine
{
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Shader;
class Texture;
class Texture2D;
class Transform;
}

namespace System
{
class String;
}

// The unit in which the toolkit hands geometry to the engine: a pooled object of its own with a mesh built from
// one run of a panel's widgets, and a material derived for the panel's clipping. Just before a camera draws it,
// it sets the clip regions of every clipping panel from its own up. Four vertices make a quad.

namespace UiToolkit
{

class UIPanel;

#define GRUM_ENUM_Clipping(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(TextureMask, 1) \
    ENTRY(SoftClip, 3) \
    ENTRY(ConstrainButDontClip, 4)
enum class Clipping : int32_t
{
    GRUM_ENUM_Clipping(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Clipping);

class UIDrawCall : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIDrawCall)
public:
    using Clipping = UiToolkit::Clipping;
    class OnRenderCallback : public ScriptRuntime::DelegateOf<void(OrrinEngine::Material*)>
    {
        SCRIPT_CLASS(OnRenderCallback)
    };
    static constexpr int32_t maxIndexBufferCache = 10;

    UIDrawCall();

    static BetterList<UIDrawCall*>* get_list() { return get_activeList(); }
    static BetterList<UIDrawCall*>* get_activeList();
    static BetterList<UIDrawCall*>* get_inactiveList();

    int32_t get_renderQueue() { return mRenderQueue; }
    void set_renderQueue(int32_t value);
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
    int32_t get_finalRenderQueue();
    OrrinEngine::Transform* get_cachedTransform();
    OrrinEngine::Material* get_baseMaterial() { return mMaterial; }
    void set_baseMaterial(OrrinEngine::Material* value);
    OrrinEngine::Material* get_dynamicMaterial() { return mDynamicMat; }
    OrrinEngine::Texture* get_mainTexture() { return mTexture; }
    void set_mainTexture(OrrinEngine::Texture* value);
    OrrinEngine::Shader* get_shader() { return mShader; }
    void set_shader(OrrinEngine::Shader* value);
    int32_t get_triangles();
    bool get_isClipped() { return mClipCount != 0; }

    // From the pool when it has one, else a new object that survives level loads; set up for the panel.
    static UIDrawCall* Create(UIPanel* panel, OrrinEngine::Material* mat, OrrinEngine::Texture* tex,
                              OrrinEngine::Shader* shader);
    // Back to the pool; nothing for one that is not active.
    static void Destroy(UIDrawCall* dc);
    // Deactivates every active draw call into the pool.
    static void ClearAll();
    // Destroys the pooled draw calls.
    static void ReleaseInactive();
    static void ReleaseAll();
    // The active draw calls that the panel made.
    static int32_t Count(UIPanel* panel);

    // Builds the mesh from the lists, makes sure of the renderer and material, and empties the lists.
    void UpdateGeometry(int32_t count);
    // An index buffer of quads (0, 1, 2, 2, 3, 0, ...) of that length, shared through a small cache.
    static ScriptRuntime::ArrayOf<int32_t>* GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount);

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnWillRenderObject();

    int32_t widgetCount = 0;
    int32_t depthStart = 2147483647;
    int32_t depthEnd = -2147483647 - 1;
    UIPanel* manager = nullptr;
    UIPanel* panel = nullptr;
    OrrinEngine::Texture2D* clipTexture = nullptr;
    bool alwaysOnScreen = false;
    BetterList<OrrinEngine::Vector3>* verts = nullptr;
    BetterList<OrrinEngine::Vector3>* norms = nullptr;
    BetterList<OrrinEngine::Vector4>* tans = nullptr;
    BetterList<OrrinEngine::Vector2>* uvs = nullptr;
    BetterList<OrrinEngine::Color32>* cols = nullptr;
    OrrinEngine::Material* mMaterial = nullptr;
    OrrinEngine::Texture* mTexture = nullptr;
    OrrinEngine::Shader* mShader = nullptr;
    int32_t mClipCount = 0;
    OrrinEngine::Transform* mTrans = nullptr;
    OrrinEngine::Mesh* mMesh = nullptr;
    OrrinEngine::MeshFilter* mFilter = nullptr;
    OrrinEngine::MeshRenderer* mRenderer = nullptr;
    OrrinEngine::Material* mDynamicMat = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* mIndices = nullptr;
    bool mRebuildMat = true;
    bool mLegacyShader = false;
    int32_t mRenderQueue = 3000;
    int32_t mTriangles = 0;
    bool isDirty = false;
    bool mTextureClip = false;
    OnRenderCallback* onRender = nullptr;
    // The shader the run was formed with; mShader becomes the clipping variant.
    OrrinEngine::Shader* mRequestedShader = nullptr;

    static BetterList<UIDrawCall*>* mActiveList;
    static BetterList<UIDrawCall*>* mInactiveList;
    static System::Collections::Generic::List<ScriptRuntime::ArrayOf<int32_t>*>* mCache;
    static ScriptRuntime::ArrayOf<int32_t>* ClipRange;
    static ScriptRuntime::ArrayOf<int32_t>* ClipArgs;

private:
    static UIDrawCall* Create(System::String* name, UIPanel* pan, OrrinEngine::Material* mat,
                              OrrinEngine::Texture* tex, OrrinEngine::Shader* shader);
    static UIDrawCall* Create(System::String* name);
    void UpdateMaterials();
    OrrinEngine::Material* RebuildMaterial();
    void CreateMaterial();
    void SetClipping(int32_t index, OrrinEngine::Vector4 cr, OrrinEngine::Vector2 soft, float angle);
};

}
