#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"

#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Mesh.h"

// OrrinEngine.GL: immediate-mode drawing and the matrices of the graphics device; OrrinEngine.Graphics: mesh
// draws, blits and render targets.

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Camera;
class ComputeBuffer;
class Material;
class MaterialPropertyBlock;
class Object;
class RenderTexture;
class Texture;

class GL
{
public:
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;
    static constexpr int32_t LINES = 1;

    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v);
    static void Color(OrrinEngine::Color c);
    static void TexCoord2(float x, float y);
    static void MultiTexCoord2(int32_t unit, float x, float y);
    // Raises OrrinException for a mode other than the four above.
    static void Begin(int32_t mode);
    static void End();
    static void LoadOrtho();
    static void LoadProjectionMatrix(Matrix4x4 matrix);
    static void LoadIdentity();
    static void PushMatrix();
    static void PopMatrix();
    static Matrix4x4 GetGPUProjectionMatrix(Matrix4x4 projection, bool renderIntoTexture);
    static void SetRevertBackfacing(bool revert);
    static void Clear(bool clearDepth, bool clearColor, OrrinEngine::Color backgroundColor, float depth = 1.0f);
    // Clears depth (when asked) and draws the camera's skybox with its projection and view; nothing without a
    // camera or a skybox material.
    static void ClearWithSkybox(bool clearDepth, Camera* camera);
};

// The argument block of the queued mesh draw.
struct Internal_DrawMeshMatrixArguments
{
    int32_t layer;
    int32_t submeshIndex;
    Matrix4x4 matrix;
    int32_t castShadows;
    int32_t receiveShadows;
};

class RenderTexture;
class Texture;

// The argument block of the texture draw.
struct InternalDrawTextureArguments
{
    Rect screenRect;
    Texture* texture = nullptr;
    Rect sourceRect;
    int32_t leftBorder = 0;
    int32_t rightBorder = 0;
    int32_t topBorder = 0;
    int32_t bottomBorder = 0;
    Color32 color;
    Material* mat = nullptr;
};

class Graphics
{
public:
    // Queued for this frame: drawn by the camera only, or by every camera when it is null.
    static void DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera = nullptr,
                         int32_t submeshIndex = 0, MaterialPropertyBlock* properties = nullptr);
    // Drawn at once with the pass of the last Material.SetPass; -1 draws every submesh.
    static void DrawMeshNow(Mesh* mesh, Matrix4x4 matrix, int32_t materialIndex = -1);
    // The texture into the screen rectangle of the device's current matrices, plain or nine-sliced by the
    // borders; a null material draws with the built-in GUI texture material.
    static void DrawTexture(InternalDrawTextureArguments& arguments);
    static void DrawProceduralIndirect(MeshTopology topology, ComputeBuffer* bufferWithArgs, int32_t argsOffset = 0);
    // Null dest is the screen.
    static void Blit(Texture* source, RenderTexture* dest);
    static void Blit(Texture* source, RenderTexture* dest, Material* mat, int32_t pass = -1);
    static void BlitMultiTap(Texture* source, RenderTexture* dest, Material* mat,
                             ScriptRuntime::ArrayOf<Vector2>* offsets);
    // Raises NullReferenceException for a null buffer or one without its engine part.
    static void SetRandomWriteTarget(int32_t index, ComputeBuffer* uav);
    static void ClearRandomWriteTargets();
    // Null stands for the screen; mip 0, no cube face.
    static void SetRenderTarget(RenderTexture* rt);
};

// Marks an OnRenderImage that turns an HDR image into an LDR one.
class ImageEffectTransformsToLDR : public System::Attribute
{
    SCRIPT_CLASS(ImageEffectTransformsToLDR)
public:
    ImageEffectTransformsToLDR() = default;
};

// Marks an OnRenderImage that runs between the opaque and the transparent objects.
class ImageEffectOpaque : public System::Attribute
{
    SCRIPT_CLASS(ImageEffectOpaque)
public:
    ImageEffectOpaque() = default;
};

}
