/*
 * Carries calls from script code over to the renderer: script references become native pointers,
 * argument blocks are read in place, and the work is passed on to engine functions. A null
 * reference is handled per call: it may go on as a null pointer, end the call quietly, log an
 * error or raise a script exception. The functions keep no state of their own between calls.
 * Scripts reach them through the names that RegisterGraphicsBindings binds, so it has to run
 * first.
 */
#include "Runtime/Renderer/GraphicsBindings.h"

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/ComputeBuffer.h"
#include "Runtime/Shaders/ComputeBufferBindings.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Utilities/Logging.h"

// Native side of Graphics (queued mesh draws, texture draws, blits, random-write targets), GL.ClearWithSkybox and
// Skybox.

namespace
{
// The script side's argument block of Internal_DrawMeshMatrix.
struct DrawMeshMatrixArguments
{
    // The block is read straight from the script's memory, so the order and size of the fields
    // must match the script side exactly.
    int32_t layer;
    int32_t submeshIndex;
    Matrix4x4f matrix;
    // Both flags arrive as 32-bit integers, and any nonzero value counts as true.
    int32_t castShadows;
    int32_t receiveShadows;
};

// Null stays null without a conversion. Callers cast the result with static_cast, which checks
// nothing, so the classID passed in must belong to the type they cast to.
Object* NativeOf(ScriptingObjectPtr object, int classID)
{
    return object != nullptr ? ScriptingObjectToNative(object, classID) : nullptr;
}

RenderTexture* RenderTextureOf(ScriptingObjectPtr object)
{
    return object != nullptr ? ScriptingObjectToNative<RenderTexture>(object) : nullptr;
}

// The native block is the first field after the object header.
const PropertyValueList* PropertyBlockOf(ScriptingObjectPtr block)
{
    if (block == nullptr)
        return nullptr;
    // The field holds a pointer, so the address behind the header is dereferenced once; with a
    // 16-byte header it would be read at block + 16. The result is borrowed: no reference is taken
    // here.
    return *reinterpret_cast<SharedPropertyValueList**>(reinterpret_cast<char*>(block) +
                                                        ScriptRuntime::kObjectHeaderSize);
}

void Graphics_Internal_DrawMeshMatrix(const DrawMeshMatrixArguments* arguments, ScriptingObjectPtr properties,
                                      ScriptingObjectPtr material, ScriptingObjectPtr mesh, ScriptingObjectPtr camera)
{
    Mesh* nativeMesh = ScriptingObjectToNative<Mesh>(mesh);
    auto* nativeMaterial = static_cast<Orrin::Material*>(NativeOf(material, Orrin::Material::kClassID));
    auto* nativeCamera = static_cast<Camera*>(NativeOf(camera, Camera::kClassID));
    // A missing material is passed on as instance ID 0 and a missing camera as a null pointer.
    MeshIntermediateRenderer* renderer = QueueMeshDraw(
        arguments->matrix, nativeMesh, nativeMaterial != nullptr ? nativeMaterial->GetInstanceID() : 0, arguments->layer,
        arguments->castShadows != 0, arguments->receiveShadows != 0, arguments->submeshIndex, nativeCamera);
    const PropertyValueList* block = PropertyBlockOf(properties);
    // The entry count is tested first because the address of entry 0 is taken below. The entry
    // size goes along as the stride; if no renderer was queued, the properties are dropped.
    if (renderer != nullptr && block != nullptr && block->GetEntryCount() > 0)
        renderer->SetPropertyBlock(&block->GetEntry(0), block->GetEntryCount(), int(sizeof(PropertyValueList::Entry)),
                                   block->GetWords(), block->GetWordCount());
}

void Graphics_Blit(ScriptingObjectPtr source, ScriptingObjectPtr destination)
{
    // Neither reference is rejected when null; both go on as null pointers.
    BlitTexture(NativeOf(source, Texture::kClassID), RenderTextureOf(destination));
}

void Graphics_Internal_BlitMaterial(ScriptingObjectPtr source, ScriptingObjectPtr destination,
                                    ScriptingObjectPtr material, int32_t pass, bool setRenderTarget)
{
    auto* nativeMaterial = static_cast<Orrin::Material*>(NativeOf(material, Orrin::Material::kClassID));
    // BlitMaterial takes the material by reference, so null has to stop here. The script gets a
    // logged error, not an exception, and nothing is drawn.
    if (nativeMaterial == nullptr)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    BlitMaterial(NativeOf(source, Texture::kClassID), RenderTextureOf(destination),
                 *nativeMaterial, pass, setRenderTarget);
}

void Graphics_Internal_BlitMultiTap(ScriptingObjectPtr source, ScriptingObjectPtr destination,
                                    ScriptingObjectPtr material, ScriptingArrayPtr offsets)
{
    auto* nativeMaterial = static_cast<Orrin::Material*>(NativeOf(material, Orrin::Material::kClassID));
    if (nativeMaterial == nullptr)
    {
        ErrorString("Graphics.BlitMultiTap: material is null");
        return;
    }
    // A null array and an empty one are treated alike: count 0 and no data pointer. The address of
    // element 0 is asked for only when that element exists.
    const int count = offsets != nullptr ? ScriptingArrayLength(offsets) : 0;
    // The offsets are not copied, so the script's array elements must have the memory layout of
    // Vector2f.
    const auto* data =
        count > 0 ? static_cast<const Vector2f*>(ScriptingArrayElementAddress(offsets, 0, sizeof(Vector2f))) : nullptr;
    BlitMultiTap(NativeOf(source, Texture::kClassID), RenderTextureOf(destination),
                 *nativeMaterial, count, data);
}

void Graphics_Internal_SetRandomWriteTargetBuffer(int32_t index, ScriptingObjectPtr buffer)
{
    const ComputeBuffer* native = ComputeBufferOf(buffer);
    // Unlike a missing blit material, a missing buffer raises a script exception. The dereference
    // below relies on that call not returning.
    if (native == nullptr)
        RaiseNullReferenceException("GetRef");
    GetGfxDevice().SetRandomWriteTargetBuffer(index, native->GetBufferHandle());
}

void GL_ClearWithSkybox(bool clearDepth, ScriptingObjectPtr camera)
{
    auto* nativeCamera = static_cast<Camera*>(NativeOf(camera, Camera::kClassID));
    // Without a camera or a skybox material the call does nothing at all: even a requested depth
    // clear is left out.
    if (nativeCamera == nullptr)
        return;
    Orrin::Material* material = GetCameraSkyboxMaterial(*nativeCamera);
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    // The camera's matrices replace those on the device and are not put back afterwards.
    device.SetProjectionMatrix(nativeCamera->GetProjectionMatrix());
    device.SetViewMatrix(nativeCamera->GetWorldToCameraMatrix());
    if (clearDepth)
    {
        // The colour is only there to fill the parameter: the flags name depth and stencil, so
        // colour pixels stay as they are until the sky is drawn.
        const float black[4] = {0, 0, 0, 0};
        device.Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0f, 0);
    }
    Skybox::DrawSkybox(material, *nativeCamera);
}

// The script side's argument block of DrawTexture, field for field.
struct DrawTextureArguments
{
    Rectf screenRect;
    ScriptingObjectPtr texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    ScriptingObjectPtr material;
};
// With 8-byte references the fields take 16 + 8 + 16 + 16 + 4 bytes, then 4 of padding so that the
// last reference starts at 64, which makes 72. With 4-byte references the sum would be 60 and the
// build would stop here.
static_assert(sizeof(DrawTextureArguments) == 72, "the script block holds two rects, four ints, a colour and two "
                                                  "references");

void Graphics_DrawTexture(const DrawTextureArguments* arguments)
{
    // Texture and material may both be null and are then passed on as null pointers.
    Texture* texture = static_cast<Texture*>(NativeOf(arguments->texture, Texture::kClassID));
    auto* material = static_cast<Orrin::Material*>(NativeOf(arguments->material, Orrin::Material::kClassID));
    DrawGUITexture(arguments->screenRect, texture, arguments->sourceRect, arguments->leftBorder,
                   arguments->rightBorder, arguments->topBorder, arguments->bottomBorder, arguments->color, material);
}

ScriptingObjectPtr Skybox_get_material(ScriptingObjectPtr self)
{
    // A self without a native Skybox throws instead of returning null.
    return GetOrCreateScriptingWrapper(ScriptingObjectToNativeOrThrow<Skybox>(self)->GetMaterial());
}

void Skybox_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    // Only self is mandatory; a null material is handed to SetMaterial as null.
    ScriptingObjectToNativeOrThrow<Skybox>(self)->SetMaterial(NativeOf(material, Orrin::Material::kClassID));
}
} // namespace

// The functions above have internal linkage, so other code gets at them only through the pointers
// handed over here. Each class and method name must match the script's declaration, and so must
// the parameter list of the function bound to it.
void RegisterGraphicsBindings()
{
    REGISTER_BINDING("Graphics", "Internal_DrawMeshMatrix", Graphics_Internal_DrawMeshMatrix);
    REGISTER_BINDING("Graphics", "DrawTexture", Graphics_DrawTexture);
    REGISTER_BINDING("Graphics", "Blit", Graphics_Blit);
    REGISTER_BINDING("Graphics", "Internal_BlitMaterial", Graphics_Internal_BlitMaterial);
    REGISTER_BINDING("Graphics", "Internal_BlitMultiTap", Graphics_Internal_BlitMultiTap);
    REGISTER_BINDING("Graphics", "Internal_SetRandomWriteTargetBuffer", Graphics_Internal_SetRandomWriteTargetBuffer);
    REGISTER_BINDING("GL", "ClearWithSkybox", GL_ClearWithSkybox);
    REGISTER_BINDING("Skybox", "get_material", Skybox_get_material);
    REGISTER_BINDING("Skybox", "set_material", Skybox_set_material);
}
