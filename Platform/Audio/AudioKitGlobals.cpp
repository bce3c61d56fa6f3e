/*
 * Guards each setting in a file-level static with one mutex, so setters and getters copy values in
 * and out and hand out no references. KitAlloc copies the callbacks under that lock, allocates
 * after leaving it, and puts a 16-byte header before the memory it returns. KitFree steps back to
 * that header to choose between the free callback and std::free. The two lookups at the end use no
 * shared state and need no lock.
 */
#include "Platform/Audio/AudioKit.h"
#include "Platform/Audio/AudioKitPrivate.h"

#include <cstdlib>
#include <mutex>

// Process-wide settings of the kit: its memory callbacks, the output hosts ask for, the diagnostics level, and
// the table of result texts.

namespace
{
// AudioKit_Memory_Initialize sets alloc and free together or clears both.
struct MemoryHooks
{
    AUDIOKIT_MEMORY_ALLOCCALLBACK alloc = nullptr;
    AUDIOKIT_MEMORY_FREECALLBACK free = nullptr;
    // Bit mask tested against an allocation's type; 0 sends every request to malloc.
    uint32_t types = 0;
};

MemoryHooks s_Memory;
// Not recursive, so it is released before any memory callback runs; a callback that calls back
// into these settings would otherwise deadlock.
std::mutex s_SettingsLock;
// Never AUTODETECT, because the setter replaces that value.
AUDIOKIT_OUTPUTTYPE s_DefaultOutput = AUDIOKIT_OUTPUTTYPE_NOSOUND;
AudioKitOfflineDevice s_OfflineDevice;
int s_DebugLevel = 0;

// Blocks remember how they were allocated, so a free after the callbacks changed goes to the right heap.
struct BlockHeader
{
    uint32_t viaCallbacks;
    uint32_t padding[3];
};
static_assert(sizeof(BlockHeader) == 16, "keeps the callbacks' 16-byte alignment");
} // namespace

AUDIOKIT_RESULT AudioKit_Memory_Initialize(void* pool, int poolLength, AUDIOKIT_MEMORY_ALLOCCALLBACK alloc,
                                          AUDIOKIT_MEMORY_REALLOCCALLBACK realloc, AUDIOKIT_MEMORY_FREECALLBACK free,
                                          uint32_t types)
{
    (void)realloc;
    // No fixed pool is supported, and a lone alloc or free is refused. Two null callbacks are
    // valid and return the kit to malloc.
    if (pool != nullptr || poolLength != 0 || (alloc == nullptr) != (free == nullptr))
        return AUDIOKIT_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    s_Memory.alloc = alloc;
    s_Memory.free = free;
    s_Memory.types = types;
    return AUDIOKIT_OK;
}

namespace AudioKit
{
void* KitAlloc(size_t size, uint32_t type)
{
    MemoryHooks hooks;
    {
        std::lock_guard<std::mutex> guard(s_SettingsLock);
        hooks = s_Memory;
    }
    const size_t total = size + sizeof(BlockHeader);
    // The first test catches wrap-around: with a 64-bit size_t, SIZE_MAX - 7 plus 16 gives 8. The
    // second keeps the total within the callback's unsigned argument, so the largest size accepted
    // is 0xFFFFFFEF, for malloc too.
    if (total < size || total > 0xFFFFFFFFu)
        return nullptr;
    const bool viaCallbacks = hooks.alloc != nullptr && (hooks.types & type) != 0;
    void* block = viaCallbacks ? hooks.alloc(unsigned(total), type, "AudioKit") : std::malloc(total);
    if (!block)
        return nullptr;
    BlockHeader* header = static_cast<BlockHeader*>(block);
    header->viaCallbacks = viaCallbacks ? 1 : 0;
    // The caller's memory starts 16 bytes into the block. A size of 0 still gets a header and a
    // non-null pointer.
    return header + 1;
}

// Takes only pointers from KitAlloc, since the bytes before any other pointer are not a header.
// Null is ignored.
void KitFree(void* pointer, uint32_t type)
{
    if (!pointer)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(pointer) - 1;
    if (header->viaCallbacks)
    {
        AUDIOKIT_MEMORY_FREECALLBACK free;
        {
            std::lock_guard<std::mutex> guard(s_SettingsLock);
            free = s_Memory.free;
        }
        if (free)
            free(header, type, "AudioKit");
        // A callback block must not reach std::free, which did not allocate it.
        return;
    }
    std::free(header);
}
} // namespace AudioKit

AUDIOKIT_RESULT AudioKit_Debug_SetLevel(int level)
{
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    s_DebugLevel = level;
    return AUDIOKIT_OK;
}

int AudioKit_Debug_GetLevel()
{
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    return s_DebugLevel;
}

void AudioKit_SetDefaultOutput(AUDIOKIT_OUTPUTTYPE type)
{
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    s_DefaultOutput = type == AUDIOKIT_OUTPUTTYPE_AUTODETECT ? AUDIOKIT_OUTPUTTYPE_NOSOUND : type;
}

AUDIOKIT_OUTPUTTYPE AudioKit_GetDefaultOutput()
{
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    return s_DefaultOutput;
}

void AudioKit_SetOfflineDevice(const AudioKitOfflineDevice& device)
{
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    s_OfflineDevice = device;
}

namespace AudioKit
{
// Returns a copy, so the caller can read it without the lock while another thread replaces the
// settings.
AudioKitOfflineDevice GetOfflineDeviceSettings()
{
    std::lock_guard<std::mutex> guard(s_SettingsLock);
    return s_OfflineDevice;
}
} // namespace AudioKit

// The .1 modes count their low-frequency channel, hence 6 and 8. Modes not listed, unknown numbers
// included, give 2.
int AudioKit_SpeakerModeChannels(int speakerMode)
{
    switch (speakerMode)
    {
    case AUDIOKIT_SPEAKERMODE_MONO: return 1;
    case AUDIOKIT_SPEAKERMODE_QUAD: return 4;
    case AUDIOKIT_SPEAKERMODE_SURROUND: return 5;
    case AUDIOKIT_SPEAKERMODE_5POINT1: return 6;
    case AUDIOKIT_SPEAKERMODE_7POINT1: return 8;
    default: return 2;
    }
}

// Returns string literals, which stay valid for the whole run and must not be freed.
const char* AudioKit_ErrorString(int result)
{
    switch (result)
    {
    case AUDIOKIT_OK: return "No errors.";
    case AUDIOKIT_ERR_UNINITIALIZED: return "The audio system has not been initialized.";
    case AUDIOKIT_ERR_INITIALIZED: return "This can only be done before the audio system is initialized.";
    case AUDIOKIT_ERR_MEMORY: return "Not enough memory or resources.";
    case AUDIOKIT_ERR_OUTPUT_INIT: return "The sound output could not be opened.";
    case AUDIOKIT_ERR_OUTPUT_FORMAT: return "The sound output does not support this format.";
    case AUDIOKIT_ERR_CHANNEL_ALLOC: return "No free channel to play the sound on.";
    case AUDIOKIT_ERR_DSP_CONNECTION: return "The DSP unit cannot be connected there.";
    case AUDIOKIT_ERR_INTERNAL: return "An error occurred inside the audio system.";
    case AUDIOKIT_ERR_UNSUPPORTED: return "The operation is not supported here.";
    case AUDIOKIT_ERR_FILE_NOTFOUND: return "The file could not be found or opened.";
    case AUDIOKIT_ERR_FILE_BAD: return "The sound data is damaged or cannot be decoded.";
    case AUDIOKIT_ERR_TOO_LONG: return "The sound is too long to be decoded whole.";
    case AUDIOKIT_ERR_FILE_COULDNOTSEEK: return "Couldn't perform seek operation.";
    case AUDIOKIT_ERR_FILE_EOF: return "End of file unexpectedly reached while trying to read essential data.";
    case AUDIOKIT_ERR_FORMAT: return "Unsupported file or audio format.";
    case AUDIOKIT_ERR_INVALID_HANDLE: return "An invalid object handle was used.";
    case AUDIOKIT_ERR_INVALID_PARAM: return "An invalid parameter was passed to this function.";
    case AUDIOKIT_ERR_NOTREADY: return "The data is not ready yet.";
    default: return "Unknown error.";
    }
}
