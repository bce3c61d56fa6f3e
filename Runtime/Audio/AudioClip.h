#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Audio/AudioKit.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class WWW;

// The sound asset: encoded audio (from its data file, a streamed-resource image beside it, bytes handed over,
// or a download in progress) and the kit sounds made from it. Sources ask it for a paused channel per playback.
class AudioClip : public NamedObject
{
    DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83)
    DECLARE_TRANSFER_FUNCTIONS()

    // The container types (the kit's codes).
    enum AudioType
    {
        kUnknown = 0,
        kACC = 1,
        kAIFF = 2,
        kIT = 10,
        kMOD = 12,
        kMPEG = 13,
        kOGGVORBIS = 14,
        kRawPCM = 16,
        kS3M = 17,
        kWAV = 20,
        kXM = 21,
        kXMA = 22,
        kVAG = 23,
        kAUDIOQUEUE = 24,
    };
    // How a clip from a data file holds its bytes.
    enum LoadKind
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromDisk = 2,
    };

    AudioClip(MemLabelId label, ObjectCreationMode mode);
    ~AudioClip() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The loading thread's completion step, which always makes the sound (AwakeFromLoad then leaves it).
    void ThreadAwake() override;

    // A clip fed by a download; false (with the reason logged) when the download cannot become one.
    bool InitStream(WWW* www, bool realStream, bool compressed, int audioType);
    static int GetAudioTypeFromExtension(const std::string& lowerCaseExtension);
    static bool IsFormatSupported(const char* extension);
    bool SetData(const uint8_t* data, size_t size, bool threeD, bool useHardware, int stream, bool externalStream,
                 int type, int format);

    // What a data file holds of the clip, as the data builder gives it; no sound is made.
    void SetSourceData(std::vector<uint8_t> data, int type, int format, bool threeD, int loadKind);

    bool LoadSound();
    bool ReadyToPlay();
    // A paused channel that plays the clip, or a null channel.
    AudioKit::Channel CreateChannel();
    void Set3D(bool threeD);
    bool Is3D() const { return m_3D; }
    float GetLength();
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    int GetType() const { return m_Type; }
    int GetFormat() const { return m_Format; }
    int GetLoadKind() const { return m_Stream; }
    bool GetUseHardware() const { return m_UseHardware; }
    void Reload();
    void ReleaseSounds();
    uint32_t GetMode() const;
    AUDIOKIT_CREATESOUNDEXINFO FillCreateSoundInfo() const;

    bool IsWWWStream() const { return m_WWW != nullptr; }
    WWW* GetWWW() const { return m_WWW; }
    AudioKit::Sound* GetSound() const { return m_Sound; }
    int GetSoundState() const { return m_SoundState; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    const std::vector<uint8_t>& GetAudioData() const { return m_AudioData; }
    const std::string& GetStreamedResourcePath() const { return m_StreamedResource.path; }

    // Moves every download that feeds a clip on, so that streaming clips keep receiving data while no script
    // asks their request (each frame, from the audio manager).
    static void PumpDownloads();

private:
    struct StreamedAudioResource
    {
        std::string path;
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    struct AudioStreamInstance
    {
        AudioKit::Sound* sound = nullptr;
        AudioKit::Channel channel;
    };

    AudioKit::Sound* CreateSound();
    AudioKit::Channel CreateStreamChannel();
    AudioKit::Channel CreateExclusiveStreamChannel();
    void ReadSoundInfo();
    void UnlinkWWW();

    int32_t m_Frequency = 0;
    int32_t m_Type = kUnknown;
    int32_t m_Format = 0;
    int32_t m_Channels = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int32_t m_BitsPerSample = 0;
    std::vector<uint8_t> m_AudioData;
    int32_t m_Stream = kDecompressOnLoad;
    StreamedAudioResource m_StreamedResource;
    WWW* m_WWW = nullptr;
    bool m_ExternalStream = false;
    AudioKit::Sound* m_Sound = nullptr;
    int32_t m_SoundState = 3;
    std::vector<AudioStreamInstance> m_StreamInstances;
    bool m_WWWRealStream = false;
    bool m_WWWCompressed = false;
};

// The kit's file callbacks over a download: they read what has arrived and answer "not ready" beyond it.
AUDIOKIT_RESULT WWWAudioFileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle,
                                 void** userData);
AUDIOKIT_RESULT WWWAudioFileClose(void* handle, void* userData);
AUDIOKIT_RESULT WWWAudioFileRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead,
                                 void* userData);
AUDIOKIT_RESULT WWWAudioFileSeek(void* handle, unsigned int position, void* userData);
