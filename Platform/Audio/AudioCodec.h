#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Decoding and encoding of sound data for the audio kit and the data builder. The outside codec library is
// reached only from AudioCodecLibrary.cpp; the container readers of progressive data and the header probe are
// our own.

struct AudioStreamInfo
{
    int type = 0;     // AUDIOKIT_SOUND_TYPE
    int format = 0;   // AUDIOKIT_SOUND_FORMAT of the data as stored
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    // Frames of the whole sound; -1 while unknown.
    int64_t frames = -1;
};

// The most channels the kit mixes from one sound.
constexpr int kAudioMaxSourceChannels = 8;

// The header of WAV or Ogg Vorbis data, read without decoding (the whole data: an Ogg sound's length is in its
// last page). False for other types and for damaged headers.
bool ProbeAudioData(const uint8_t* data, size_t size, int typeHint, AudioStreamInfo& info);
// The type the data's first bytes show: WAV, AIFF, Ogg Vorbis, MPEG or a tracker type; 0 when none.
int SniffAudioType(const uint8_t* data, size_t size);

// Interleaved float frames, pulled in order. Read gives fewer frames than asked at the end of the data, or for a
// progressive decoder while it waits for more bytes.
class AudioDecoder
{
public:
    virtual ~AudioDecoder() {}
    const AudioStreamInfo& GetInfo() const { return m_Info; }
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame.
    virtual bool Rewind() = 0;
    bool IsAtEnd() const { return m_AtEnd; }
    // The data cannot be decoded further; the reason is in GetError.
    bool HasFailed() const { return !m_Error.empty(); }
    const std::string& GetError() const { return m_Error; }

protected:
    AudioStreamInfo m_Info;
    bool m_AtEnd = false;
    std::string m_Error;
};

// Over complete data, which the caller keeps until the decoder is gone: WAV, AIFF, MPEG, Ogg Vorbis, the tracker
// formats. Ogg Vorbis goes through our own page reader (its length is then the last granule's), every other type
// through the codec library. Null with the reason when the data cannot be opened.
std::unique_ptr<AudioDecoder> OpenAudioDecoder(const uint8_t* data, size_t size, int typeHint, std::string* error);
// The codec library's own container readers and decoders over complete data.
std::unique_ptr<AudioDecoder> OpenLibraryAudioDecoder(const uint8_t* data, size_t size, int typeHint,
                                                      std::string* error);

// Over data that arrives piece by piece (a download): WAV and Ogg Vorbis. It decodes only what is complete and
// knows the end from the data itself (the WAV data size, the Ogg end-of-stream page).
class ProgressiveAudioDecoder : public AudioDecoder
{
public:
    // Appends bytes; the decoder keeps what it has not used yet.
    virtual void Feed(const uint8_t* data, size_t size) = 0;
    // No byte will follow: what is incomplete now never will be.
    virtual void EndOfData() = 0;
    // The header has been read and GetInfo holds the format.
    virtual bool HasFormat() const = 0;
    // Rewind needs the data again from its first byte (fed anew after it).
    bool Rewind() override = 0;
};
std::unique_ptr<ProgressiveAudioDecoder> OpenProgressiveAudioDecoder(int type, std::string* error);

// The whole sound decoded, at most maxSamples (frames times channels). 0 on success, else an AUDIOKIT_RESULT.
int DecodeAudioData(const uint8_t* data, size_t size, int typeHint, size_t maxSamples, std::vector<float>& samples,
                    AudioStreamInfo& info, std::string* error);

// The 44-byte header of a WAV file holding dataBytes of 16-bit PCM or 32-bit float frames.
void WriteWavHeader(uint8_t* header, uint32_t dataBytes, int channels, int sampleRate, bool floatSamples);
// Interleaved float samples as 16-bit little-endian PCM, clamped to -1..1: two bytes a sample into out.
void ConvertToPcm16(const float* samples, size_t count, uint8_t* out);

// A WAV file of interleaved float frames: 16-bit PCM (clamped to -1..1) or 32-bit float. Empty when the data would
// not fit a WAV file's 32-bit sizes.
std::string EncodeWav(const float* samples, size_t frames, int channels, int sampleRate, bool floatSamples);

// Ogg Vorbis bytes of interleaved float frames (quality 0 to 10); false with the reason.
bool EncodeOggVorbis(const float* samples, size_t frames, int channels, int sampleRate, float quality,
                     std::string& out, std::string* error);

// Decodes the packets of one Vorbis stream, for the progressive Ogg reader.
class VorbisPacketDecoder
{
public:
    virtual ~VorbisPacketDecoder() {}
    // Appends the decoded frames of one audio packet (interleaved float); false when the packet is refused.
    virtual bool Decode(const uint8_t* packet, size_t size, std::vector<float>& out) = 0;
    // Forgets the state between packets (before decoding from the first audio packet again).
    virtual void Reset() = 0;
};
// From the three header packets; null with the reason.
std::unique_ptr<VorbisPacketDecoder> CreateVorbisPacketDecoder(const std::vector<uint8_t>* headers,
                                                               std::string* error);
