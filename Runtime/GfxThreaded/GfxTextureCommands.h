/*
 * Turns texture calls into records in the command stream and plays those records on the real
 * device. A writer puts a block, or a few single values, through GfxDeviceClient; its reader takes
 * the same items in the same order from GfxCommandReader and passes them to in.device. The readers
 * find each item by position alone, so a field added, dropped or moved on one side must change on
 * the other too. Bytes of variable size come after the block or value that holds their size, since
 * the reader needs that size to take them.
 */
#pragma once

#include <algorithm>
#include <cstring>

#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The texture commands: binding, sampling and naming textures, and uploading their bytes, which go into the
// stream once (a data block after the command's block). Each writer beside its reader; the rows are in
// GfxCommandTable.h.

namespace GfxCommands
{
inline void WriteSetTexture(GfxDeviceClient& out, ShaderType stage, int unit, int samplerUnit, TextureID texture,
                            TextureDimension dim, float bias)
{
    // The values fill the block by position, so their order must follow the fields of
    // GfxTextureBlock. Several neighbours are plain integers, and a swap of unit and samplerUnit
    // would still compile.
    out.Write(GfxTextureBlock{int32_t(stage), unit, samplerUnit, texture.m_ID, int32_t(dim), bias});
}
inline void RunSetTexture(GfxCommandReader& in)
{
    const GfxTextureBlock b = in.Block<GfxTextureBlock>();
    in.device.SetTexture(ShaderType(b.stage), b.unit, b.samplerUnit, TextureID(b.texture),
                         TextureDimension(b.dimension), b.bias);
}

inline void WriteSetTextureParams(GfxDeviceClient& out, TextureID texture, TextureDimension dim,
                                  TextureFilterMode filter, TextureWrapMode wrap, int anisoLevel, bool hasMipMap,
                                  int colorSpace)
{
    // The {0, 0, 0} fills the three bytes after the one-byte hasMipMap. Together they make four,
    // so colorSpace starts on a four-byte step and no byte of the gap goes out unset.
    out.Write(GfxTextureParamsBlock{texture.m_ID,
                                    int32_t(dim),
                                    int32_t(filter),
                                    int32_t(wrap),
                                    anisoLevel,
                                    uint8_t(hasMipMap),
                                    {0, 0, 0},
                                    colorSpace});
}
inline void RunSetTextureParams(GfxCommandReader& in)
{
    const GfxTextureParamsBlock b = in.Block<GfxTextureParamsBlock>();
    in.device.SetTextureParams(TextureID(b.texture), TextureDimension(b.dimension), TextureFilterMode(b.filter),
                               TextureWrapMode(b.wrap), b.aniso, b.hasMipMap != 0, b.colorSpace);
    in.Release();
}

inline void WriteSetTextureTransform(GfxDeviceClient& out, int unit, TextureDimension dim, int texGen, bool identity,
                                     const float matrix[16])
{
    // The matrix starts as zeros and is filled below, because an array parameter is really a
    // pointer and can't initialise an array member.
    GfxTextureTransformBlock block{unit, int32_t(dim), texGen, int32_t(identity), {}};
    // The size is taken from block.matrix, as sizeof matrix would give the size of a pointer. The
    // caller must pass a full matrix even when identity is true, since the copy is made either
    // way.
    std::memcpy(block.matrix, matrix, sizeof block.matrix);
    out.Write(block);
}
inline void RunSetTextureTransform(GfxCommandReader& in)
{
    const GfxTextureTransformBlock b = in.Block<GfxTextureTransformBlock>();
    // b.matrix points into the local copy of the block, so the pointer is good only until this
    // function returns.
    in.device.SetTextureTransform(b.unit, TextureDimension(b.dimension), b.texGen, b.identity != 0, b.matrix);
}

// The name with its terminating zero byte, n bytes; the next command starts at the next multiple of 4.
inline void WriteSetTextureName(GfxDeviceClient& out, TextureID texture, const char* name)
{
    // strlen can't take a null pointer, so a missing name is replaced before it is measured.
    const char* text = name != nullptr ? name : "";
    // The count includes the terminating zero: "Wood" gives 4 + 1 = 5. The reader can then pass
    // the bytes on as a C string without adding an end of its own.
    const int32_t length = int32_t(std::strlen(text)) + 1;
    out.Write(texture.m_ID);
    out.Write(length);
    out.WriteBytes(text, uint32_t(length), 1);
}
inline void RunSetTextureName(GfxCommandReader& in)
{
    const int32_t texture = in.Value<int32_t>();
    const int32_t length = in.Value<int32_t>();
    // A negative length is raised to 0 before the cast; -1 as uint32_t would otherwise ask for
    // 4294967295 bytes.
    const char* name = static_cast<const char*>(in.Bytes(uint32_t(std::max(length, 0)), 1));
    in.device.SetTextureName(TextureID(texture), name);
}

// Uploads: a missing or empty data pointer travels as size 0.

inline uint32_t GfxUploadSize(const void* data, int dataSize)
{
    // The sign is tested before the cast, so a negative dataSize becomes 0 and not a huge unsigned
    // number. A null pointer with dataSize 256 also gives 0.
    return data != nullptr && dataSize > 0 ? uint32_t(dataSize) : 0;
}

inline void WriteUploadTexture2D(GfxDeviceClient& out, TextureID texture, TextureDimension dim, const uint8_t* data,
                                 int dataSize, int width, int height, TextureFormat format, int mipCount,
                                 uint32_t uploadFlags, int skipMipLevels, int usageMode, int colorSpace)
{
    // This one number goes into the block and into WriteDataBlock. The reader sizes its DataBlock
    // call from the block, so the two must be equal.
    const uint32_t size = GfxUploadSize(data, dataSize);
    out.Write(GfxUpload2DBlock{texture.m_ID, int32_t(dim), int32_t(size), width, height, int32_t(format), mipCount,
                               uploadFlags, skipMipLevels, usageMode, colorSpace});
    // Written even when size is 0, because the reader calls DataBlock without testing the size. A
    // test added on one side only would put the pair out of step.
    out.WriteDataBlock(data, size);
}
inline void RunUploadTexture2D(GfxCommandReader& in)
{
    const GfxUpload2DBlock b = in.Block<GfxUpload2DBlock>();
    // Must directly follow the read of the block, which supplies the size and leaves the reader at
    // the data.
    const auto* data = static_cast<const uint8_t*>(in.DataBlock(uint32_t(b.dataSize)));
    // The device gets the size from the block, so it sees 0 for a missing pointer, whatever
    // dataSize the caller gave.
    in.device.UploadTexture2D(TextureID(b.texture), TextureDimension(b.dimension), data, b.dataSize, b.width, b.height,
                              TextureFormat(b.format), b.mipCount, b.uploadFlags, b.skipMipLevels, b.usageMode,
                              b.colorSpace);
    in.Release();
}

inline void WriteUploadTextureSubData2D(GfxDeviceClient& out, TextureID texture, const uint8_t* data, int dataSize,
                                        int mipLevel, int x, int y, int width, int height, TextureFormat format,
                                        int colorSpace)
{
    // The block carries this checked size and not the dataSize argument; the region and mip level
    // travel as given, even when there are no bytes.
    const uint32_t size = GfxUploadSize(data, dataSize);
    out.Write(
        GfxUploadSubBlock{texture.m_ID, int32_t(size), mipLevel, x, y, width, height, int32_t(format), colorSpace});
    out.WriteDataBlock(data, size);
}
inline void RunUploadTextureSubData2D(GfxCommandReader& in)
{
    const GfxUploadSubBlock b = in.Block<GfxUploadSubBlock>();
    const auto* data = static_cast<const uint8_t*>(in.DataBlock(uint32_t(b.dataSize)));
    in.device.UploadTextureSubData2D(TextureID(b.texture), data, b.dataSize, b.mipLevel, b.x, b.y, b.width, b.height,
                                     TextureFormat(b.format), b.colorSpace);
    in.Release();
}

inline void WriteUploadTextureCube(GfxDeviceClient& out, TextureID texture, const uint8_t* data, int dataSize,
                                   int faceDataSize, int size, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                   int colorSpace)
{
    // Named bytes because size is already a parameter here. faceDataSize is sent unchanged and is
    // not compared with the total, so the caller must keep the two in agreement.
    const uint32_t bytes = GfxUploadSize(data, dataSize);
    out.Write(GfxUploadCubeBlock{texture.m_ID, int32_t(bytes), faceDataSize, size, int32_t(format), mipCount,
                                 uploadFlags, colorSpace});
    out.WriteDataBlock(data, bytes);
}
inline void RunUploadTextureCube(GfxCommandReader& in)
{
    const GfxUploadCubeBlock b = in.Block<GfxUploadCubeBlock>();
    const auto* data = static_cast<const uint8_t*>(in.DataBlock(uint32_t(b.dataSize)));
    in.device.UploadTextureCube(TextureID(b.texture), data, b.dataSize, b.faceDataSize, b.size, TextureFormat(b.format),
                                b.mipCount, b.uploadFlags, b.colorSpace);
    in.Release();
}

inline void WriteUploadTexture3D(GfxDeviceClient& out, TextureID texture, const uint8_t* data, int dataSize, int width,
                                 int height, int depth, TextureFormat format, int mipCount, uint32_t uploadFlags)
{
    const uint32_t bytes = GfxUploadSize(data, dataSize);
    // Unlike the 2D and cube uploads, this record has no colour space; depth takes its place after
    // height.
    out.Write(
        GfxUpload3DBlock{texture.m_ID, int32_t(bytes), width, height, depth, int32_t(format), mipCount, uploadFlags});
    out.WriteDataBlock(data, bytes);
}
inline void RunUploadTexture3D(GfxCommandReader& in)
{
    const GfxUpload3DBlock b = in.Block<GfxUpload3DBlock>();
    const auto* data = static_cast<const uint8_t*>(in.DataBlock(uint32_t(b.dataSize)));
    in.device.UploadTexture3D(TextureID(b.texture), data, b.dataSize, b.width, b.height, b.depth,
                              TextureFormat(b.format), b.mipCount, b.uploadFlags);
    in.Release();
}

// Four values, the size, a last value, then the data block when there is data.
inline void WriteUploadTextureData(GfxDeviceClient& out, int a, int b, int c, int d, const void* data, int dataSize,
                                   int e)
{
    const uint32_t size = GfxUploadSize(data, dataSize);
    out.Write(GfxTextureDataBlock{{a, b, c, d}, int32_t(size), e});
    // Here an empty upload writes no data block at all, unlike the uploads above. The reader makes
    // the same test on b.dataSize, and both must stay alike.
    if (size != 0)
        out.WriteDataBlock(data, size);
}
inline void RunUploadTextureData(GfxCommandReader& in)
{
    const GfxTextureDataBlock b = in.Block<GfxTextureDataBlock>();
    // With size 0 nothing more is read and the device gets a null pointer, so the next command is
    // not mistaken for data.
    const void* data = b.dataSize != 0 ? in.DataBlock(uint32_t(b.dataSize)) : nullptr;
    in.device.SubmitDataBlock(b.args[0], b.args[1], b.args[2], b.args[3], data, b.dataSize, b.last);
    in.Release();
}

inline void WriteDeleteTexture(GfxDeviceClient& out, TextureID texture)
{
    out.Write(texture.m_ID);
}
inline void RunDeleteTexture(GfxCommandReader& in)
{
    in.device.DeleteTexture(TextureID(in.Value<int32_t>()));
    in.Release();
}

// Synchronous: the worker writes the pair into the caller's memory, then replies.
inline void WriteGetTextureSizeDefaults(GfxDeviceClient& out, const int32_t args[6], int32_t* result)
{
    GfxSizeDefaultsBlock block{};
    std::memcpy(block.args, args, sizeof block.args);
    // The address itself travels, so the caller's memory must stay valid until the worker has
    // replied.
    block.result = result;
    out.Write(block);
}
inline void RunGetTextureSizeDefaults(GfxCommandReader& in)
{
    const GfxSizeDefaultsBlock b = in.Block<GfxSizeDefaultsBlock>();
    in.device.GetDefaultPair(b.result, b.args[0], b.args[1], b.args[2], b.args[3], b.args[4], b.args[5]);
    in.Release();
    // The reply must come after GetDefaultPair has filled b.result; sent earlier, it could let the
    // caller read the values before they are there.
    in.Reply();
}
} // namespace GfxCommands
