#pragma once

#include <utility>

#include "Runtime/GfxThreaded/GfxBatchingCommands.h"
#include "Runtime/GfxThreaded/GfxBufferCommands.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxFrameCommands.h"
#include "Runtime/GfxThreaded/GfxImmediateCommands.h"
#include "Runtime/GfxThreaded/GfxShaderCommands.h"
#include "Runtime/GfxThreaded/GfxSkinningCommands.h"
#include "Runtime/GfxThreaded/GfxStateCommands.h"
#include "Runtime/GfxThreaded/GfxSurfaceCommands.h"
#include "Runtime/GfxThreaded/GfxTextureCommands.h"
#include "Runtime/GfxThreaded/GfxVertexCommands.h"

// The rows of GfxCommandTable.h bound to their functions: the client writes a command through its row's writer
// (GfxDeviceClient::Send), the worker reads it through its row's reader (FindGfxCommandRunner).

namespace GfxCommands
{
// The writer of the commands whose number says it all.
inline void WriteNoPayload(GfxDeviceClient&)
{
}

// The writer of the commands only other writers send: sending one from the client does not compile.
template <class... Args>
void NotWrittenByTheClient(GfxDeviceClient&, Args&&...) = delete;

template <GfxCommand C>
struct Row;

#define GFX_COMMAND_CODEC_ROW(number, name, payload, write, run)                                                       \
    template <>                                                                                                        \
    struct Row<GfxCommand::name>                                                                                       \
    {                                                                                                                  \
        template <class... Args>                                                                                       \
        static decltype(auto) Write(GfxDeviceClient& out, Args&&... args)                                              \
        {                                                                                                              \
            return write(out, std::forward<Args>(args)...);                                                            \
        }                                                                                                              \
    };
GFX_COMMAND_TABLE(GFX_COMMAND_CODEC_ROW)
#undef GFX_COMMAND_CODEC_ROW
} // namespace GfxCommands

template <GfxCommand C, class... Args>
decltype(auto) GfxDeviceClient::Send(Args&&... args)
{
    WriteCommand(C);
    return GfxCommands::Row<C>::Write(*this, std::forward<Args>(args)...);
}
