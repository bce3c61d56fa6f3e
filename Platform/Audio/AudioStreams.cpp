#include "Platform/Audio/AudioKitPrivate.h"

#include <algorithm>
#include <cstring>

// Streams decode ahead of the mixer into a ring of frames: on the kit's stream thread for real-time outputs, on
// the mixing thread itself otherwise (so offline renders and the no-sound output stay the same from run to run).
// A stream read through the file callbacks gets its bytes as they arrive and waits, without blocking, while the
// callbacks say they are not there yet.

namespace AudioKit
{
namespace
{
// More bytes of a callback source for the decoder; false when none could be had now.
bool FeedMore(StreamImpl& stream)
{
    if (stream.sourceEnded || !stream.userRead)
        return false;
    std::vector<uint8_t> chunk(stream.readChunk);
    unsigned int got = 0;
    const AUDIOKIT_RESULT rc =
        stream.userRead(stream.userHandle, chunk.data(), stream.readChunk, &got, stream.userData);
    got = std::min(got, stream.readChunk);
    if (rc != AUDIOKIT_OK && rc != AUDIOKIT_ERR_FILE_EOF && rc != AUDIOKIT_ERR_NOTREADY)
    {
        // The source failed: what was decoded plays out.
        stream.sourceEnded = true;
        stream.progressive->EndOfData();
        return true;
    }
    if (got > 0)
    {
        stream.progressive->Feed(chunk.data(), got);
        stream.filePosition += got;
    }
    // A short read is the end only once the reported size is reached; before that the download lags behind.
    if (rc == AUDIOKIT_ERR_FILE_EOF && stream.filePosition >= stream.fileSize)
    {
        stream.sourceEnded = true;
        stream.progressive->EndOfData();
        return true;
    }
    return got > 0;
}

bool RewindSource(StreamImpl& stream)
{
    if (stream.progressive)
    {
        if (!stream.userSeek || stream.userSeek(stream.userHandle, 0, stream.userData) != AUDIOKIT_OK)
            return false;
        stream.filePosition = 0;
        stream.sourceEnded = false;
    }
    return stream.decoder->Rewind();
}

void Push(StreamImpl& stream, const float* frames, size_t count)
{
    const size_t channels = size_t(stream.channels);
    size_t tail = (stream.ringHead + stream.ringCount) % stream.ringFrames;
    for (size_t done = 0; done < count;)
    {
        const size_t run = std::min(count - done, stream.ringFrames - tail);
        std::memcpy(stream.ring.Data() + tail * channels, frames + done * channels, run * channels * sizeof(float));
        done += run;
        tail = (tail + run) % stream.ringFrames;
    }
    stream.ringCount += count;
}
} // namespace

void FillStream(StreamImpl& stream)
{
    bool rewind = false;
    uint64_t skip;
    uint32_t serial;
    size_t space;
    {
        std::lock_guard<std::mutex> guard(stream.ringLock);
        if (stream.needsRewind)
        {
            stream.needsRewind = false;
            rewind = true;
        }
        serial = stream.serial;
        skip = stream.skipFrames;
        stream.skipFrames = 0;
        space = stream.ringFrames - stream.ringCount;
        if (stream.decoderEnded && !rewind)
            return;
    }
    if (rewind && !RewindSource(stream))
    {
        std::lock_guard<std::mutex> guard(stream.ringLock);
        stream.decoderEnded = true;
        return;
    }
    const size_t channels = size_t(stream.channels);
    static thread_local std::vector<float> decoded;
    bool producedSinceRewind = !rewind;
    while (space > 0)
    {
        const size_t want = std::min<size_t>(space, 4096);
        decoded.resize(want * channels);
        const size_t got = stream.decoder->Read(decoded.data(), want);
        const bool atEnd = stream.decoder->IsAtEnd() || stream.decoder->HasFailed();
        bool fed = false;
        if (got < want && !atEnd && stream.progressive)
            fed = FeedMore(stream);
        const size_t dropped = size_t(std::min<uint64_t>(skip, got));
        skip -= dropped;
        if (got > 0)
        {
            std::lock_guard<std::mutex> guard(stream.ringLock);
            if (stream.serial != serial)
                return;
            Push(stream, decoded.data() + dropped * channels, got - dropped);
            stream.starving = false;
            space -= got - dropped;
            producedSinceRewind = true;
        }
        if (atEnd)
        {
            // A looping stream goes on from its start; one that gave nothing since the last rewind has nothing.
            if (stream.loop.load() && producedSinceRewind && !stream.decoder->HasFailed() && RewindSource(stream))
            {
                producedSinceRewind = false;
                continue;
            }
            std::lock_guard<std::mutex> guard(stream.ringLock);
            if (stream.serial == serial)
                stream.decoderEnded = true;
            return;
        }
        if (got == 0 && !fed)
        {
            std::lock_guard<std::mutex> guard(stream.ringLock);
            stream.starving = true;
            return;
        }
    }
}

void FillStreams(SystemImpl& s)
{
    std::vector<StreamImpl*> work;
    {
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        for (SoundImpl* sound : s.sounds)
            if (sound->stream && sound->stream->owner >= 0 && !sound->stream->filling.exchange(true))
                work.push_back(sound->stream.get());
    }
    for (StreamImpl* stream : work)
    {
        FillStream(*stream);
        {
            std::lock_guard<std::mutex> guard(stream->ringLock);
            stream->filling = false;
        }
        stream->fillDone.notify_all();
    }
}

void RestartStream(StreamImpl& stream)
{
    std::lock_guard<std::mutex> guard(stream.ringLock);
    ++stream.serial;
    stream.ringHead = 0;
    stream.ringCount = 0;
    stream.starving = false;
    if (stream.fresh)
    {
        // Nothing was read past the header yet: the first play needs no rewind.
        stream.fresh = false;
        return;
    }
    stream.needsRewind = true;
    stream.decoderEnded = false;
}

size_t PopStreamFrames(StreamImpl& stream, float* out, size_t frames)
{
    std::lock_guard<std::mutex> guard(stream.ringLock);
    const size_t channels = size_t(stream.channels);
    const size_t count = std::min(frames, stream.ringCount);
    for (size_t done = 0; done < count;)
    {
        const size_t run = std::min(count - done, stream.ringFrames - stream.ringHead);
        std::memcpy(out + done * channels, stream.ring.Data() + stream.ringHead * channels,
                    run * channels * sizeof(float));
        done += run;
        stream.ringHead = (stream.ringHead + run) % stream.ringFrames;
    }
    stream.ringCount -= count;
    return count;
}

bool StreamFinished(StreamImpl& stream)
{
    std::lock_guard<std::mutex> guard(stream.ringLock);
    return stream.decoderEnded && stream.ringCount == 0 && !stream.needsRewind;
}

void CloseStream(StreamImpl& stream)
{
    if (stream.userClose)
        stream.userClose(stream.userHandle, stream.userData);
    stream.userClose = nullptr;
    stream.progressive = nullptr;
    stream.decoder.reset();
}

} // namespace AudioKit
