/*
 * Holds a clip's encoded audio, or the place to find it, and turns it into kit sounds and playing
 * channels. The data comes from bytes in memory, a range of a resource image on disk, or a
 * download. LoadSound makes the sound through CreateSound, GetMode decides how the kit opens it,
 * and CreateChannel picks the way to play it by that same mode. Ordinary software streams live in
 * a pool of sound and channel pairs, which ReleaseSounds empties. The callbacks at the end let the
 * kit read a growing download as if it were a file.
 */
#include "Runtime/Audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Web/WWW.h"

IMPLEMENT_OBJECT_CLASS(AudioClip)

namespace
{
// The resource image of streamed data in a serialized file's image group ("resS").
constexpr int kStreamedResourceImage = 2;
// Each clip's bytes in the image start at a multiple of this.
constexpr size_t kStreamedResourceAlignment = 16;

// Clips fed by a download, for the per-frame pump.
std::vector<AudioClip*>& DownloadClips()
{
    // The list holds plain pointers without ownership, so a clip has to leave it through UnlinkWWW
    // before it dies; the destructor sees to that.
    static std::vector<AudioClip*> clips;
    return clips;
}

bool IsTrackerType(int type)
{
    return type == AudioClip::kIT || type == AudioClip::kMOD || type == AudioClip::kS3M || type == AudioClip::kXM;
}

std::string LowerCase(std::string text)
{
    // Changes ASCII letters alone, so the result does not depend on the locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string UrlExtension(const char* url)
{
    // A null URL or a name without a dot gives an empty extension, which later maps to kUnknown;
    // "Song.WAV" gives "wav".
    const std::string leaf = GetPathLeaf(url ? url : "");
    const size_t dot = leaf.rfind('.');
    return dot == std::string::npos ? std::string() : LowerCase(leaf.substr(dot + 1));
}

// One file the kit opened over a download.
struct WWWAudioFileHandle
{
    // Not retained by this record: the clip's own reference keeps the download alive while the kit
    // has the file open.
    WWW* www;
    // Offset of the next byte to read, moved by reads and seeks.
    uint32_t position;
    // Total size guessed when the file was opened; it is not refreshed as data arrives, and seeks
    // beyond it are refused.
    uint32_t estimatedSize;
};
} // namespace

AudioClip::AudioClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip()
{
    // Sounds go first, because one opened over the download may still be reading it until it is
    // released; dropping the reference earlier could pull the data away.
    ReleaseSounds();
    UnlinkWWW();
}

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    // The order of the fields down to the data is the binary layout shared by reading and writing,
    // so both special cases below have to follow m_Stream.
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_3D, "m_3D");
    transfer.Transfer(m_UseHardware, "m_UseHardware");
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        ResourceImage* image = m_Stream == kStreamFromDisk
                                   ? transfer.GetCachedReader().GetResourceImage(kStreamedResourceImage)
                                   : nullptr;
        if (image)
        {
            // The clip's bytes lie in the image beside the file: the stream holds their size and offset.
            uint32_t size = 0, offset = 0;
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
            // Old bytes and the old range are cleared before the check, so a damaged range leaves
            // the clip empty instead of playing its former data.
            m_AudioData.clear();
            m_StreamedResource = StreamedAudioResource();
            // A range past the image's end is damage, not silence: the reader reports it and the file keeps it.
            if (!transfer.GetCachedReader().CheckResourceImageRange(*image, offset, size))
                return;
            if (image->IsLoaded())
            {
                // An image read whole is already in memory: the clip takes its bytes from there.
                if (const uint8_t* bytes = image->GetData(offset, size))
                    m_AudioData.assign(bytes, bytes + size);
            }
            else
                m_StreamedResource = StreamedAudioResource{image->GetPath(), offset, size};
            // Skips the inline array below: in this form the stream holds just size and offset,
            // and reading on would consume the next object's bytes.
            return;
        }
    }
    if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>)
    {
        // Without an image to write to, or with no bytes in memory, the data is written inline
        // below.
        std::vector<uint8_t>* image = m_Stream == kStreamFromDisk ? transfer.GetStreamedResourceImage() : nullptr;
        if (image && !m_AudioData.empty())
        {
            // The form the reader takes from a data file with an image beside it: size, then offset.
            const size_t start = (image->size() + kStreamedResourceAlignment - 1) & ~(kStreamedResourceAlignment - 1);
            uint32_t size = uint32_t(m_AudioData.size()), offset = uint32_t(start);
            // Pads the image with zeros up to the aligned start: an image of 20 bytes grows to 32,
            // one of 32 stays as it is. The offset stored for the clip is this start.
            image->resize(start);
            image->insert(image->end(), m_AudioData.begin(), m_AudioData.end());
            transfer.Transfer(size, "size");
            transfer.Transfer(offset, "offset");
            return;
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(AudioClip)

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // With bit 2 set in the mode no sound is made here; ThreadAwake is the entry that makes it
    // without this test.
    if ((int(mode) & 2) == 0)
        LoadSound();
}

void AudioClip::ThreadAwake()
{
    LoadSound();
}

int AudioClip::GetAudioTypeFromExtension(const std::string& ext)
{
    // Compares exactly, so the extension must come in lower case and without its dot, as the
    // callers here pass it. Anything unlisted is kUnknown.
    if (ext == "ogg")
        return kOGGVORBIS;
    if (ext == "mp2" || ext == "mp3")
        return kMPEG;
    if (ext == "wav")
        return kWAV;
    if (ext == "it")
        return kIT;
    if (ext == "xm")
        return kXM;
    if (ext == "s3m")
        return kS3M;
    if (ext == "mod")
        return kMOD;
    return kUnknown;
}

bool AudioClip::IsFormatSupported(const char* extension)
{
    const int type = GetAudioTypeFromExtension(LowerCase(extension ? extension : ""));
    // Ogg Vorbis is recognised as a type but reported as unsupported, in line with InitStream,
    // which refuses it.
    return type != kUnknown && type != kOGGVORBIS;
}

bool AudioClip::InitStream(WWW* www, bool realStream, bool compressed, int audioType)
{
    const std::string extension = UrlExtension(www ? www->GetUrl() : nullptr);
    // A type given by the caller wins; the extension counts when audioType is 0.
    m_Type = audioType != 0 ? audioType : GetAudioTypeFromExtension(extension);
    if (m_Type == kUnknown)
    {
        ErrorStringObject(FormatToString("Unable to determine the audio type from the URL (%s) . Please specify the "
                                         "type.",
                                         www ? www->GetUrl() : ""),
                          GetInstanceID());
        return false;
    }
    if (realStream && IsTrackerType(m_Type))
    {
        ErrorStringObject("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded "
                          "before they can play.",
                          GetInstanceID());
        return false;
    }
    if (m_Type == kOGGVORBIS)
    {
        ErrorStringObject(FormatToString("Streaming of '%s' on this platform is not supported", extension.c_str()),
                          GetInstanceID());
        return false;
    }
    // The refusals above come before this point, so a failed call takes no reference. The four
    // steps here, pointer, back pointer, reference and list entry, are undone together by
    // UnlinkWWW.
    m_WWW = www;
    www->SetAudioClip(this);
    www->Retain();
    DownloadClips().push_back(this);
    m_ExternalStream = true;
    // A container the kit cannot decode as it arrives still streams: the kit makes its sound once all is in.
    m_WWWRealStream = realStream;
    m_WWWCompressed = compressed;
    // The result is not passed on: a download that must arrive whole has no sound yet, and that is
    // no failure of InitStream.
    LoadSound();
    return true;
}

void AudioClip::UnlinkWWW()
{
    // Makes a second call do nothing, so the reference is dropped once.
    if (!m_WWW)
        return;
    auto& clips = DownloadClips();
    clips.erase(std::remove(clips.begin(), clips.end(), this), clips.end());
    // The download may point to another clip by now, and that link must stay.
    if (m_WWW->GetAudioClip() == this)
        m_WWW->SetAudioClip(nullptr);
    // Comes last, since the release may end the download and the lines above still use it.
    m_WWW->Release();
    m_WWW = nullptr;
}

void AudioClip::PumpDownloads()
{
    // The progress value is thrown away: asking for it is what moves an unfinished download on.
    for (AudioClip* clip : DownloadClips())
        if (!clip->m_WWW->IsDone())
            clip->m_WWW->GetProgress();
}

bool AudioClip::SetData(const uint8_t* data, size_t size, bool threeD, bool useHardware, int stream,
                        bool externalStream, int type, int format)
{
    m_3D = threeD;
    m_UseHardware = useHardware;
    m_Stream = stream;
    m_ExternalStream = externalStream;
    m_Type = type;
    m_Format = format;
    // The input must not point into m_AudioData itself, as assign may overwrite or free it while
    // copying.
    m_AudioData.assign(data, data + size);
    return LoadSound();
}

void AudioClip::SetSourceData(std::vector<uint8_t> data, int type, int format, bool threeD, int loadKind)
{
    // Released before the bytes are replaced, because a stream opened from memory goes on reading
    // m_AudioData. No new sound is made here; that takes a later LoadSound or Reload.
    ReleaseSounds();
    m_AudioData = std::move(data);
    m_Type = type;
    m_Format = format;
    m_3D = threeD;
    m_Stream = loadKind;
    m_UseHardware = false;
}

uint32_t AudioClip::GetMode() const
{
    uint32_t mode = AUDIOKIT_LOOP_NORMAL | AUDIOKIT_SOFTWARE | AUDIOKIT_MPEGSEARCH | AUDIOKIT_3D_CUSTOMROLLOFF;
    mode |= m_3D ? AUDIOKIT_3D : AUDIOKIT_2D;
    // Downloads and image ranges are opened by name as streams. Bytes in memory depend on the load
    // kind: kCompressedInMemory or kStreamFromDisk keeps MPEG as a compressed sample but makes Ogg
    // Vorbis a stream over memory, and other kinds load a plain sample. LoadSound, CreateSound and
    // CreateChannel all branch on the stream bit, so the fields read here must not change between
    // loading and playing.
    if (m_ExternalStream || !m_StreamedResource.path.empty())
        mode |= AUDIOKIT_CREATESTREAM;
    else if (m_Stream != kCompressedInMemory && m_Stream != kStreamFromDisk)
        mode |= AUDIOKIT_OPENMEMORY;
    else if (m_Type == kAIFF || m_Type == kIT || m_Type == kMOD || m_Type == kMPEG || m_Type == kS3M ||
             m_Type == kWAV || m_Type == kXM || m_Type == kXMA)
        mode |= AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATECOMPRESSEDSAMPLE;
    else
        mode |= AUDIOKIT_OPENMEMORY | AUDIOKIT_CREATESTREAM;
    if (IsTrackerType(m_Type) || m_Type == kMPEG)
        mode |= AUDIOKIT_ACCURATETIME;
    return mode;
}

AUDIOKIT_CREATESOUNDEXINFO AudioClip::FillCreateSoundInfo() const
{
    AUDIOKIT_CREATESOUNDEXINFO exinfo;
    exinfo.length = unsigned(m_AudioData.size());
    // Channels, frequency, format and type may come from an earlier sound through ReadSoundInfo,
    // so a sound made again is described by what the kit found the first time.
    exinfo.numchannels = m_Channels;
    exinfo.defaultfrequency = m_Frequency;
    exinfo.format = m_Format;
    exinfo.suggestedsoundtype = m_Type;
    exinfo.userdata = const_cast<AudioClip*>(this);
    // For an image range the length and offset describe a part of the file at the path, not
    // m_AudioData.
    if (!m_StreamedResource.path.empty())
    {
        exinfo.length = m_StreamedResource.size;
        exinfo.fileoffset = m_StreamedResource.offset;
    }
    return exinfo;
}

AudioKit::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    if (m_ExternalStream)
    {
        // A real-time stream may be opened while data still arrives; otherwise there is no sound
        // until the download is done.
        if (!m_WWW || (!m_WWWRealStream && !m_WWW->IsDone()))
            return nullptr;
        return manager->CreateAudioKitSoundFromWWW(m_WWW, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                                   m_WWWRealStream, m_WWWCompressed);
    }
    const AUDIOKIT_CREATESOUNDEXINFO exinfo = FillCreateSoundInfo();
    const uint32_t mode = GetMode();
    if (!m_StreamedResource.path.empty())
        return manager->CreateAudioKitSound(m_StreamedResource.path.c_str(), exinfo, mode, m_UseHardware);
    if (m_AudioData.empty())
        return nullptr;
    // For a stream the bytes have to stay where they are, both for the kit to read and for
    // CreateStreamChannel to open more sounds on them.
    AudioKit::Sound* sound =
        manager->CreateAudioKitSound(reinterpret_cast<const char*>(m_AudioData.data()), exinfo, mode, m_UseHardware);
    // The kit keeps its own copy of a sample; the encoded bytes are not held twice.
    if (sound && !(mode & AUDIOKIT_CREATESTREAM))
        std::vector<uint8_t>().swap(m_AudioData);
    return sound;
}

void AudioClip::ReadSoundInfo()
{
    if (!m_Sound)
        return;
    int type = 0, format = 0, channels = 0, bits = 0;
    if (m_Sound->getFormat(&type, &format, &channels, &bits) == AUDIOKIT_OK)
    {
        // A known type or format is kept and just the gaps are filled, while channels and bits
        // follow the kit every time.
        if (m_Type == kUnknown)
            m_Type = type;
        if (m_Format == 0)
            m_Format = format;
        m_Channels = channels;
        m_BitsPerSample = bits;
    }
    float frequency = 0.0f;
    if (m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr) == AUDIOKIT_OK)
        m_Frequency = int32_t(frequency);
    uint32_t mode = 0;
    if (m_Sound->getMode(&mode) == AUDIOKIT_OK)
        m_3D = (mode & AUDIOKIT_3D) != 0;
}

bool AudioClip::LoadSound()
{
    ReleaseSounds();
    m_Sound = CreateSound();
    if (!m_Sound)
        return false;
    // State 0 makes ReadyToPlay answer true at once.
    m_SoundState = 0;
    const bool streams = (GetMode() & AUDIOKIT_CREATESTREAM) != 0;
    // The first stream enters the pool without a channel, ready for CreateStreamChannel. Hardware
    // and real-time streams stay out, as CreateChannel opens them anew for each play.
    if (streams && !m_UseHardware && !m_WWWRealStream)
        m_StreamInstances.push_back(AudioStreamInstance{m_Sound, AudioKit::Channel()});
    // Has to run before the release below, which takes away the sound it reads from.
    ReadSoundInfo();
    // A hardware stream was opened here just to learn its format; CreateExclusiveStreamChannel
    // opens it again to play. The load still counts as a success although m_Sound is null.
    if (m_UseHardware && streams)
    {
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReleaseSounds()
{
    // With an empty pool m_Sound is the clip's own sound. Otherwise it merely repeats a pool
    // entry, and releasing it as well would release that sound twice.
    if (m_StreamInstances.empty())
    {
        if (m_Sound)
            m_Sound->release();
    }
    else
    {
        for (AudioStreamInstance& instance : m_StreamInstances)
        {
            // Playback stops before its sound is released, so no channel is left running on a
            // freed sound.
            if (!instance.channel.IsNull())
                instance.channel.stop();
            if (instance.sound)
                instance.sound->release();
        }
        m_StreamInstances.clear();
    }
    m_Sound = nullptr;
}

bool AudioClip::ReadyToPlay()
{
    if (!m_WWW || m_SoundState == 0)
        return true;
    // Tries again on each call until a sound can be made. A failed try stores 3, and any value
    // other than 0 leads back here on the next call.
    LoadSound();
    m_SoundState = m_Sound ? 0 : 3;
    return m_Sound != nullptr;
}

void AudioClip::Reload()
{
    // Bytes at hand (in memory, in the resource image or in the download) make the sound again; otherwise the
    // clip is read anew from its file, which completes its load.
    if (!m_AudioData.empty() || !m_StreamedResource.path.empty() || m_WWW)
    {
        LoadSound();
        return;
    }
    if (PersistentManager* persistent = GetPersistentManager())
        persistent->ReloadObjectFromDisk(this);
}

AudioKit::Channel AudioClip::CreateExclusiveStreamChannel()
{
    // There is one such stream at a time, so playing again cuts off the earlier playback. It also
    // empties the pool, which leaves m_Sound to be released on its own later.
    ReleaseSounds();
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return AudioKit::Channel();
    const AUDIOKIT_CREATESOUNDEXINFO exinfo = FillCreateSoundInfo();
    // Path or memory address, matching GetMode, which asks for memory opening just when there is
    // no path.
    const char* source = !m_StreamedResource.path.empty() ? m_StreamedResource.path.c_str()
                                                          : reinterpret_cast<const char*>(m_AudioData.data());
    m_Sound = manager->CreateAudioKitSound(source, exinfo, GetMode(), m_UseHardware);
    return manager->PlayAudioKitSound(m_Sound);
}

AudioKit::Channel AudioClip::CreateStreamChannel()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager ? manager->GetAudioKitSystem() : nullptr;
    if (!system)
        return AudioKit::Channel();
    for (AudioStreamInstance& instance : m_StreamInstances)
    {
        // Keeps m_Sound on a pool entry, here the one being tried.
        m_Sound = instance.sound;
        bool playing = false, paused = false;
        // Paused counts as busy, so that a paused source does not lose its stream. A query that
        // fails, as on a channel no longer valid, counts as free.
        const bool busy = (instance.channel.isPlaying(&playing) == AUDIOKIT_OK && playing) ||
                          (instance.channel.getPaused(&paused) == AUDIOKIT_OK && paused);
        if (busy)
            continue;
        if (!instance.channel.IsNull())
        {
            // The stream is free again but a source still holds its old channel: that source lets it go.
            if (AudioSource* owner = AudioSource::GetFromChannel(instance.channel))
                owner->StopChannel(instance.channel);
        }
        AudioKit::Channel channel;
        system->playSound(-1, instance.sound, true, &channel);
        instance.channel = channel;
        // If the sound could not be played, the search goes on to the next entry.
        if (!channel.IsNull())
            return channel;
    }
    // No entry could be used, so the pool grows: three overlapping plays of one clip end with
    // three sounds, reused later as they fall free.
    m_Sound = CreateSound();
    if (!m_Sound)
        return AudioKit::Channel();
    AudioKit::Channel channel = manager->PlayAudioKitSound(m_Sound);
    // The new stream belongs to the pool even when it could not play now, so that its sound is released.
    m_StreamInstances.push_back(AudioStreamInstance{m_Sound, channel});
    return channel;
}

AudioKit::Channel AudioClip::CreateChannel()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return AudioKit::Channel();
    AudioKit::Channel channel;
    // One sample can play on many channels at once, so m_Sound is shared; a stream has a single
    // read position and needs one of the ways below.
    if (!(GetMode() & AUDIOKIT_CREATESTREAM))
        channel = manager->PlayAudioKitSound(m_Sound);
    else if (m_WWWRealStream)
    {
        // A real-time stream is reopened for each play so that it starts from the beginning, which
        // ends the previous play.
        ReleaseSounds();
        m_Sound = CreateSound();
        channel = manager->PlayAudioKitSound(m_Sound);
    }
    else if (m_UseHardware)
        channel = CreateExclusiveStreamChannel();
    else
        channel = CreateStreamChannel();
    // Set3D changes m_Sound and the live channels but not the other pooled sounds, so a new
    // channel is brought in line with m_3D here.
    if (!channel.IsNull())
        channel.setMode(m_3D ? AUDIOKIT_3D : AUDIOKIT_2D);
    return channel;
}

void AudioClip::Set3D(bool threeD)
{
    m_3D = threeD;
    const uint32_t mode = threeD ? AUDIOKIT_3D : AUDIOKIT_2D;
    if (m_Sound)
        m_Sound->setMode(mode);
    for (AudioStreamInstance& instance : m_StreamInstances)
        if (!instance.channel.IsNull())
            instance.channel.setMode(mode);
}

float AudioClip::GetLength()
{
    if (!m_Sound)
        return 0.0f;
    unsigned int length = 0;
    if (m_Sound->getLength(&length, AUDIOKIT_TIMEUNIT_MS) != AUDIOKIT_OK)
        return 0.0f;
    // The kit counts in milliseconds: 1500 gives 1.5. Without a sound, as before a download is
    // complete, the length is 0.
    return float(double(length) / 1000.0);
}

// The kit's file callbacks over a download, called from its stream thread: they hold the download's partial
// data lock around every size query and copy, and never wait for data.

AUDIOKIT_RESULT WWWAudioFileOpen(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    // The name is no text but the address of the download, passed through the kit's file name
    // parameter.
    WWW* www = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (!www)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Asked before the lock: the progress query moves the download on, which takes the lock itself.
    const double progress = www->GetProgress();
    www->LockPartialData();
    const uint32_t partial = www->GetPartialSize();
    // Nothing has arrived, so there is nothing to recognise yet. As on every way out after the
    // lock, it is given back first.
    if (partial == 0)
    {
        www->UnlockPartialData();
        return AUDIOKIT_ERR_NOTREADY;
    }
    // Scales the bytes at hand by the progress: 25000 bytes at 0.25 give 100000. With no progress,
    // or a result too large for 32 bits, the largest value stands in, so the size does not limit
    // seeks.
    const double estimate = progress > 0.0 ? (1.0 / progress) * double(partial) : 0.0;
    const uint32_t total = progress > 0.0 && estimate < double(std::numeric_limits<uint32_t>::max())
                               ? uint32_t(estimate)
                               : std::numeric_limits<uint32_t>::max();
    *handle = www;
    *userData = new WWWAudioFileHandle{www, 0, total};
    if (fileSize)
        *fileSize = total;
    www->UnlockPartialData();
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT WWWAudioFileClose(void* handle, void* userData)
{
    if (!handle)
        return AUDIOKIT_ERR_INVALID_PARAM;
    // Frees the record made on opening; the download itself belongs to others and is left alone.
    delete static_cast<WWWAudioFileHandle*>(userData);
    return AUDIOKIT_OK;
}

AUDIOKIT_RESULT WWWAudioFileRead(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead,
                                 void* userData)
{
    auto* www = static_cast<WWW*>(handle);
    auto* file = static_cast<WWWAudioFileHandle*>(userData);
    if (!www || !file)
        return AUDIOKIT_ERR_INVALID_PARAM;
    www->LockPartialData();
    const uint8_t* data = www->GetPartialData();
    const uint32_t size = www->GetPartialSize();
    // Guards the unsigned subtraction below, which would wrap to a huge count if the position lay
    // past the data.
    if (size < file->position)
    {
        www->UnlockPartialData();
        return AUDIOKIT_ERR_NOTREADY;
    }
    const uint32_t count = std::min(size - file->position, sizeBytes);
    if (count > 0)
        std::memcpy(buffer, data + file->position, count);
    if (bytesRead)
        *bytesRead = count;
    file->position += count;
    www->UnlockPartialData();
    // A short read reports the end of file even while the download goes on. Asked for 4096 bytes
    // with 1000 at hand, it copies 1000, moves the position by 1000 and returns the end-of-file
    // code; a later read continues from there.
    return count < sizeBytes ? AUDIOKIT_ERR_FILE_EOF : AUDIOKIT_OK;
}

AUDIOKIT_RESULT WWWAudioFileSeek(void* handle, unsigned int position, void* userData)
{
    auto* www = static_cast<WWW*>(handle);
    auto* file = static_cast<WWWAudioFileHandle*>(userData);
    if (!www || !file)
        return AUDIOKIT_ERR_INVALID_PARAM;
    www->LockPartialData();
    // Seeking to exactly the end of the arrived data is allowed, beyond it fails at once instead
    // of waiting, and the old position is kept.
    if (www->GetPartialSize() < position || file->estimatedSize < position)
    {
        www->UnlockPartialData();
        return AUDIOKIT_ERR_FILE_COULDNOTSEEK;
    }
    file->position = position;
    www->UnlockPartialData();
    return AUDIOKIT_OK;
}
