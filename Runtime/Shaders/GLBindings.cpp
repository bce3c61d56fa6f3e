/*
 * Implements the script calls for immediate drawing, matrix changes, clears and direct mesh or
 * indirect draws by forwarding them to the current graphics device. Vertices, colours and texture
 * coordinates go straight through between Begin and End. The file's own state is three matrix
 * stacks, pushed and popped together, which also carry the matrices across a plug-in's state
 * reset. Mesh draws depend on an earlier material SetPass, whose recorded shader and channels they
 * look up.
 */
#include "Runtime/Shaders/GLBindings.h"

#include "Runtime/Core/ClassRegistry.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MatrixStack.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/ComputeBufferBindings.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderBindings.h"
#include "Runtime/Utilities/Logging.h"

// Native side of GL (immediate drawing and matrices on the graphics device) and the device calls of Graphics.

namespace
{
// World, view and projection, each saved by PushMatrix and restored by PopMatrix.
MatrixStack s_World, s_View, s_Projection;

void GL_Vertex3(float x, float y, float z)
{
    GetGfxDevice().ImmediateVertex(x, y, z);
}

void GL_INTERNAL_CALL_Vertex(const Vector3f* v)
{
    GetGfxDevice().ImmediateVertex(v->x, v->y, v->z);
}

void GL_INTERNAL_CALL_Color(const ColorRGBAf* c)
{
    GetGfxDevice().ImmediateColor(c->r, c->g, c->b, c->a);
}

void GL_TexCoord2(float x, float y)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y, 0.0f);
}

void GL_MultiTexCoord2(int32_t unit, float x, float y)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y, 0.0f);
}

void GL_Begin(int32_t mode)
{
    GfxPrimitiveType primitive;
    // Script modes use OpenGL's primitive numbers and are translated to the engine's enum. Any
    // other number raises an exception, so an unset primitive never reaches ImmediateBegin.
    switch (mode)
    {
    case 4: primitive = kPrimitiveTriangles; break;
    case 5: primitive = kPrimitiveTriangleStripDeprecated; break;
    case 7: primitive = kPrimitiveQuads; break;
    case 1: primitive = kPrimitiveLines; break;
    default: RaiseOrrinException("Invalid mode for GL.Begin");
    }
    GetGfxDevice().ImmediateBegin(primitive);
}

void GL_End()
{
    GetGfxDevice().ImmediateEnd();
}

void GL_LoadOrtho()
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f projection;
    // Maps x and y from 0 to 1 onto the whole viewport, so scripts can place vertices in fractions
    // of the screen.
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    if (device.UsesHalfTexelOffset())
    {
        int viewport[4] = {};
        device.GetViewport(viewport);
        if (viewport[2] > 0 && viewport[3] > 0)
        {
            Matrix4x4f shift;
            // Half a pixel in clip space, which is 2 units wide: with an 800 pixel viewport a
            // pixel is 0.0025 and the shift is -0.00125. Multiplying from the left applies it
            // after the projection. The size test above keeps an empty viewport from dividing by
            // zero.
            shift.SetTranslate(Vector3f(-1.0f / float(viewport[2]), 1.0f / float(viewport[3]), 0.0f));
            projection = shift * projection;
        }
    }
    device.SetProjectionMatrix(projection);
    // Setting the view also resets the world matrix, so neither earlier transform affects what is
    // drawn next.
    device.SetViewMatrix(Matrix4x4f::identity);
}

void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix)
{
    GetGfxDevice().SetProjectionMatrix(*matrix);
}

void GL_LoadIdentity()
{
    GetGfxDevice().SetViewMatrix(Matrix4x4f::identity);
}

void GL_PushMatrix()
{
    GfxDevice& device = GetGfxDevice();
    // The three stacks are pushed and popped only as a set, so their depths stay equal and
    // GetGLMatrixStackDepth can ask just one of them.
    s_View.Push(device.GetViewMatrix());
    s_World.Push(device.GetWorldMatrix());
    s_Projection.Push(device.GetProjectionMatrix());
}

void GL_PopMatrix()
{
    // Popped before being read, so that GetMatrix below returns what the matching push saved.
    s_World.Pop();
    s_View.Pop();
    s_Projection.Pop();
    GfxDevice& device = GetGfxDevice();
    // The view first: setting it resets the world matrix.
    device.SetViewMatrix(s_View.GetMatrix());
    device.SetWorldMatrix(s_World.GetMatrix());
    device.SetProjectionMatrix(s_Projection.GetMatrix());
}

void GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* projection, bool renderIntoTexture, Matrix4x4f* out)
{
    const GfxDevice& device = GetGfxDevice();
    *out = *projection;
    // Works on the copy, leaving the caller's matrix alone. The last argument is true just for
    // rendering into a texture on a device without OpenGL conventions.
    AdjustProjectionForDevice(*out, device.UsesGLConventions(), renderIntoTexture && !device.UsesGLConventions());
}

void GL_SetRevertBackfacing(bool revert)
{
    GetGfxDevice().SetUserBackfaceMode(revert);
}

void GL_INTERNAL_CALL_Internal_Clear(bool clearDepth, bool clearColor, const ColorRGBAf* color, float depth)
{
    uint32_t flags = 0;
    if (clearColor)
        flags |= kGfxClearColor;
    // Scripts have no separate stencil switch: clearing depth also clears the stencil, to the 0
    // passed below.
    if (clearDepth)
        flags |= kGfxClearDepth | kGfxClearStencil;
    const float rgba[4] = {color->r, color->g, color->b, color->a};
    ClearRenderTarget(flags, rgba, depth, 0);
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(ScriptingObjectPtr meshObject, const Matrix4x4f* matrix,
                                                 int32_t subMeshIndex)
{
    Mesh* mesh = ScriptingObjectToNative<Mesh>(meshObject);
    if (mesh == nullptr)
        RaiseNullReferenceExceptionEmpty();
    const LastSetPassState& pass = GetLastSetPassState();
    // The pass state holds the shader by instance ID, so a shader unloaded since the last SetPass
    // is noticed here instead of being used through a stale pointer.
    Object* shader = pass.shaderInstanceID != 0 ? FindLoadedObject(pass.shaderInstanceID) : nullptr;
    if (shader == nullptr || !shader->IsDerivedFrom(Shader::kClassID) || pass.channels == nullptr)
    {
        ErrorString("DrawMesh requires material.SetPass before!");
        return;
    }
    // A submesh index of -1 draws all the submeshes.
    DrawMeshNow(*pass.channels, *mesh, *ScriptingNullCheck(matrix), subMeshIndex);
}

void Graphics_DrawProceduralIndirect(int32_t topology, ScriptingObjectPtr buffer, int32_t argumentOffset)
{
    // Here the topology is already the engine's enum value, unlike the mode of GL_Begin. A null
    // buffer is reported by the called function.
    DrawProceduralIndirect(GfxPrimitiveType(topology), ComputeBufferOf(buffer), uint32_t(argumentOffset));
}

void Graphics_Internal_SetRT(ScriptingObjectPtr texture, int32_t mipLevel, int32_t face)
{
    RenderTexture::SetActive(ScriptingObjectToNative<RenderTexture>(texture), mipLevel, face, 0);
}

void Graphics_ClearRandomWriteTargets()
{
    GetGfxDevice().ClearRandomWriteTargets();
}
} // namespace

void InvalidateGraphicsStateForPlugins()
{
    // The push must read the matrices from the device before its state is invalidated; the pop
    // then sets them again and returns the stacks to their former depth.
    GL_PushMatrix();
    GetGfxDevice().InvalidateState();
    GL_PopMatrix();
}

int GetGLMatrixStackDepth()
{
    return s_View.GetDepth();
}

void RegisterGLBindings()
{
    // Each name must match the script side's declaration. The INTERNAL_CALL_ functions take
    // vectors, colours or matrices by pointer.
    REGISTER_BINDING("GL", "Vertex3", GL_Vertex3);
    REGISTER_BINDING("GL", "INTERNAL_CALL_Vertex", GL_INTERNAL_CALL_Vertex);
    REGISTER_BINDING("GL", "INTERNAL_CALL_Color", GL_INTERNAL_CALL_Color);
    REGISTER_BINDING("GL", "TexCoord2", GL_TexCoord2);
    REGISTER_BINDING("GL", "MultiTexCoord2", GL_MultiTexCoord2);
    REGISTER_BINDING("GL", "Begin", GL_Begin);
    REGISTER_BINDING("GL", "End", GL_End);
    REGISTER_BINDING("GL", "LoadOrtho", GL_LoadOrtho);
    REGISTER_BINDING("GL", "INTERNAL_CALL_LoadProjectionMatrix", GL_INTERNAL_CALL_LoadProjectionMatrix);
    REGISTER_BINDING("GL", "LoadIdentity", GL_LoadIdentity);
    REGISTER_BINDING("GL", "PushMatrix", GL_PushMatrix);
    REGISTER_BINDING("GL", "PopMatrix", GL_PopMatrix);
    REGISTER_BINDING("GL", "INTERNAL_CALL_GetGPUProjectionMatrix", GL_INTERNAL_CALL_GetGPUProjectionMatrix);
    REGISTER_BINDING("GL", "SetRevertBackfacing", GL_SetRevertBackfacing);
    REGISTER_BINDING("GL", "INTERNAL_CALL_Internal_Clear", GL_INTERNAL_CALL_Internal_Clear);
    REGISTER_BINDING("Graphics", "INTERNAL_CALL_Internal_DrawMeshNow2", Graphics_INTERNAL_CALL_Internal_DrawMeshNow2);
    REGISTER_BINDING("Graphics", "DrawProceduralIndirect", Graphics_DrawProceduralIndirect);
    REGISTER_BINDING("Graphics", "Internal_SetRT", Graphics_Internal_SetRT);
    REGISTER_BINDING("Graphics", "ClearRandomWriteTargets", Graphics_ClearRandomWriteTargets);
}
