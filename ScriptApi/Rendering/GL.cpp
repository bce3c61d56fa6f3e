/*
 * Passes immediate-mode drawing, matrix changes, mesh draws, blits and render target changes on to
 * the native graphics device. The methods are static and keep nothing between calls, so whatever
 * one call sets up for the next, such as the current matrix or the open Begin block, lives on the
 * native side. The order in which scripts call them therefore matters: vertices belong between
 * Begin and End, and a pushed matrix is restored by a later pop. Small values go by value, while
 * vectors, colours, matrices and argument blocks go by address.
 */
#include "ScriptApi/Rendering/GL.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

// An ampersand after a type in the signature text stands for a pointer in FunctionType, so
// OrrinEngine.Vector3& pairs with const Vector3*. The compiler does not check this pairing.
#define GL_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GL::" Name)

namespace OrrinEngine
{

void GL::Vertex3(float x, float y, float z)
{
    GL_CALL(void (*)(float, float, float), "Vertex3(System.Single,System.Single,System.Single)")(x, y, z);
}

void GL::Vertex(Vector3 v)
{
    // The address is that of the by-value parameter, which lives until the call returns; the
    // caller's vector is out of reach.
    GL_CALL(void (*)(const Vector3*), "INTERNAL_CALL_Vertex(OrrinEngine.Vector3&)")(&v);
}

// The type is written with its namespace because inside GL the plain name Color means this method.
void GL::Color(OrrinEngine::Color c)
{
    GL_CALL(void (*)(const OrrinEngine::Color*), "INTERNAL_CALL_Color(OrrinEngine.Color&)")(&c);
}

void GL::TexCoord2(float x, float y)
{
    GL_CALL(void (*)(float, float), "TexCoord2(System.Single,System.Single)")(x, y);
}

// Unlike TexCoord2, this names the texture unit that the coordinate is for.
void GL::MultiTexCoord2(int32_t unit, float x, float y)
{
    GL_CALL(void (*)(int32_t, float, float), "MultiTexCoord2(System.Int32,System.Single,System.Single)")(unit, x, y);
}

// The mode goes on unchecked as its raw number, for example 7 for QUADS, so rejecting other modes
// is left to the native call.
void GL::Begin(int32_t mode)
{
    GL_CALL(void (*)(int32_t), "Begin(System.Int32)")(mode);
}

void GL::End()
{
    GL_CALL(void (*)(), "End()")();
}

void GL::LoadOrtho()
{
    GL_CALL(void (*)(), "LoadOrtho()")();
}

void GL::LoadProjectionMatrix(Matrix4x4 matrix)
{
    GL_CALL(void (*)(const Matrix4x4*), "INTERNAL_CALL_LoadProjectionMatrix(OrrinEngine.Matrix4x4&)")(&matrix);
}

void GL::LoadIdentity()
{
    GL_CALL(void (*)(), "LoadIdentity()")();
}

// Each push needs its own PopMatrix, or later drawing goes on with the changed matrix.
void GL::PushMatrix()
{
    GL_CALL(void (*)(), "PushMatrix()")();
}

void GL::PopMatrix()
{
    GL_CALL(void (*)(), "PopMatrix()")();
}

Matrix4x4 GL::GetGPUProjectionMatrix(Matrix4x4 projection, bool renderIntoTexture)
{
    // The call returns nothing and writes its answer here through the last pointer; the projection
    // passed in is only read.
    Matrix4x4 result;
    GL_CALL(void (*)(const Matrix4x4*, bool, Matrix4x4*),
            "INTERNAL_CALL_GetGPUProjectionMatrix(OrrinEngine.Matrix4x4&,System.Boolean,OrrinEngine.Matrix4x4&)")(
        &projection, renderIntoTexture, &result);
    return result;
}

void GL::SetRevertBackfacing(bool revert)
{
    GL_CALL(void (*)(bool), "SetRevertBackfacing(System.Boolean)")(revert);
}

void GL::Clear(bool clearDepth, bool clearColor, OrrinEngine::Color backgroundColor, float depth)
{
    // The colour is passed even when clearColor is false; the flags travel beside it and the
    // choice is made in the call.
    GL_CALL(void (*)(bool, bool, const OrrinEngine::Color*, float),
            "INTERNAL_CALL_Internal_Clear(System.Boolean,System.Boolean,OrrinEngine.Color&,System.Single)")(
        clearDepth, clearColor, &backgroundColor, depth);
}

void GL::ClearWithSkybox(bool clearDepth, Camera* camera)
{
    GL_CALL(void (*)(bool, Camera*), "ClearWithSkybox(System.Boolean,OrrinEngine.Camera)")(clearDepth, camera);
}

#define GRAPHICS_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Graphics::" Name)

void Graphics::DrawMesh(Mesh* mesh, Matrix4x4 matrix, Material* material, int32_t layer, Camera* camera,
                        int32_t submeshIndex, MaterialPropertyBlock* properties)
{
    // The values follow the field order of the struct. Layer and submeshIndex are both integers,
    // so swapping them would still compile. A draw on layer 8 with the defaults gives 8, 0, the
    // matrix, 1, 1, which means that shadows are both cast and received.
    Internal_DrawMeshMatrixArguments arguments{layer, submeshIndex, matrix, 1, 1};
    GRAPHICS_CALL(void (*)(Internal_DrawMeshMatrixArguments*, MaterialPropertyBlock*, Material*, Mesh*, Camera*),
                  "Internal_DrawMeshMatrix(OrrinEngine.Internal_DrawMeshMatrixArguments&,"
                  "OrrinEngine.MaterialPropertyBlock,OrrinEngine.Material,OrrinEngine.Mesh,OrrinEngine.Camera)")(
        &arguments, properties, material, mesh, camera);
}

// There is no material parameter, so the wanted pass has to be set before this call.
void Graphics::DrawMeshNow(Mesh* mesh, Matrix4x4 matrix, int32_t materialIndex)
{
    GRAPHICS_CALL(void (*)(Mesh*, Matrix4x4*, int32_t),
                  "INTERNAL_CALL_Internal_DrawMeshNow2(OrrinEngine.Mesh,OrrinEngine.Matrix4x4&,System.Int32)")(
        mesh, &matrix, materialIndex);
}

// The native side gets the caller's own block, not a copy, so the block has to stay alive during
// the call.
void Graphics::DrawTexture(InternalDrawTextureArguments& arguments)
{
    GRAPHICS_CALL(void (*)(InternalDrawTextureArguments*),
                  "DrawTexture(OrrinEngine.InternalDrawTextureArguments&)")(&arguments);
}

void Graphics::DrawProceduralIndirect(MeshTopology topology, ComputeBuffer* bufferWithArgs, int32_t argsOffset)
{
    GRAPHICS_CALL(void (*)(MeshTopology, ComputeBuffer*, int32_t),
                  "DrawProceduralIndirect(OrrinEngine.MeshTopology,OrrinEngine.ComputeBuffer,System.Int32)")(topology, bufferWithArgs, argsOffset);
}

void Graphics::Blit(Texture* source, RenderTexture* dest)
{
    GRAPHICS_CALL(void (*)(Texture*, RenderTexture*), "Blit(OrrinEngine.Texture,OrrinEngine.RenderTexture)")(source,
                                                                                                             dest);
}

// This overload uses a different native call from the one without a material; a pass of -1 is
// handed on unchanged.
void Graphics::Blit(Texture* source, RenderTexture* dest, Material* mat, int32_t pass)
{
    GRAPHICS_CALL(void (*)(Texture*, RenderTexture*, Material*, int32_t, bool),
                  "Internal_BlitMaterial(OrrinEngine.Texture,OrrinEngine.RenderTexture,OrrinEngine.Material,"
                  "System.Int32,System.Boolean)")(source, dest, mat, pass, true);
}

void Graphics::BlitMultiTap(Texture* source, RenderTexture* dest, Material* mat,
                            ScriptRuntime::ArrayOf<Vector2>* offsets)
{
    GRAPHICS_CALL(void (*)(Texture*, RenderTexture*, Material*, ScriptRuntime::ArrayOf<Vector2>*),
                  "Internal_BlitMultiTap(OrrinEngine.Texture,OrrinEngine.RenderTexture,OrrinEngine.Material,"
                  "OrrinEngine.Vector2[])")(source, dest, mat, offsets);
}

// The buffer is not checked here, so the exception for a null one has to come from the call.
void Graphics::SetRandomWriteTarget(int32_t index, ComputeBuffer* uav)
{
    GRAPHICS_CALL(void (*)(int32_t, ComputeBuffer*),
                  "Internal_SetRandomWriteTargetBuffer(System.Int32,OrrinEngine.ComputeBuffer)")(index, uav);
}

void Graphics::ClearRandomWriteTargets()
{
    GRAPHICS_CALL(void (*)(), "ClearRandomWriteTargets()")();
}

void Graphics::SetRenderTarget(RenderTexture* rt)
{
    // The 0 is the mip level and the -1 says that no cube face is chosen.
    SCRIPT_INTERNAL_CALL(void (*)(RenderTexture*, int32_t, int32_t),
                         "OrrinEngine.Graphics::Internal_SetRT(OrrinEngine.RenderTexture,System.Int32,System.Int32)")(
        rt, 0, -1);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::ImageEffectTransformsToLDR, System::Attribute, "OrrinEngine",
                    "ImageEffectTransformsToLDR", OrrinEngine::GetScriptImage)
{
    // The attributes carry no data, so an empty constructor is all that scripts need to apply
    // them.
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::ImageEffectOpaque, System::Attribute, "OrrinEngine", "ImageEffectOpaque",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}
