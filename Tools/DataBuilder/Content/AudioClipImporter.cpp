#include <cmath>
#include <cstring>
#include <iterator>

#include "Platform/Audio/AudioCodec.h"
#include "Platform/Audio/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A WAV or Ogg Vorbis source becomes one audio clip holding the file's bytes as they are; the build refuses a
// source the audio kit cannot read. A ".tone" source is a generated sine (for tests and placeholder sounds),
// written as WAV or, with "encoding: ogg", as Ogg Vorbis. The import settings may give the name, the id, whether
// the clip is positioned in 3D ("threeD", true by default) and how it is held ("loadType": DecompressOnLoad,
// CompressedInMemory, or Streaming from the data file's streamed-resource image on disk).
namespace
{
constexpr const char* kLoadTypes[] = {"DecompressOnLoad", "CompressedInMemory", "Streaming"};

struct AudioImportSettings
{
    // The name and the id.
    ContentObject object;
    bool threeD = true;
    int loadType = AudioClip::kDecompressOnLoad;
};

std::string ReadAudioSetting(TextReadTransfer& reader)
{
    std::string text;
    reader.TransferSTLStyleArray(text);
    return text;
}

// One of the clip's own keys; an unknown key is an error.
void ReadClipSetting(ContentAsset& asset, ContentBuildContext& context, const TextNode::Entry& entry,
                     TextReadTransfer& reader, AudioImportSettings& out)
{
    if (entry.key == "threeD")
        reader.TransferBasicData(out.threeD);
    else if (entry.key == "loadType")
    {
        const std::string text = ReadAudioSetting(reader);
        out.loadType = -1;
        for (int i = 0; i < int(std::size(kLoadTypes)); ++i)
            if (text == kLoadTypes[i])
                out.loadType = i;
        if (!reader.HasErrors() && out.loadType < 0)
            context.Error(asset, &entry.value, "unknown loadType '" + text + "'");
    }
    else
        context.AddErrors(
            {FormatTextError(asset.sourceName + ".import", entry.line, entry.column, "unknown key '" + entry.key + "'")});
}

bool ReadAudioImportSettings(ContentAsset& asset, ContentBuildContext& context, AudioImportSettings& out)
{
    const size_t errors = context.GetErrors().size();
    const TextNode& settings = asset.importSettings;
    const std::string source = asset.sourceName + ".import";
    out.object.name = asset.Stem();
    if (!settings.IsMapping())
    {
        if (!settings.IsNull())
            context.AddErrors({FormatTextError(source, settings.line, settings.column, "import settings are a mapping")});
        return context.GetErrors().size() == errors;
    }
    for (const TextNode::Entry& entry : settings.entries)
    {
        TextReadTransfer reader(entry.value, source, nullptr);
        if (!ReadNameOrIDSetting(entry, reader, out.object, context, source))
            ReadClipSetting(asset, context, entry, reader, out);
        context.AddErrors(reader.GetErrors());
    }
    return context.GetErrors().size() == errors;
}

// The bytes a tone source stands for.
bool GenerateTone(const ContentAsset& asset, ContentBuildContext& context, std::string& bytes)
{
    TextNode root;
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    if (!root.IsMapping())
    {
        context.Error(asset, &root, "a tone source is a mapping");
        return false;
    }
    float frequency = 440, seconds = 1, amplitude = 0.5f;
    int32_t rate = 22050, channels = 1;
    std::string encoding = "wav";
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : root.entries)
    {
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        if (entry.key == "frequency")
            reader.TransferBasicData(frequency);
        else if (entry.key == "seconds")
            reader.TransferBasicData(seconds);
        else if (entry.key == "amplitude")
            reader.TransferBasicData(amplitude);
        else if (entry.key == "rate")
            reader.TransferBasicData(rate);
        else if (entry.key == "channels")
            reader.TransferBasicData(channels);
        else if (entry.key == "encoding")
            encoding = ReadAudioSetting(reader);
        else
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        context.AddErrors(reader.GetErrors());
    }
    if (context.GetErrors().size() != errors)
        return false;
    if (!(seconds > 0 && seconds <= 60) || rate < 8000 || rate > 96000 || channels < 1 || channels > 2 ||
        !(frequency > 0 && frequency < float(rate) / 2) || !(amplitude >= 0 && amplitude <= 1))
    {
        context.Error(asset, &root,
                      "a tone lasts up to 60 seconds at 8000 to 96000 Hz, in 1 or 2 channels, below half its rate, "
                      "at an amplitude of 0 to 1");
        return false;
    }
    if (encoding != "wav" && encoding != "ogg")
    {
        context.Error(asset, &root, "a tone's encoding is wav or ogg, not '" + encoding + "'");
        return false;
    }
    const size_t frames = size_t(double(seconds) * rate + 0.5);
    std::vector<float> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] =
                amplitude * float(std::sin(2.0 * M_PI * double(frequency) * double(i) / double(rate)));
    if (encoding == "wav")
    {
        bytes = EncodeWav(samples.data(), frames, channels, rate, false);
        return true;
    }
    if (!EncodeOggVorbis(samples.data(), frames, channels, rate, 4.0f, bytes, &error))
    {
        context.Error(asset, &root, "the tone could not be encoded: " + error);
        return false;
    }
    return true;
}

// The source's bytes and what they hold; false (with an error) for a sound the kit cannot read.
bool ReadSource(const ContentAsset& asset, ContentBuildContext& context, std::string& bytes, AudioStreamInfo& info)
{
    if (asset.type == "tone")
    {
        if (!GenerateTone(asset, context, bytes))
            return false;
    }
    else
        bytes = asset.bytes;
    const int claimed = asset.type == "wav" ? AUDIOKIT_SOUND_TYPE_WAV
                        : asset.type == "ogg" ? AUDIOKIT_SOUND_TYPE_OGGVORBIS
                                              : 0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (ProbeAudioData(data, bytes.size(), claimed, info) && info.channels >= 1 &&
        info.channels <= kAudioMaxSourceChannels && info.sampleRate > 0)
    {
        // The probe reads headers only; the first frames show that the data decodes too.
        std::string error;
        std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(data, bytes.size(), info.type, &error);
        float first[2 * kAudioMaxSourceChannels];
        if (decoder && (decoder->Read(first, 2) > 0 || info.frames == 0) && !decoder->HasFailed())
            return true;
    }
    context.Error(asset, 1, 1,
                  std::string("not a ") + (claimed == AUDIOKIT_SOUND_TYPE_WAV ? "WAV" : "Ogg Vorbis") +
                      " sound the audio kit reads");
    return false;
}

class AudioClipImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        AudioImportSettings settings;
        std::string bytes;
        AudioStreamInfo info;
        if (!ReadAudioImportSettings(asset, context, settings) || !ReadSource(asset, context, bytes, info))
            return false;
        settings.object.classID = AudioClip::kClassID;
        asset.objects.push_back(std::move(settings.object));
        return true;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return CreateSingleNamedObject(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        AudioImportSettings settings;
        std::string bytes;
        AudioStreamInfo info;
        if (!ReadAudioImportSettings(asset, context, settings) || !ReadSource(asset, context, bytes, info))
            return false;
        auto& clip = *static_cast<AudioClip*>(asset.objects.front().object);
        clip.SetSourceData(std::vector<uint8_t>(bytes.begin(), bytes.end()), info.type, info.format, settings.threeD,
                           settings.loadType);
        return true;
    }
};
} // namespace

const ContentImporter& GetAudioClipImporter()
{
    static const AudioClipImporter importer;
    return importer;
}
