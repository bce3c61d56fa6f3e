/*
 * Carries render surface work from the client's thread to the worker, which makes the matching
 * calls on the real device. A create command sends the client's record and the worker puts the
 * real surface into it; binding, resolving and grabbing commands then send record pointers, which
 * the reader turns into real surfaces through Surface as each command runs. Destroying ends the
 * record's life on the worker, so it has to be the last command that names it. The two read-back
 * commands differ from the rest: they carry addresses in the caller's memory and end with a reply.
 */
#pragma once

#include <algorithm>
#include <atomic>

#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"

// The render surface commands: making and destroying surfaces, binding and resolving them, and reading frames back
// into the caller's memory. Surfaces travel as the client's records; the worker fills in their real surfaces. Each
// writer beside its reader; the rows are in GfxCommandTable.h.

namespace GfxCommands
{
inline void WriteCreateRenderColorSurface(GfxDeviceClient& out, ClientSurfaceRecord* record, TextureID texture,
                                          int width, int height, int samples, int depth, TextureDimension dim,
                                          RenderTextureFormat format, uint32_t createFlags)
{
    // The record's pointer goes ahead of the block, and the reader takes them in that order. The
    // texture travels as its bare ID and the enums as 32-bit integers, which the reader casts
    // back.
    out.Write(record);
    out.Write(
        GfxColorSurfaceBlock{texture.m_ID, width, height, samples, depth, int32_t(dim), int32_t(format), createFlags});
}
inline void RunCreateRenderColorSurface(GfxCommandReader& in)
{
    auto* record = in.Value<ClientSurfaceRecord*>();
    const GfxColorSurfaceBlock b = in.Block<GfxColorSurfaceBlock>();
    // The surface is finished in a local first, so that the single store below publishes a
    // complete handle.
    RenderSurfaceHandle real =
        in.device.CreateRenderColorSurface(TextureID(b.texture), b.width, b.height, b.samples, b.depth,
                                           TextureDimension(b.dimension), RenderTextureFormat(b.format), b.createFlags);
    // The client may read it meanwhile for its default format.
    std::atomic_ref<RenderSurfaceHandle>(record->real).store(real, std::memory_order_release);
    in.Release();
}

inline void WriteCreateRenderDepthSurface(GfxDeviceClient& out, ClientSurfaceRecord* record, TextureID texture,
                                          int width, int height, int samples, TextureDimension dim, int depthFormat,
                                          uint32_t createFlags)
{
    out.Write(record);
    out.Write(GfxDepthSurfaceBlock{texture.m_ID, width, height, samples, int32_t(dim), depthFormat, createFlags});
}
inline void RunCreateRenderDepthSurface(GfxCommandReader& in)
{
    // The record belongs to the client but is written here, so it must stay alive at least until
    // this command has run.
    auto* record = in.Value<ClientSurfaceRecord*>();
    const GfxDepthSurfaceBlock b = in.Block<GfxDepthSurfaceBlock>();
    record->real = in.device.CreateRenderDepthSurface(TextureID(b.texture), b.width, b.height, b.samples,
                                                      TextureDimension(b.dimension), b.depthFormat, b.createFlags);
    in.Release();
}

// The worker deletes the record after the real surface.
inline void WriteDestroyRenderSurface(GfxDeviceClient& out, ClientSurfaceRecord* record)
{
    // After writing this the client must not use the record again, in a later command or directly,
    // because the worker may free it at any moment.
    out.Write(record);
}
inline void RunDestroyRenderSurface(GfxCommandReader& in)
{
    auto* record = in.Value<ClientSurfaceRecord*>();
    // A record without a real surface has nothing to destroy on the device, but it is still
    // deleted. Earlier commands in the stream that name the record have already run by now.
    if (record->real != nullptr)
        in.device.DestroyRenderSurface(record->real);
    delete record;
    in.Release();
}

inline void WriteDiscardContents(GfxDeviceClient& out, ClientSurfaceRecord* record)
{
    out.Write(record);
}
inline void RunDiscardContents(GfxCommandReader& in)
{
    // Surface gets true here as for colour records; the readers below that handle both kinds pass
    // true for the colour and false for the depth.
    in.device.DiscardContents(in.Surface(in.Value<ClientSurfaceRecord*>(), true));
    in.Release();
}

// All four colour records, the count of those in use, the mip level and the face.
inline void WriteSetRenderTargets(GfxDeviceClient& out, ClientSurfaceRecord* const colors[4],
                                  ClientSurfaceRecord* depth, int count, int mipLevel, int face)
{
    // All four slots are copied whatever the count is, so the caller's array must have four
    // readable entries even when fewer are in use.
    GfxRenderTargetsBlock block{};
    for (int i = 0; i < 4; ++i)
        block.colors[i] = colors[i];
    block.depth = depth;
    block.count = count;
    block.mipLevel = mipLevel;
    block.face = face;
    out.Write(block);
}
inline void RunSetRenderTargets(GfxCommandReader& in)
{
    const GfxRenderTargetsBlock b = in.Block<GfxRenderTargetsBlock>();
    RenderSurfaceHandle colors[4] = {};
    // The count indexes two arrays of four, so it is held within them: 6 becomes 4 and -1 becomes
    // 0. With a count of 2, only the first two records are resolved and the other two handles stay
    // empty.
    const int count = std::clamp(b.count, 0, 4);
    for (int i = 0; i < count; ++i)
        colors[i] = in.Surface(static_cast<const ClientSurfaceRecord*>(b.colors[i]), true);
    in.device.SetRenderTargets(count, colors, in.Surface(static_cast<const ClientSurfaceRecord*>(b.depth), false),
                               b.mipLevel, b.face);
    in.Release();
}

// The one-target form: the block of SetRenderTargets and a further word, which the devices here do not use.
inline void WriteSetRenderTarget(GfxDeviceClient& out, ClientSurfaceRecord* const colors[4],
                                 ClientSurfaceRecord* depth, int count, int mipLevel, int face)
{
    WriteSetRenderTargets(out, colors, depth, count, mipLevel, face);
    // This word follows the shared block, so the command is one word longer than SetRenderTargets
    // and needs a reader of its own.
    out.Write(int32_t(0));
}
inline void RunSetRenderTarget(GfxCommandReader& in)
{
    const GfxRenderTargetsBlock b = in.Block<GfxRenderTargetsBlock>();
    // The value is dropped but must still be read, or the next command would start at this word.
    // Of the block, only the first colour, the depth, the mip level and the face are used; the
    // count is ignored.
    in.Value<int32_t>();
    in.device.SetRenderTarget(in.Surface(static_cast<const ClientSurfaceRecord*>(b.colors[0]), true),
                              in.Surface(static_cast<const ClientSurfaceRecord*>(b.depth), false), b.mipLevel, b.face);
    in.Release();
}

inline void WriteResolveColorSurface(GfxDeviceClient& out, ClientSurfaceRecord* source,
                                     ClientSurfaceRecord* destination)
{
    out.Write(source);
    out.Write(destination);
}
inline void RunResolveColorSurface(GfxCommandReader& in)
{
    // Both pointers have the same type, so a swap would go unnoticed by the compiler and resolve
    // the wrong way round. Separate statements keep the reads in the order of the writes.
    auto* source = in.Value<ClientSurfaceRecord*>();
    auto* destination = in.Value<ClientSurfaceRecord*>();
    in.device.ResolveColorSurface(in.Surface(source, true), in.Surface(destination, true));
    in.Release();
}

inline void WriteResolveDepthIntoTexture(GfxDeviceClient& out, ClientSurfaceRecord* color, ClientSurfaceRecord* depth)
{
    out.Write(color);
    out.Write(depth);
}
inline void RunResolveDepthIntoTexture(GfxCommandReader& in)
{
    // The colour record comes first in the stream, then the depth, as the writer put them.
    auto* color = in.Value<ClientSurfaceRecord*>();
    auto* depth = in.Value<ClientSurfaceRecord*>();
    in.device.ResolveDepthIntoTexture(in.Surface(color, true), in.Surface(depth, false));
    in.Release();
}

inline void WriteSetSurfaceFlags(GfxDeviceClient& out, ClientSurfaceRecord* surface, int a, int b)
{
    out.Write(surface);
    out.Write(int32_t(a));
    out.Write(int32_t(b));
}
inline void RunSetSurfaceFlags(GfxCommandReader& in)
{
    auto* surface = in.Value<ClientSurfaceRecord*>();
    const int32_t a = in.Value<int32_t>();
    const int32_t b = in.Value<int32_t>();
    // The surface and both integers are read into locals first, which keeps the order of the three
    // reads fixed before the call.
    in.device.ConfigureRenderSurface(in.Surface(surface, true), a, b);
    in.Release();
}

inline void WriteGrabIntoRenderTexture(GfxDeviceClient& out, ClientSurfaceRecord* color, ClientSurfaceRecord* depth,
                                       int x, int y, int width, int height)
{
    // Two records and the rectangle go as one block; the reader hands args to the device as x, y,
    // width and height.
    out.Write(GfxGrabBlock{color, depth, {x, y, width, height}});
}
inline void RunGrabIntoRenderTexture(GfxCommandReader& in)
{
    const GfxGrabBlock b = in.Block<GfxGrabBlock>();
    in.device.GrabIntoRenderTexture(in.Surface(static_cast<const ClientSurfaceRecord*>(b.color), true),
                                    in.Surface(static_cast<const ClientSurfaceRecord*>(b.depth), false), b.args[0],
                                    b.args[1], b.args[2], b.args[3]);
    in.Release();
}

// Read-backs are synchronous: the worker writes the pixels and the result into the caller's memory, then replies.

inline void WriteCaptureScreenshot(GfxDeviceClient& out, int left, int bottom, int width, int height, uint8_t* rgba32,
                                   uint8_t* result)
{
    // The pixel buffer and the result byte travel as addresses, so both must stay valid until the
    // worker has replied. The buffer has to be large enough for the requested rectangle.
    out.Write(GfxCaptureBlock{left, bottom, width, height, rgba32, result});
}
inline void RunCaptureScreenshot(GfxCommandReader& in)
{
    const GfxCaptureBlock b = in.Block<GfxCaptureBlock>();
    *b.result = in.device.CaptureScreenshot(b.left, b.bottom, b.width, b.height, b.pixels) ? 1 : 0;
    in.Release();
    // The reply comes after the pixels and the result are stored, since it lets the caller go on
    // to read them and perhaps give up the memory. The block was copied into b, so nothing is
    // needed from the stream by then.
    in.Reply();
}

inline void WriteReadbackImage(GfxDeviceClient& out, ImageReference& image, int left, int bottom, int width, int height,
                               int destX, int destY, uint8_t* result)
{
    // The image goes by address, not by value, so the worker writes into the caller's own object.
    // The six integers keep their order: args[0] to args[3] are the source rectangle, args[4] and
    // args[5] the destination.
    out.Write(GfxReadbackBlock{&image, {left, bottom, width, height, destX, destY}, result});
}
inline void RunReadbackImage(GfxCommandReader& in)
{
    const GfxReadbackBlock b = in.Block<GfxReadbackBlock>();
    *b.result =
        in.device.ReadbackImage(*b.image, b.args[0], b.args[1], b.args[2], b.args[3], b.args[4], b.args[5]) ? 1 : 0;
    // Replying any earlier would let the caller read the result byte before it is set.
    in.Reply();
}
} // namespace GfxCommands
