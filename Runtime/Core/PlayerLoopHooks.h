#pragma once

// The frame's plug-in points, filled by the modules at start-up and run by the player loop: a table of
// per-frame hook slots for optional modules, and services for steps whose owners live in other subsystems.
// Main thread only.

// The hook table. A module fills its slots once, at class or manager initialisation, with
// SetPerFrameHook(kHookPhysicsFixedStep, &MyFixedStep); an empty slot is skipped. Where each runs:
// in every fixed step 8 (first step only), 3, 13, 4, 10, 0; after the fixed steps 5, 9; 6 before them while
// the time scale is about 0; 20 after the time update; 17 early; 11 before Update; 2, 13, 1 after Update;
// 7 after the audio update when rendering; 18, 19, 14, 15 before rendering; 16 inside the render phase.
// Script behaviours take no slot: they join the behaviour managers (BehaviourManager.h) and the
// delayed-call passes.
enum PerFrameHookSlot
{
    kHookAnimatorFixedUpdatePass2 = 0,
    kHookAnimatorUpdatePass2 = 1,
    kHookAnimatorUpdatePass1 = 2,
    kHookAnimatorFixedUpdatePass1 = 3,
    kHookPhysicsFixedStep = 4,
    kHookPhysicsInterpolation = 5,
    kHookPhysicsSimulateZeroTime = 6,
    kHookPhysicsJobPass = 7,
    kHookPhysicsRestoreInterpolatedPoses = 8,
    kHookPhysics2DInterpolatePoses = 9,
    kHookPhysics2DFixedStep = 10,
    kHookNavMeshUpdate = 11,
    // Filled by legacy animation but never called: slot 13 carries the same pass.
    kHookLegacyAnimationUnused = 12,
    kHookLegacyAnimationUpdate = 13,
    kHookCanvasRenderWorld = 14,
    kHookCanvasRenderCamera = 15,
    kHookCanvasRenderOverlays = 16,
    kHookCanvasUpdate = 17,
    kHookCanvasBatch = 18,
    kHookCanvasWillRender = 19,
    // No module fills it.
    kHookAfterTimeUpdate = 20,
    kPerFrameHookCount = 21,
};
using PerFrameHook = void (*)();
// Out-of-range slots are ignored.
void SetPerFrameHook(int slot, PerFrameHook hook);
PerFrameHook GetPerFrameHook(int slot);
// Empties the table (engine shutdown, tests).
void ClearPerFrameHooks();

// Steps of the frame whose owners live in other subsystems. Each owner installs its step at start-up; an
// uninstalled step is skipped.
enum PlayerLoopService
{
    // The loading subsystem's per-frame step that integrates finished asynchronous loads.
    kServicePreloadUpdate = 0,
    kServiceUpdateWebStreams,
    // The renderer scene's per-frame state pass (only when rendering) and its end-of-frame pass.
    kServiceRendererSceneBeginFrame,
    kServiceRendererSceneEndFrame,
    // Temporary render textures and cached text layouts that went unused.
    kServiceRenderBufferGarbageCollect,
    kServiceTextLayoutCachePurge,
    // Application events flagged by the shell (display list, ad events) delivered to scripts.
    kServiceDeliverAppEvents,
    kServiceAudioFixedUpdate,
    kServiceImmediateGUIEvents,
    // The scripts' mouse-event dispatch; run only while the build settings' "usesOnMouseEvents" is set.
    kServiceScriptMouseEvents,
    kServiceParticlesBeginUpdate,
    kServiceAudioUpdate,
    // The legacy particle emitters' pass, right after the audio update.
    kServiceParticleEmitters,
    kServiceParticlesEndUpdate,
    kServiceSkinnedMeshes,
    // Messages queued by native plug-ins, delivered to scripts.
    kServiceDeliverPluginMessages,
    kServiceVideoTextures,
    // The cameras of the camera registry and the GUI repaint, inside the render phase.
    kServiceRenderCameras,
    kServiceGUIRepaint,
    kServiceGUIEndFrame,
    kServiceResetPendingParsedShaders,
    kServiceDeliverSocialCallbacks,
    // The procedural-material queue's integration of finished work, right after the device check.
    kServiceProceduralMaterialIntegrate,
    // Uploads of the textures the loading threads read: in each preload step, and after it in the frame.
    kServiceUploadThreadLoadedTextures,
    kPlayerLoopServiceCount,
};
using PlayerLoopServiceFunction = void (*)();
void SetPlayerLoopService(PlayerLoopService service, PlayerLoopServiceFunction function);
void ClearPlayerLoopServices();

// What the player loop runs; an empty slot or service answers null.
PlayerLoopServiceFunction GetPlayerLoopService(PlayerLoopService service);
