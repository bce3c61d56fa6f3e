#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Registration entries of the bridge's binding units; each registers every internal call of its classes under
// "OrrinEngine.Class::Member".
void RegisterObjectBindings();
void RegisterComponentBindings();
void RegisterTransformBindings();
void RegisterTransformHierarchyBindings();
void RegisterCoroutineResourceBindings();
void RegisterRenderingBindings();
void RegisterLightBindings();
void RegisterMeshBindings();
void RegisterRendererBindings();
void RegisterResourceBindings();
void RegisterAssetBundleBindings();
void RegisterTextureBindings();
void RegisterShaderBindings();
void RegisterGLBindings();
void RegisterAudioBindings();
void RegisterParticleSystemBindings();
void RegisterSpriteBindings();
void RegisterGraphicsBindings();
void RegisterFontBindings();
void RegisterGUIElementBindings();
void RegisterIMGUIBindings();
void RegisterWWWBindings();

struct NativeGUIContent;
// A script GUIContent's text, tooltip and image in native form; a null content is empty, with a warning.
NativeGUIContent& ScriptGUIContentToNative(ScriptingObjectPtr content, NativeGUIContent& out);
// Into the one shared temporary content of the native controls.
NativeGUIContent& ScriptGUIContentToTemp(ScriptingObjectPtr content);

// For native plug-ins that drew with the graphics API directly: the device forgets its cached state while the
// three GL matrices are kept.
void InvalidateGraphicsStateForPlugins();
// The depth of the GL matrix stacks (1 with nothing pushed).
int GetGLMatrixStackDepth();

class ComputeBuffer;
// The engine buffer of a script ComputeBuffer; null for a null script buffer or one without its engine part.
ComputeBuffer* ComputeBufferOf(ScriptingObjectPtr buffer);

struct VertexChannelMap;
// What the last successful Material.SetPass set up: its shader and the channels its pass returned (null when
// the pass gave none). The immediate mesh draw refuses to run before one.
struct LastSetPassState
{
    int shaderInstanceID = 0;
    const VertexChannelMap* channels = nullptr;
};
const LastSetPassState& GetLastSetPassState();

// Cleared for the rest of the run once a texture is made from a download without cross-domain permission;
// Texture2D.ReadPixels refuses to run while it is clear.
void SetScreenReadAllowed(bool allowed);
bool IsScreenReadAllowed();

#define REGISTER_BINDING(ClassName, Member, Function) \
    RegisterInternalCall("OrrinEngine." ClassName "::" Member, reinterpret_cast<const void*>(&Function))
