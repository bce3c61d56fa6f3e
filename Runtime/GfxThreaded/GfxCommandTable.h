#pragma once

// The commands of the threaded device's stream, one row each: its number, its name, whether its payload holds a
// pointer the reader follows (Pointers: a client record, a buffer handle, a caller's buffer or result), the function
// that writes its payload on the client and the one that reads it on the worker and calls the real device. Both
// functions live side by side in the Gfx*Commands.h of their kind. The numbers and the payloads are the stream's
// format: a row's two functions make the same reads and writes, of the same sizes, in the same order.
// A row whose writer is NotWrittenByTheClient is read from streams that other writers make (tests, a writer in
// another process).
#define GFX_COMMAND_TABLE(ROW)                                                                                         \
    ROW(10001, InvalidateState, Values, WriteNoPayload, RunInvalidateState)                                            \
    ROW(10003, SetDeviceValue, Values, WriteSetDeviceValue, RunSetDeviceValue)                                         \
    ROW(10004, Clear, Values, WriteClear, RunClear)                                                                    \
    ROW(10005, SetUserBackfaceMode, Values, WriteSetUserBackfaceMode, RunSetUserBackfaceMode)                          \
    ROW(10006, SetInvertProjectionMatrix, Values, WriteSetInvertProjectionMatrix, RunSetInvertProjectionMatrix)        \
    ROW(10008, CreateBlendState, Pointers, WriteCreateBlendState, RunCreateBlendState)                                 \
    ROW(10009, CreateDepthState, Pointers, WriteCreateDepthState, RunCreateDepthState)                                 \
    ROW(10010, CreateStencilState, Pointers, WriteCreateStencilState, RunCreateStencilState)                           \
    ROW(10011, CreateRasterState, Pointers, WriteCreateRasterState, RunCreateRasterState)                              \
    ROW(10012, SetBlendState, Pointers, WriteSetBlendState, RunSetBlendState)                                          \
    ROW(10013, SetDepthState, Pointers, WriteSetDepthState, RunSetDepthState)                                          \
    ROW(10014, SetStencilState, Pointers, WriteSetStencilState, RunSetStencilState)                                    \
    ROW(10015, SetRasterState, Pointers, WriteSetRasterState, RunSetRasterState)                                       \
    ROW(10016, SetSRGBWrite, Values, WriteSetSRGBWrite, RunSetSRGBWrite)                                               \
    ROW(10017, SetWorldMatrix, Values, WriteSetWorldMatrix, RunSetWorldMatrix)                                         \
    ROW(10018, SetViewMatrix, Values, WriteSetViewMatrix, RunSetViewMatrix)                                            \
    ROW(10019, SetProjectionMatrix, Values, WriteSetProjectionMatrix, RunSetProjectionMatrix)                          \
    ROW(10020, SetPassValue, Values, WriteSetPassValue, RunSetPassValue)                                               \
    ROW(10021, SetNormalizationBackface, Values, WriteSetNormalizationBackface, RunSetNormalizationBackface)           \
    ROW(10022, SetFixedFunctionLighting, Values, WriteSetFixedFunctionLighting, RunSetFixedFunctionLighting)           \
    ROW(10023, SetMaterial, Values, WriteSetMaterial, RunSetMaterial)                                                  \
    ROW(10024, SetColor, Values, WriteSetColor, RunSetColor)                                                           \
    ROW(10025, SetViewport, Values, WriteSetViewport, RunSetViewport)                                                  \
    ROW(10026, SetScissorRect, Values, WriteSetScissorRect, RunSetScissorRect)                                         \
    ROW(10027, DisableScissor, Values, WriteNoPayload, RunDisableScissor)                                              \
    ROW(10028, CreateTextureCombiners, Pointers, WriteCreateTextureCombiners, RunCreateTextureCombiners)               \
    ROW(10029, DeleteTextureCombiners, Pointers, WriteDeleteTextureCombiners, RunDeleteTextureCombiners)               \
    ROW(10030, SetTextureCombiners, Pointers, WriteSetTextureCombiners, RunSetTextureCombiners)                        \
    ROW(10031, SetTexture, Values, WriteSetTexture, RunSetTexture)                                                     \
    ROW(10032, SetTextureParams, Values, WriteSetTextureParams, RunSetTextureParams)                                   \
    ROW(10033, SetTextureTransform, Values, WriteSetTextureTransform, RunSetTextureTransform)                          \
    ROW(10034, SetTextureName, Values, WriteSetTextureName, RunSetTextureName)                                         \
    ROW(10035, SetMaterialProperties, Values, WriteSetMaterialProperties, RunSetMaterialProperties)                    \
    ROW(10036, CreateGpuProgram, Pointers, WriteCreateGpuProgram, RunCreateGpuProgram)                                 \
    ROW(10037, SetShadersMainThread, Pointers, WriteSetShaders, RunSetShaders)                                         \
    ROW(10038, PrepareFogVariant, Pointers, WritePrepareFogVariant, RunPrepareFogVariant)                              \
    ROW(10039, DestroySubProgram, Pointers, WriteDestroySubProgram, RunDestroySubProgram)                              \
    ROW(10040, SetProgramValue, Values, WriteSetProgramValue, RunSetProgramValue)                                      \
    ROW(10041, DisableLights, Values, WriteDisableLights, RunDisableLights)                                            \
    ROW(10042, SetLight, Values, WriteSetLight, RunSetLight)                                                           \
    ROW(10043, SetAmbient, Values, WriteSetAmbient, RunSetAmbient)                                                     \
    ROW(10044, EnableFog, Values, WriteEnableFog, RunEnableFog)                                                        \
    ROW(10045, DisableFog, Values, WriteNoPayload, RunDisableFog)                                                      \
    ROW(10046, BeginSkinning, Values, WriteBeginSkinning, RunBeginSkinning)                                            \
    ROW(10047, SkinMesh, Pointers, WriteSkinMesh, RunSkinMesh)                                                         \
    ROW(10048, EndSkinning, Values, WriteNoPayload, RunEndSkinning)                                                    \
    ROW(10049, BeginStaticBatching, Values, WriteBeginStaticBatching, RunBeginStaticBatching)                          \
    ROW(10050, StaticBatchMesh, Pointers, WriteStaticBatchMesh, RunStaticBatchMesh)                                    \
    ROW(10051, EndStaticBatching, Pointers, WriteEndStaticBatching, RunEndStaticBatching)                              \
    ROW(10052, BeginDynamicBatching, Values, WriteBeginDynamicBatching, RunBeginDynamicBatching)                       \
    ROW(10053, DynamicBatchMesh, Pointers, WriteDynamicBatchMesh, RunDynamicBatchMesh)                                 \
    ROW(10054, DynamicBatchGeometry, Pointers, WriteDynamicBatchGeometry, RunDynamicBatchGeometry)                     \
    ROW(10055, EndDynamicBatching, Values, WriteEndDynamicBatching, RunEndDynamicBatching)                             \
    ROW(10056, AddBatchingStats, Values, WriteAddBatchingStats, RunAddBatchingStats)                                   \
    ROW(10057, CreateRenderColorSurface, Pointers, WriteCreateRenderColorSurface, RunCreateRenderColorSurface)         \
    ROW(10058, CreateRenderDepthSurface, Pointers, WriteCreateRenderDepthSurface, RunCreateRenderDepthSurface)         \
    ROW(10059, DestroyRenderSurface, Pointers, WriteDestroyRenderSurface, RunDestroyRenderSurface)                     \
    ROW(10060, DiscardContents, Pointers, WriteDiscardContents, RunDiscardContents)                                    \
    ROW(10061, SetRenderTargets, Pointers, WriteSetRenderTargets, RunSetRenderTargets)                                 \
    ROW(10063, ResolveColorSurface, Pointers, WriteResolveColorSurface, RunResolveColorSurface)                        \
    ROW(10064, ResolveDepthIntoTexture, Pointers, WriteResolveDepthIntoTexture, RunResolveDepthIntoTexture)            \
    ROW(10065, SetSurfaceFlags, Pointers, WriteSetSurfaceFlags, RunSetSurfaceFlags)                                    \
    ROW(10066, UploadTexture2D, Values, WriteUploadTexture2D, RunUploadTexture2D)                                      \
    ROW(10067, UploadTextureSubData2D, Values, WriteUploadTextureSubData2D, RunUploadTextureSubData2D)                 \
    ROW(10068, UploadTextureCube, Values, WriteUploadTextureCube, RunUploadTextureCube)                                \
    ROW(10069, UploadTexture3D, Values, WriteUploadTexture3D, RunUploadTexture3D)                                      \
    ROW(10070, DeleteTexture, Values, WriteDeleteTexture, RunDeleteTexture)                                            \
    ROW(10071, GetTextureSizeDefaults, Pointers, WriteGetTextureSizeDefaults, RunGetTextureSizeDefaults)               \
    ROW(10072, UploadTextureData, Values, WriteUploadTextureData, RunUploadTextureData)                                \
    ROW(10073, BeginFrame, Values, WriteNoPayload, RunBeginFrame)                                                      \
    ROW(10074, EndFrame, Values, WriteNoPayload, RunEndFrame)                                                          \
    ROW(10075, PresentFrame, Values, WritePresentFrame, RunPresentFrame)                                               \
    ROW(10076, HandleInvalidState, Pointers, NotWrittenByTheClient, RunHandleInvalidState)                             \
    ROW(10077, FinishRendering, Values, WriteNoPayload, RunFinishRendering)                                            \
    ROW(10078, InsertCPUFence, Values, WriteNoPayload, RunInsertCPUFence)                                              \
    ROW(10079, ImmediateVertex, Values, WriteImmediateXYZ, RunImmediateXYZ<&GfxDevice::ImmediateVertex>)               \
    ROW(10080, ImmediateNormal, Values, WriteImmediateXYZ, RunImmediateXYZ<&GfxDevice::ImmediateNormal>)               \
    ROW(10081, ImmediateColor, Values, WriteImmediateColor, RunImmediateColor)                                         \
    ROW(10082, ImmediateTexCoordAll, Values, WriteImmediateXYZ, RunImmediateXYZ<&GfxDevice::ImmediateTexCoordAll>)     \
    ROW(10083, ImmediateTexCoord, Values, WriteImmediateTexCoord, RunImmediateTexCoord)                                \
    ROW(10084, ImmediateBegin, Values, WriteImmediateBegin, RunImmediateBegin)                                         \
    ROW(10085, ImmediateEnd, Values, WriteNoPayload, RunImmediateEnd)                                                  \
    ROW(10086, CaptureScreenshot, Pointers, WriteCaptureScreenshot, RunCaptureScreenshot)                              \
    ROW(10087, ReadbackImage, Pointers, WriteReadbackImage, RunReadbackImage)                                          \
    ROW(10088, GrabIntoRenderTexture, Pointers, WriteGrabIntoRenderTexture, RunGrabIntoRenderTexture)                  \
    ROW(10089, SyncHook, Values, WriteSyncHook, RunSyncHook)                                                           \
    ROW(10090, ResetFrameStats, Values, WriteNoPayload, RunResetFrameStats)                                            \
    ROW(10091, BeginFrameStats, Values, WriteNoPayload, RunBeginFrameStats)                                            \
    ROW(10092, EndFrameStats, Values, WriteNoPayload, RunEndFrameStats)                                                \
    ROW(10093, SaveStats, Values, WriteNoPayload, RunSaveStats)                                                        \
    ROW(10094, RestoreStats, Values, WriteNoPayload, RunRestoreStats)                                                  \
    ROW(10095, SynchronizeStats, Values, WriteNoPayload, RunSynchronizeStats)                                          \
    ROW(10097, SetWireframe, Values, WriteSetWireframe, RunSetWireframe)                                               \
    ROW(10099, Quit, Values, WriteNoPayload, RunQuit)                                                                  \
    ROW(10100, VboUpdateVertexData, Pointers, WriteVboUpdateVertexData, RunVboUpdateVertexData)                        \
    ROW(10101, VboUpdateIndexData, Pointers, WriteVboUpdateIndexData, RunVboUpdateIndexData)                           \
    ROW(10102, VboDraw, Pointers, WriteVboDraw, RunVboDraw)                                                            \
    ROW(10103, VboDrawCustomIndexed, Pointers, WriteVboDrawCustomIndexed, RunVboDrawCustomIndexed)                     \
    ROW(10104, VboRecreate, Pointers, WriteVboRecreate, RunVboRecreate)                                                \
    ROW(10105, VboWriteVertexStream, Pointers, WriteVboWriteVertexStream, RunVboWriteVertexStream)                     \
    ROW(10107, VboSetVertexStreamMode, Pointers, WriteVboSetVertexStreamMode, RunVboSetVertexStreamMode)               \
    ROW(10108, VboSetIndicesDynamic, Pointers, WriteVboSetIndicesDynamic, RunVboSetIndicesDynamic)                     \
    ROW(10113, CreateVbo, Pointers, WriteCreateVbo, RunCreateVbo)                                                      \
    ROW(10114, DeleteVbo, Pointers, WriteDeleteVbo, RunDeleteVbo)                                                      \
    ROW(10115, VboUseAsStreamOutput, Pointers, NotWrittenByTheClient, RunVboUseAsStreamOutput)                         \
    ROW(10116, DynamicVboSubmitChunk, Values, WriteDynamicVboSubmitChunk, RunDynamicVboSubmitChunk)                    \
    ROW(10117, DynamicVboDrawChunk, Values, WriteDynamicVboDrawChunk, RunDynamicVboDrawChunk)                          \
    ROW(10118, CallDisplayList, Pointers, WriteCallDisplayList, RunCallDisplayList)                                    \
    ROW(10119, EndDisplayList, Values, WriteNoPayload, RunEndDisplayList)                                              \
    ROW(10126, ReleaseThreadOwnership, Values, WriteNoPayload, RunReleaseThreadOwnership)                              \
    ROW(10127, AcquireThreadOwnership, Values, WriteNoPayload, RunAcquireThreadOwnership)                              \
    ROW(10137, IssuePluginEvent, Values, WriteIssuePluginEvent, RunIssuePluginEvent)                                   \
    ROW(10138, BufferOperationA, Values, WriteBufferOperationA, RunBufferOperationA)                                   \
    ROW(10139, BufferOperationB, Values, WriteBufferOperationB, RunBufferOperationB)                                   \
    ROW(10140, BufferOperationC, Values, WriteBufferValues, RunBufferValues<3>)                                        \
    ROW(10141, BufferOperationD, Values, WriteBufferValues, RunBufferValues<2>)                                        \
    ROW(10142, BufferOperationE, Values, WriteBufferValues, RunBufferValues<2>)                                        \
    ROW(10143, BufferOperationF, Values, WriteNoPayload, RunBufferOperationF)                                          \
    ROW(10144, BufferOperationG, Pointers, WriteBufferOperationG, RunBufferOperationG)                                 \
    ROW(10145, BufferOperationH, Pointers, WriteBufferOperationH, RunBufferOperationH)                                 \
    ROW(10146, BufferOperationI, Pointers, WriteBufferOperationI, RunBufferOperationI)                                 \
    ROW(10147, BufferOperationJ, Pointers, WriteBufferOperationJ, RunBufferOperationJ)                                 \
    ROW(10148, BufferOperationK, Values, WriteBufferValues, RunBufferValues<4>)                                        \
    ROW(10149, BufferOperationL, Values, WriteBufferValues, RunBufferValues<1>)                                        \
    ROW(10150, BufferOperationM, Pointers, WriteBufferOperationM, RunBufferOperationM)                                 \
    ROW(10151, BufferOperationN, Values, WriteBufferOperationN, RunBufferOperationN)                                   \
    ROW(10152, BufferOperationO, Pointers, WriteBufferOperationO, RunBufferOperationO)                                 \
    ROW(10153, BufferOperationP, Values, WriteBufferValues, RunBufferValues<3>)                                        \
    ROW(10154, BufferOperationQ, Values, WriteBufferValues, RunBufferValues<3>)                                        \
    ROW(10155, QueryDeviceInfo, Values, WriteQueryDeviceInfo, RunQueryDeviceInfo)                                      \
    ROW(10157, DeleteGPUSkinningInfo, Pointers, WriteDeleteGPUSkinningInfo, RunDeleteGPUSkinningInfo)                  \
    ROW(10158, SkinOnGPU, Pointers, WriteSkinOnGPU, RunSkinOnGPU)                                                      \
    ROW(10159, UpdateSkinSourceData, Pointers, WriteUpdateSkinSourceData, RunUpdateSkinSourceData)                     \
    ROW(10160, UpdateSkinBonePoses, Pointers, WriteUpdateSkinBonePoses, RunUpdateSkinBonePoses)                        \
    ROW(10162, BufferOperationR, Values, WriteBufferValues, RunBufferValues<1>)                                        \
    ROW(10163, BufferOperationS, Values, WriteBufferValues, RunBufferValues<1>)                                        \
    ROW(10200, RunTask, Pointers, WriteRenderTask, RunRenderTask)                                                      \
    ROW(10201, SyncBuiltins, Values, WriteSyncBuiltins, RunSyncBuiltins)

// Numbers of the device's format that nothing here writes or reads (the one-target form of the render targets,
// which the device interface here sets through SetRenderTargets): a stream that carries one stops the worker as
// an unknown command does.
#define GFX_UNREAD_COMMANDS(NAME) NAME(10062, SetRenderTarget)
