#pragma once

#include <cstdint>

// The commands of the threaded graphics device's stream, each a 32-bit identifier followed by its payload. An
// identifier named Reserved has no writer: the worker reports it as unhandled, and nothing ever writes one.
enum class GfxCommand : int32_t
{
    InvalidateState = 10001,
    Reserved10002 = 10002,
    SetDeviceValue = 10003,
    Clear = 10004,
    SetUserBackfaceMode = 10005,
    SetInvertProjectionMatrix = 10006,
    Reserved10007 = 10007,
    CreateBlendState = 10008,
    CreateDepthState = 10009,
    CreateStencilState = 10010,
    CreateRasterState = 10011,
    SetBlendState = 10012,
    SetDepthState = 10013,
    SetStencilState = 10014,
    SetRasterState = 10015,
    SetSRGBWrite = 10016,
    SetWorldMatrix = 10017,
    SetViewMatrix = 10018,
    SetProjectionMatrix = 10019,
    SetPassValue = 10020,
    SetNormalizationBackface = 10021,
    SetFixedFunctionLighting = 10022,
    SetMaterial = 10023,
    SetColor = 10024,
    SetViewport = 10025,
    SetScissorRect = 10026,
    DisableScissor = 10027,
    CreateTextureCombiners = 10028,
    DeleteTextureCombiners = 10029,
    SetTextureCombiners = 10030,
    SetTexture = 10031,
    SetTextureParams = 10032,
    SetTextureTransform = 10033,
    SetTextureName = 10034,
    SetMaterialProperties = 10035,
    CreateGpuProgram = 10036,
    SetShadersMainThread = 10037,
    PrepareFogVariant = 10038,
    DestroySubProgram = 10039,
    SetProgramValue = 10040,
    DisableLights = 10041,
    SetLight = 10042,
    SetAmbient = 10043,
    EnableFog = 10044,
    DisableFog = 10045,
    BeginSkinning = 10046,
    SkinMesh = 10047,
    EndSkinning = 10048,
    BeginStaticBatching = 10049,
    StaticBatchMesh = 10050,
    EndStaticBatching = 10051,
    BeginDynamicBatching = 10052,
    DynamicBatchMesh = 10053,
    DynamicBatchGeometry = 10054,
    EndDynamicBatching = 10055,
    AddBatchingStats = 10056,
    CreateRenderColorSurface = 10057,
    CreateRenderDepthSurface = 10058,
    DestroyRenderSurface = 10059,
    DiscardContents = 10060,
    SetRenderTargets = 10061,
    SetRenderTarget = 10062,
    ResolveColorSurface = 10063,
    ResolveDepthIntoTexture = 10064,
    SetSurfaceFlags = 10065,
    UploadTexture2D = 10066,
    UploadTextureSubData2D = 10067,
    UploadTextureCube = 10068,
    UploadTexture3D = 10069,
    DeleteTexture = 10070,
    GetTextureSizeDefaults = 10071,
    UploadTextureData = 10072,
    BeginFrame = 10073,
    EndFrame = 10074,
    PresentFrame = 10075,
    HandleInvalidState = 10076,
    FinishRendering = 10077,
    InsertCPUFence = 10078,
    ImmediateVertex = 10079,
    ImmediateNormal = 10080,
    ImmediateColor = 10081,
    ImmediateTexCoordAll = 10082,
    ImmediateTexCoord = 10083,
    ImmediateBegin = 10084,
    ImmediateEnd = 10085,
    CaptureScreenshot = 10086,
    ReadbackImage = 10087,
    GrabIntoRenderTexture = 10088,
    SyncHook = 10089,
    ResetFrameStats = 10090,
    BeginFrameStats = 10091,
    EndFrameStats = 10092,
    SaveStats = 10093,
    RestoreStats = 10094,
    SynchronizeStats = 10095,
    Reserved10096 = 10096,
    SetWireframe = 10097,
    Reserved10098 = 10098,
    Quit = 10099,
    VboUpdateVertexData = 10100,
    VboUpdateIndexData = 10101,
    VboDraw = 10102,
    VboDrawCustomIndexed = 10103,
    VboRecreate = 10104,
    VboWriteVertexStream = 10105,
    Reserved10106 = 10106,
    VboSetVertexStreamMode = 10107,
    VboSetIndicesDynamic = 10108,
    Reserved10109 = 10109,
    Reserved10110 = 10110,
    Reserved10111 = 10111,
    Reserved10112 = 10112,
    CreateVbo = 10113,
    DeleteVbo = 10114,
    VboUseAsStreamOutput = 10115,
    DynamicVboSubmitChunk = 10116,
    DynamicVboDrawChunk = 10117,
    CallDisplayList = 10118,
    EndDisplayList = 10119,
    Reserved10120 = 10120,
    Reserved10121 = 10121,
    Reserved10122 = 10122,
    Reserved10123 = 10123,
    Reserved10124 = 10124,
    Reserved10125 = 10125,
    ReleaseThreadOwnership = 10126,
    AcquireThreadOwnership = 10127,
    Reserved10128 = 10128,
    Reserved10129 = 10129,
    Reserved10130 = 10130,
    Reserved10131 = 10131,
    Reserved10132 = 10132,
    Reserved10133 = 10133,
    Reserved10134 = 10134,
    Reserved10135 = 10135,
    Reserved10136 = 10136,
    IssuePluginEvent = 10137,
    BufferOperationA = 10138,
    BufferOperationB = 10139,
    BufferOperationC = 10140,
    BufferOperationD = 10141,
    BufferOperationE = 10142,
    BufferOperationF = 10143,
    BufferOperationG = 10144,
    BufferOperationH = 10145,
    BufferOperationI = 10146,
    BufferOperationJ = 10147,
    BufferOperationK = 10148,
    BufferOperationL = 10149,
    BufferOperationM = 10150,
    BufferOperationN = 10151,
    BufferOperationO = 10152,
    BufferOperationP = 10153,
    BufferOperationQ = 10154,
    QueryDeviceInfo = 10155,
    Reserved10156 = 10156,
    DeleteGPUSkinningInfo = 10157,
    SkinOnGPU = 10158,
    UpdateSkinSourceData = 10159,
    UpdateSkinBonePoses = 10160,
    Reserved10161 = 10161,
    BufferOperationR = 10162,
    BufferOperationS = 10163,
};

constexpr int32_t kGfxCommandFirst = 10001;
constexpr int32_t kGfxCommandLast = 10163;

// Ours, past the device's commands. RunTask: a function of the program that embeds the engine and its one
// argument (two pointers), run on the worker where the device's context is current; the shell presents its
// displays this way while the worker owns the context. Only a client in this process writes it.
// SyncBuiltins: the built-in shader values the engine wrote on the client's thread that changed since the last
// draw, as a count and that many {slot index, 16 bytes of the table} (the real device's passes read them).
constexpr int32_t kGfxCommandRunTask = 10200;
constexpr int32_t kGfxCommandSyncBuiltins = 10201;

// Whether a command's payload holds a pointer the reader follows (a client record, a buffer handle, a caller's
// buffer or result): such a command means nothing to a reader in another process.
constexpr bool GfxCommandCarriesPointers(int32_t id)
{
    switch (id)
    {
    case 10008: case 10009: case 10010: case 10011: case 10012: case 10013: case 10014: case 10015: // state records
    case 10028: case 10029: case 10030:                                                             // combiners
    case 10036: case 10037: case 10038: case 10039:                                                 // programs
    case 10047:                                                                                     // skinning job
    case 10057: case 10058: case 10059: case 10060: case 10061: case 10062: case 10063: case 10064:
    case 10065:                                                                                     // surfaces
    case 10071: case 10076: case 10086: case 10087: case 10088:                                     // answers
    case 10100: case 10101: case 10102: case 10103: case 10104: case 10105: case 10107: case 10108:
    case 10113: case 10114: case 10115:                                                             // vertex buffers
    case 10118:                                                                                     // display lists
    case 10144: case 10145: case 10146: case 10147: case 10150: case 10152:                         // buffer records
    case 10157: case 10158: case 10159: case 10160:                                                 // skinning infos
    case kGfxCommandRunTask: return true;
    default: return false;
    }
}
