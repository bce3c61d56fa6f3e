/*
 * Supplies geometry for image effects in two ways. Quads and Triangles each cache meshes holding
 * one collapsed sprite per texel of a grid; both run through the same functions, which reach the
 * static fields of the class in question through PostEffectsSpriteCache. Each cache holds one grid
 * size at a time, so alternating between sizes rebuilds the meshes at every change.
 * PostEffectsHelper instead draws quads directly with GL calls, once per pass of a material, into
 * a target it makes active.
 */
#include "Game/CameraEffects/PostEffectsHelpers.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"

#include <algorithm>
#include <cmath>

namespace Game
{

namespace
{
using OrrinEngine::Mesh;
using OrrinEngine::Object;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using MeshArray = ScriptRuntime::ArrayOf<Mesh*>;

// One cache of collapsed sprites: `corners` vertices per texel, at most `limit` sprites per mesh.
struct PostEffectsSpriteCache
{
    // The references alias static fields of Quads or Triangles, so assigning through them changes
    // the class's cache even when the struct itself is const.
    MeshArray*& meshes;
    int32_t& current;
    int32_t& width;
    int32_t& height;
    int32_t limit;
    int32_t corners;
};

// One destroyed mesh makes the whole cache count as absent, since the engine's equality treats a
// destroyed object as null. An empty array, as built for a grid without texels, counts as present.
bool PostEffectsSpriteHas(const PostEffectsSpriteCache& cache)
{
    if (cache.meshes == nullptr)
        return false;
    for (int32_t i = 0; i < cache.meshes->get_Length(); ++i)
        if (Object::op_Equality((*cache.meshes)[i], nullptr))
            return false;
    return true;
}

// Destroys the meshes at once and drops the array. The stored sizes stay, but the null array is
// enough to force a rebuild at the next request.
void PostEffectsSpriteCleanup(const PostEffectsSpriteCache& cache)
{
    if (cache.meshes == nullptr)
        return;
    for (int32_t i = 0; i < cache.meshes->get_Length(); ++i)
        if (Object::op_Inequality((*cache.meshes)[i], nullptr))
        {
            Object::DestroyImmediate((*cache.meshes)[i]);
            (*cache.meshes)[i] = nullptr;
        }
    cache.meshes = nullptr;
}

// Builds one mesh for `count` texels starting at number `offset`. The corners of a sprite share
// one position, so it has no area until a vertex shader moves them apart by the first uv set; the
// second set tells which texel to read.
Mesh* PostEffectsSpriteMesh(const PostEffectsSpriteCache& cache, int32_t count, int32_t offset, int32_t totalWidth,
                            int32_t totalHeight)
{
    static const Vector2 kCornerUVs[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    const int32_t corners = cache.corners;
    auto* vertices = ScriptRuntime::ArrayOf<Vector3>::New(count * corners);
    auto* uvs = ScriptRuntime::ArrayOf<Vector2>::New(count * corners);
    auto* uvs2 = ScriptRuntime::ArrayOf<Vector2>::New(count * corners);
    auto* indices = ScriptRuntime::ArrayOf<int32_t>::New(count * (corners == 4 ? 6 : 3));
    for (int32_t i = 0; i < count; ++i)
    {
        // Texels are numbered row by row across the whole grid, so split meshes continue one
        // another. In a grid 4 wide and 2 high, number 5 is column 1 of row 1: x is 0.25, y is
        // 0.5, and the position is (-0.5, 0, 1).
        const int32_t t = offset + i;
        const float x = float(t % totalWidth) / float(totalWidth);
        const float y = float(t / totalWidth) / float(totalHeight);
        const Vector3 position(2 * x - 1, 2 * y - 1, 1);
        for (int32_t c = 0; c < corners; ++c)
        {
            (*vertices)[corners * i + c] = position;
            (*uvs)[corners * i + c] = kCornerUVs[c];
            (*uvs2)[corners * i + c] = Vector2(x, y);
        }
        if (corners == 4)
        {
            // Two triangles that share the edge between corners 1 and 2; sprite 2 gets the indices
            // 8, 9, 10, 9, 10, 11. They wind in opposite directions, so the material has to draw
            // with culling off.
            const int32_t quad[6] = {0, 1, 2, 1, 2, 3};
            for (int32_t k = 0; k < 6; ++k)
                (*indices)[6 * i + k] = 4 * i + quad[k];
        }
        else
            for (int32_t k = 0; k < 3; ++k)
                (*indices)[3 * i + k] = 3 * i + k;
    }
    auto* mesh = ScriptRuntime::New<Mesh>();
    mesh->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    // The vertices go in before the triangles, because the indices are checked against the
    // vertices the mesh already has.
    mesh->set_vertices(vertices);
    mesh->set_triangles(indices);
    mesh->set_uv(uvs);
    mesh->set_uv2(uvs2);
    return mesh;
}

MeshArray* PostEffectsSpriteMeshes(const PostEffectsSpriteCache& cache, int32_t totalWidth, int32_t totalHeight)
{
    const int32_t total = totalWidth * totalHeight;
    // The total alone is not enough: grids of 2 by 8 and 4 by 4 both have 16 texels but different
    // positions.
    if (PostEffectsSpriteHas(cache) && cache.current == total && cache.width == totalWidth &&
        cache.height == totalHeight)
        return cache.meshes;
    // The previous grid's meshes go now: nothing else holds them.
    PostEffectsSpriteCleanup(cache);
    cache.current = total;
    cache.width = totalWidth;
    cache.height = totalHeight;
    // Rounded up so that the remainder gets a mesh. For 640 by 360 quads, 230400 texels at 10833
    // per mesh need 22 meshes, the last with 2907 sprites.
    const int32_t count = int32_t(std::ceil(double(total) / double(cache.limit)));
    cache.meshes = MeshArray::New(std::max(count, 0));
    for (int32_t start = 0, k = 0; start < total; start += cache.limit, ++k)
    {
        const int32_t n = std::clamp(total - start, 0, cache.limit);
        (*cache.meshes)[k] = PostEffectsSpriteMesh(cache, n, start, totalWidth, totalHeight);
    }
    return cache.meshes;
}

PostEffectsSpriteCache PostEffectsQuads()
{
    // The values follow the order of the struct's fields. 10833 quads make 43332 vertices and
    // 64998 indices, so vertex numbers fit in 16 bits.
    return {Quads::meshes, Quads::currentQuads, Quads::s_QuadsWidth, Quads::s_QuadsHeight, 10833, 4};
}

PostEffectsSpriteCache PostEffectsTriangles()
{
    // 21666 triangles make 64998 vertices and as many indices, which also keeps vertex numbers
    // within 16 bits.
    return {Triangles::meshes, Triangles::currentTris, Triangles::s_TrianglesWidth, Triangles::s_TrianglesHeight,
            21666, 3};
}

// The quad's corners in the order the routines draw them, with v running opposite to y.
void PostEffectsQuadPasses(OrrinEngine::Material* material, float x1, float x2, float y1, float y2, float z)
{
    using OrrinEngine::GL;
    ScriptRuntime::Ref<OrrinEngine::Material> passes(material);
    for (int32_t i = 0; i < passes->get_passCount(); ++i)
    {
        // The pass is bound before Begin, since it sets the state that the following vertices are
        // drawn with. Further passes draw the same quad again over the result of the earlier ones.
        passes->SetPass(i);
        GL::Begin(GL::QUADS);
        GL::TexCoord2(0, 1);
        GL::Vertex3(x1, y1, z);
        GL::TexCoord2(1, 1);
        GL::Vertex3(x2, y1, z);
        GL::TexCoord2(1, 0);
        GL::Vertex3(x2, y2, z);
        GL::TexCoord2(0, 0);
        GL::Vertex3(x1, y2, z);
        GL::End();
    }
}
}

bool Quads::HasMeshes()
{
    return PostEffectsSpriteHas(PostEffectsQuads());
}

void Quads::Cleanup()
{
    PostEffectsSpriteCleanup(PostEffectsQuads());
}

// The returned array belongs to the cache. A call with another size, or Cleanup, destroys its
// meshes, so callers should fetch it again for each use.
MeshArray* Quads::GetMeshes(int32_t totalWidth, int32_t totalHeight)
{
    return PostEffectsSpriteMeshes(PostEffectsQuads(), totalWidth, totalHeight);
}

// Despite its name, `triCount` counts sprites, here quads of two triangles each. The mesh is not
// put in the cache, so the caller owns it, and the cache's limit is not applied to the count.
Mesh* Quads::GetMesh(int32_t triCount, int32_t triOffset, int32_t totalWidth, int32_t totalHeight)
{
    return PostEffectsSpriteMesh(PostEffectsQuads(), triCount, triOffset, totalWidth, totalHeight);
}

bool Triangles::HasMeshes()
{
    return PostEffectsSpriteHas(PostEffectsTriangles());
}

// Empties the triangle cache alone; the quads have their own static fields.
void Triangles::Cleanup()
{
    PostEffectsSpriteCleanup(PostEffectsTriangles());
}

MeshArray* Triangles::GetMeshes(int32_t totalWidth, int32_t totalHeight)
{
    return PostEffectsSpriteMeshes(PostEffectsTriangles(), totalWidth, totalHeight);
}

Mesh* Triangles::GetMesh(int32_t triCount, int32_t triOffset, int32_t totalWidth, int32_t totalHeight)
{
    return PostEffectsSpriteMesh(PostEffectsTriangles(), triCount, triOffset, totalWidth, totalHeight);
}

void PostEffectsHelper::OnRenderImage(OrrinEngine::RenderTexture*, OrrinEngine::RenderTexture*)
{
    OrrinEngine::Debug::Log(ScriptRuntime::Literal<"OnRenderImage in Helper called ...">());
}

// Draws `source` through the material into a rectangle of `dest`. Under the orthographic
// projection the target spans 0 to 1 in both directions, so 0, 1, 0, 1 covers it. `dest` is still
// the active target on return.
void PostEffectsHelper::DrawLowLevelQuad(float x1, float x2, float y1, float y2, OrrinEngine::RenderTexture* source,
                                         OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material)
{
    using OrrinEngine::GL;
    OrrinEngine::RenderTexture::set_active(dest);
    // Set before the passes are bound, so that they pick up this texture.
    ScriptRuntime::Ref<OrrinEngine::Material>(material)->SetTexture(ScriptRuntime::Literal<"_MainTex">(), source);
    GL::PushMatrix();
    GL::LoadOrtho();
    PostEffectsQuadPasses(material, x1, x2, y1, y2, 0.1f);
    GL::PopMatrix();
}

void PostEffectsHelper::DrawLowLevelPlaneAlignedWithCamera(float dist, OrrinEngine::RenderTexture* source,
                                                           OrrinEngine::RenderTexture* dest,
                                                           OrrinEngine::Material* material,
                                                           OrrinEngine::Camera* cameraForProjectionMatrix)
{
    using OrrinEngine::GL;
    OrrinEngine::RenderTexture::set_active(dest);
    ScriptRuntime::Ref<OrrinEngine::Material>(material)->SetTexture(ScriptRuntime::Literal<"_MainTex">(), source);
    GL::PushMatrix();
    // With an identity view the vertices are in camera space, where the camera looks along
    // negative z; hence the plane is drawn at -dist.
    GL::LoadIdentity();
    ScriptRuntime::Ref<OrrinEngine::Camera> camera(cameraForProjectionMatrix);
    GL::LoadProjectionMatrix(camera->get_projectionMatrix());
    // Half the vertical field of view, turned from degrees into radians. Its cotangent c gives a
    // half height of dist / c, and the aspect ratio widens that to the half width. With 90
    // degrees, an aspect of 2 and a distance of 10, c is 1 and the plane reaches 20 to each side
    // and 10 up and down, just filling the view.
    const float a = camera->get_fieldOfView() * 0.5f * 0.017453292f;
    const float c = std::cos(a) / std::sin(a);
    const float asp = camera->get_aspect();
    PostEffectsQuadPasses(material, asp / -c * dist, asp / c * dist, 1 / -c * dist, 1 / c * dist, -dist);
    GL::PopMatrix();
}

void PostEffectsHelper::DrawBorder(OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material)
{
    using OrrinEngine::GL;
    ScriptRuntime::Ref<OrrinEngine::RenderTexture> target(dest);
    ScriptRuntime::Ref<OrrinEngine::Material> borderMaterial(material);
    OrrinEngine::RenderTexture::set_active(dest);
    GL::PushMatrix();
    GL::LoadOrtho();
    // The size of one pixel in the 0 to 1 space, so each strip is one pixel thick. In a target 800
    // wide, w is 0.00125 and the right strip starts at 0.99875. The size is read from `dest`,
    // which must therefore be a real texture and not null for the screen.
    const float w = 1.0f / float(target->get_width());
    const float h = 1.0f / float(target->get_height());
    // Left, right, bottom and top strips; v runs opposite to y.
    const float strips[4][4] = {{0, w, 0, 1}, {1 - w, 1, 0, 1}, {0, 1, 0, h}, {0, 1, 1 - h, 1}};
    for (int32_t i = 0; i < borderMaterial->get_passCount(); ++i)
    {
        borderMaterial->SetPass(i);
        GL::Begin(GL::QUADS);
        // The strips go into one Begin and End pair, four vertices each. They overlap in the
        // corner pixels, which a blending material therefore draws twice.
        for (const auto& strip : strips)
        {
            GL::TexCoord2(0, 1);
            GL::Vertex3(strip[0], strip[2], 0.1f);
            GL::TexCoord2(1, 1);
            GL::Vertex3(strip[1], strip[2], 0.1f);
            GL::TexCoord2(1, 0);
            GL::Vertex3(strip[1], strip[3], 0.1f);
            GL::TexCoord2(0, 0);
            GL::Vertex3(strip[0], strip[3], 0.1f);
        }
        GL::End();
    }
    GL::PopMatrix();
}

}

SCRIPT_DEFINE_CLASS(Game::Quads, OrrinEngine::ScriptBehaviour, "", "Quads", Game::GetScriptImage)
{
    using Self = Game::Quads;
    builder.Constructor<>();
    // Scripts see the mesh array and the texel count; the width and height that complete the cache
    // key are not registered.
    builder.StaticField<&Self::meshes>("meshes");
    builder.StaticField<&Self::currentQuads>("currentQuads");
    SCRIPT_METHOD(HasMeshes);
    SCRIPT_METHOD(Cleanup);
    SCRIPT_METHOD(GetMeshes);
    SCRIPT_METHOD(GetMesh);
}

SCRIPT_DEFINE_CLASS(Game::Triangles, OrrinEngine::ScriptBehaviour, "", "Triangles", Game::GetScriptImage)
{
    using Self = Game::Triangles;
    builder.Constructor<>();
    builder.StaticField<&Self::meshes>("meshes");
    builder.StaticField<&Self::currentTris>("currentTris");
    SCRIPT_METHOD(HasMeshes);
    SCRIPT_METHOD(Cleanup);
    SCRIPT_METHOD(GetMeshes);
    SCRIPT_METHOD(GetMesh);
}

SCRIPT_DEFINE_CLASS(Game::PostEffectsHelper, OrrinEngine::ScriptBehaviour, "", "PostEffectsHelper",
                    Game::GetScriptImage)
{
    // Runs in the editor outside play mode as well, and needs a Camera on the same object.
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(DrawLowLevelQuad);
    SCRIPT_METHOD(DrawLowLevelPlaneAlignedWithCamera);
    SCRIPT_METHOD(DrawBorder);
}
