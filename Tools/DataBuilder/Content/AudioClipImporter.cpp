/*
 * Turns one sound source into one audio clip in separate passes. Describe reads the settings and
 * the sound and records the object's name, id and class, Create makes the object, and Fill reads
 * everything again and hands the bytes to the clip. A tone is first parsed, checked, mixed as
 * float samples and encoded; its bytes then pass the same probe and trial decode as a recorded
 * file. Helpers report problems to the build context and return false, so callers just stop.
 */
#include <algorithm>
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
// source the audio kit cannot read. A ".tone" source is a generated sound (a tone, a sweep, a pattern of notes),
// written as WAV or, with "encoding: ogg", as Ogg Vorbis. The import settings may give the name, the id, whether
// the clip is positioned in 3D ("threeD", true by default) and how it is held ("loadType": DecompressOnLoad,
// CompressedInMemory, or Streaming from the data file's streamed-resource image on disk).
namespace
{
// A name's index here is the number handed to the clip, so the order has to follow the clip's own
// load type values.
constexpr const char* kLoadTypes[] = {"DecompressOnLoad", "CompressedInMemory", "Streaming"};

struct AudioImportSettings
{
    // The name and the id.
    ContentObject object;
    bool threeD = true;
    int loadType = AudioClip::kDecompressOnLoad;
};

// A value of the wrong kind leaves its error in the reader; the callers pass those on to the
// context after each entry.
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
        // If the value could not even be read, the reader already holds an error, and a second one
        // for the same mistake is left out.
        if (!reader.HasErrors() && out.loadType < 0)
            context.Error(asset, &entry.value, "unknown loadType '" + text + "'");
    }
    else
        context.AddErrors(
            {FormatTextError(asset.sourceName + ".import", entry.line, entry.column, "unknown key '" + entry.key + "'")});
}

bool ReadAudioImportSettings(ContentAsset& asset, ContentBuildContext& context, AudioImportSettings& out)
{
    // The context may already hold errors from elsewhere, so success means that none were added
    // since here. This also lets the loop go through all entries and report every bad key in one
    // build.
    const size_t errors = context.GetErrors().size();
    const TextNode& settings = asset.importSettings;
    const std::string source = asset.sourceName + ".import";
    // The file's stem is the default; a name in the settings read below can replace it.
    out.object.name = asset.Stem();
    if (!settings.IsMapping())
    {
        // Absent settings are fine and leave the defaults; a list or a plain value is an error.
        if (!settings.IsNull())
            context.AddErrors({FormatTextError(source, settings.line, settings.column, "import settings are a mapping")});
        return context.GetErrors().size() == errors;
    }
    for (const TextNode::Entry& entry : settings.entries)
    {
        TextReadTransfer reader(entry.value, source, nullptr);
        // The name and id keys are tried first; what that call does not take must be one of the
        // clip's own keys.
        if (!ReadNameOrIDSetting(entry, reader, out.object, context, source))
            ReadClipSetting(asset, context, entry, reader, out);
        context.AddErrors(reader.GetErrors());
    }
    return context.GetErrors().size() == errors;
}

// A tone's shape: one wave (sine, square, triangle, saw or noise held at the frequency) at one amplitude, swept
// linearly from "frequency" to "to" over each note, under a linear attack and a linear decay to silence. With
// "notes" the tone is a pattern: one beat per note name ("C4", "F#3", "Bb5"), "-" a rest, "name*N" N beats; an
// optional "bass" pattern plays under it in its own wave, repeated to the tune's length; "repeat" plays it again.
enum ToneWave
{
    kSine,
    kSquare,
    kTriangle,
    kSaw,
    kNoise,
};
// In the order of ToneWave: GenerateTone stores the index of the matching name as the wave.
constexpr const char* kToneWaves[] = {"sine", "square", "triangle", "saw", "noise"};

struct ToneVoice
{
    int wave = kSine;
    float amplitude = 0.5f;
    // In seconds from the start of each note; 0 leaves that ramp out.
    float attack = 0, decay = 0;
    float sweepTo = 0; // 0: no sweep
};

struct ToneNote
{
    float frequency = 0; // 0: a rest
    int beats = 1;
};

// "C4" is middle C; "-" a rest; false for anything else.
bool ParseNoteName(const std::string& text, float& frequency)
{
    if (text == "-")
    {
        frequency = 0;
        return true;
    }
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return false;
    // Octaves start at C, so A and B are the highest notes of theirs: A4 lies above C4.
    int semitone = kSemitones[text[0] - 'A'];
    size_t at = 1;
    // The increment steps past the accidental while reading it. A flat C gives -1, which lands in
    // the octave below: "Cb4" becomes 59, the same as "B3".
    if (text[at] == '#' || text[at] == 'b')
        semitone += text[at++] == '#' ? 1 : -1;
    // Exactly one character, the octave digit, must be left. "C#" has none and "C44" has one too
    // many, so both are refused.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8')
        return false;
    // "A4" gives 12 * 5 + 9 = 69, the 440 Hz reference below. "C4" gives 60, nine semitones lower,
    // or about 261.6 Hz.
    const int midi = 12 * (text[at] - '0' + 1) + semitone;
    frequency = float(440.0 * std::pow(2.0, double(midi - 69) / 12.0));
    return true;
}

bool ParsePattern(const std::string& text, std::vector<ToneNote>& notes, std::string& error)
{
    size_t at = 0;
    while (at < text.size())
    {
        if (text[at] == ' ')
        {
            ++at;
            continue;
        }
        // For the last token find returns npos, which min turns into the text's length. Only
        // spaces separate tokens; a tab stays inside its token and makes it invalid.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string token = text.substr(at, end - at);
        at = end;
        ToneNote note;
        const size_t star = token.find('*');
        if (star != std::string::npos)
        {
            const std::string count = token.substr(star + 1);
            // One digit from 1 to 9 is a count; anything else becomes 0, which the next check
            // refuses. "C4*2" lasts two beats, while "C4*" and "C4*10" are errors.
            note.beats = count.size() == 1 && count[0] >= '1' && count[0] <= '9' ? count[0] - '0' : 0;
        }
        // Without a star the position is npos, so substr takes the whole token. A rest takes a
        // count too: "-*4" is four silent beats.
        if (note.beats < 1 || !ParseNoteName(token.substr(0, star), note.frequency))
        {
            error = "'" + token + "' is not a note (C4, F#3, Bb5, - for a rest, *2 to *9 for longer ones)";
            return false;
        }
        notes.push_back(note);
    }
    if (notes.empty())
        error = "a pattern holds at least one note";
    return !notes.empty();
}

// The phase counts cycles, not radians. The last three arguments are the noise generator's state,
// which the caller keeps between samples; the other waves leave them alone.
float WaveAt(int wave, double phase, uint32_t& noise, double& held, double& heldPhase)
{
    const double cycle = phase - std::floor(phase);
    switch (wave)
    {
    case kSquare: return cycle < 0.5 ? 1.0f : -1.0f;
    // Rises from -1 at the start of the cycle through 0 at a quarter to 1 at the half, then falls
    // back the same way.
    case kTriangle: return float(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
    case kSaw: return float(2 * cycle - 1);
    case kNoise:
        // A new random level each cycle: low frequencies rumble, high ones hiss; the same every build.
        if (std::floor(phase) != heldPhase)
        {
            heldPhase = std::floor(phase);
            // The unsigned product wraps by definition, so the sequence is the same on every
            // platform.
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^23 lie in 0 to just under 2, so the level lies in -1
            // to just under 1.
            held = double(noise >> 8) / double(1u << 23) - 1.0;
        }
        return float(held);
    default: return float(std::sin(2.0 * M_PI * phase));
    }
}

// Adds one voice's notes, each a beat long, into the samples, from the first frame on.
void AddNotes(const ToneVoice& voice, const std::vector<ToneNote>& notes, double beat, size_t totalFrames,
              int32_t rate, int32_t channels, std::vector<float>& samples)
{
    size_t frame = 0;
    uint32_t noise = 0x2545f491u;
    // A phase starting at 0 has the floor 0, not -1, so the first noise sample draws a level at
    // once.
    double held = 0, heldPhase = -1;
    // The list wraps until the frames run out, which is how "repeat" and a short bass pattern play
    // again; a longer bass is cut off. The list must not be empty, or the modulo divides by zero.
    for (size_t n = 0; frame < totalFrames; n = (n + 1) % notes.size())
    {
        const ToneNote& note = notes[n];
        // At least one frame, or a tiny beat would never advance the outer loop. Lengths are
        // rounded per note: a 0.25 s beat at 22050 Hz is 5512.5 frames and becomes 5513, so four
        // of them make 22052 and the last note loses two frames of a 22050-frame total.
        const size_t length = std::max<size_t>(1, size_t(beat * note.beats * rate + 0.5));
        double phase = 0;
        for (size_t i = 0; i < length && frame < totalFrames; ++i, ++frame)
        {
            // The loop still advances the frame, so a rest takes its time and leaves what another
            // voice put there.
            if (note.frequency <= 0)
                continue;
            const double t = double(i) / rate, progress = double(i) / double(length);
            // The sweep starts afresh in each note: from 440 to 880 Hz it passes 660 Hz halfway
            // through.
            const double frequency =
                voice.sweepTo > 0 ? note.frequency + (voice.sweepTo - note.frequency) * progress : note.frequency;
            double level = voice.amplitude;
            // Attack and decay both run from the note's start and multiply. With an attack of 0.1
            // s and a decay of 0.5 s, the level at 0.05 s is 0.5 * 0.9 = 0.45 of the amplitude,
            // and at 0.1 s it is 0.8. After the decay time the rest of the note is silent.
            if (voice.attack > 0 && t < voice.attack)
                level *= t / voice.attack;
            if (voice.decay > 0)
                level *= std::max(0.0, 1.0 - t / voice.decay);
            // A plain sine is computed from its frame, as tones always were, so older clips keep their bytes.
            const float wave = voice.wave == kSine && voice.sweepTo <= 0
                                   ? float(std::sin(2.0 * M_PI * double(note.frequency) * double(i) / double(rate)))
                                   : WaveAt(voice.wave, phase, noise, held, heldPhase);
            const float value = float(level) * wave;
            // Summed frame by frame because a sweep changes the frequency as it goes; multiplying
            // the current frequency by the time instead would move the pitch twice as far.
            phase += frequency / rate;
            // Channels are interleaved and get the same value. It is added, not stored, so that a
            // second voice mixes with the first.
            for (int32_t c = 0; c < channels; ++c)
                samples[frame * size_t(channels) + size_t(c)] += value;
        }
    }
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
    float frequency = 440, seconds = 1, beat = 0.25f, bassAmplitude = 0.5f;
    int32_t rate = 22050, channels = 1, repeat = 1;
    ToneVoice voice, bassVoice;
    std::string encoding = "wav", wave = "sine", bassWave = "triangle", pattern, bassPattern;
    // Tells a given length from the default one, since a pattern works out its own length and
    // refuses "seconds".
    bool hasSeconds = false;
    const size_t errors = context.GetErrors().size();
    for (const TextNode::Entry& entry : root.entries)
    {
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        if (entry.key == "frequency")
            reader.TransferBasicData(frequency);
        else if (entry.key == "seconds")
        {
            reader.TransferBasicData(seconds);
            hasSeconds = true;
        }
        else if (entry.key == "amplitude")
            reader.TransferBasicData(voice.amplitude);
        else if (entry.key == "rate")
            reader.TransferBasicData(rate);
        else if (entry.key == "channels")
            reader.TransferBasicData(channels);
        else if (entry.key == "encoding")
            encoding = ReadAudioSetting(reader);
        else if (entry.key == "wave")
            wave = ReadAudioSetting(reader);
        else if (entry.key == "to")
            reader.TransferBasicData(voice.sweepTo);
        else if (entry.key == "attack")
            reader.TransferBasicData(voice.attack);
        else if (entry.key == "decay")
            reader.TransferBasicData(voice.decay);
        else if (entry.key == "notes")
            pattern = ReadAudioSetting(reader);
        else if (entry.key == "beat")
            reader.TransferBasicData(beat);
        else if (entry.key == "repeat")
            reader.TransferBasicData(repeat);
        else if (entry.key == "bass")
            bassPattern = ReadAudioSetting(reader);
        else if (entry.key == "bassWave")
            bassWave = ReadAudioSetting(reader);
        else if (entry.key == "bassAmplitude")
            reader.TransferBasicData(bassAmplitude);
        else
            context.Error(asset, entry.line, entry.column, "unknown key '" + entry.key + "'");
        context.AddErrors(reader.GetErrors());
    }
    if (context.GetErrors().size() != errors)
        return false;
    // -1 stands for a name that matches nothing. The bass wave is checked even without a bass
    // pattern, so a misspelt one is still reported.
    voice.wave = bassVoice.wave = -1;
    for (int i = 0; i < int(std::size(kToneWaves)); ++i)
    {
        if (wave == kToneWaves[i])
            voice.wave = i;
        if (bassWave == kToneWaves[i])
            bassVoice.wave = i;
    }
    if (voice.wave < 0 || bassVoice.wave < 0)
    {
        context.Error(asset, &root, "a tone's wave is sine, square, triangle, saw or noise, not '" +
                                        (voice.wave < 0 ? wave : bassWave) + "'");
        return false;
    }
    std::vector<ToneNote> notes, bass;
    if (!pattern.empty() || !bassPattern.empty())
    {
        // A bass without notes is refused as well. The parsers run only when the combination of
        // keys is right, so an empty error text means the keys were at fault and a filled one
        // names the bad token.
        if (hasSeconds || pattern.empty() || !ParsePattern(pattern, notes, error) ||
            (!bassPattern.empty() && !ParsePattern(bassPattern, bass, error)))
        {
            context.Error(asset, &root,
                          error.empty() ? "a pattern is given by its notes and beat, without seconds or without notes"
                                        : error);
            return false;
        }
        int beats = 0;
        for (const ToneNote& note : notes)
            beats += note.beats;
        // Eight beats of 0.25 s played twice last 4 s. Only the tune's beats count; the bass is
        // fitted to this length.
        seconds = beat * float(beats) * float(repeat);
    }
    else
        notes.push_back({frequency, 1});
    const float nyquist = float(rate) / 2;
    // 0 passes because it marks a rest or a missing sweep; the plain frequency is checked
    // separately to be above 0. From half the sample rate upward a tone would fold back to a lower
    // pitch, so 22050 Hz allows only frequencies below 11025.
    const auto audible = [nyquist](float f) { return f >= 0 && f < nyquist; };
    bool notesAudible = true;
    for (const auto* list : {&notes, &bass})
        for (const ToneNote& note : *list)
            notesAudible = notesAudible && audible(note.frequency);
    // The float ranges are written as negated conditions so that a NaN, for which every comparison
    // is false, is refused too. This has to come before the samples are allocated: it bounds them
    // to 60 s * 96000 * 2 = 11520000 floats.
    if (!(seconds > 0 && seconds <= 60) || rate < 8000 || rate > 96000 || channels < 1 || channels > 2 ||
        !(frequency > 0 && frequency < nyquist) || !notesAudible || !audible(voice.sweepTo) ||
        !(voice.amplitude >= 0 && voice.amplitude <= 1) || !(bassAmplitude >= 0 && bassAmplitude <= 1) ||
        !(voice.attack >= 0) || !(voice.decay >= 0) || !(beat > 0) || repeat < 1)
    {
        context.Error(asset, &root,
                      "a tone lasts up to 60 seconds at 8000 to 96000 Hz, in 1 or 2 channels, below half its rate, "
                      "at an amplitude of 0 to 1 (attack, decay and beat not negative, repeat at least 1)");
        return false;
    }
    if (encoding != "wav" && encoding != "ogg")
    {
        context.Error(asset, &root, "a tone's encoding is wav or ogg, not '" + encoding + "'");
        return false;
    }
    const size_t frames = size_t(double(seconds) * rate + 0.5);
    // Starts as zeros, which AddNotes relies on because it adds to what is there.
    std::vector<float> samples(frames * size_t(channels));
    // A single tone is one note of one beat, so its beat is the whole length; the "beat" key
    // matters only for a pattern.
    const double noteBeat = pattern.empty() ? double(seconds) : double(beat);
    AddNotes(voice, notes, noteBeat, frames, rate, channels, samples);
    if (!bass.empty())
    {
        // The bass shares the tune's attack and decay but has its own wave and amplitude, and it
        // is not swept.
        bassVoice.amplitude = bassAmplitude;
        bassVoice.attack = voice.attack;
        bassVoice.decay = voice.decay;
        AddNotes(bassVoice, bass, noteBeat, frames, rate, channels, samples);
    }
    // Two voices can add up beyond full scale: 0.8 and 0.8 peak at 1.6, which is cut to 1.
    for (float& sample : samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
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
    // A tone may be encoded either way, so it claims no type and the probe reports which one it
    // found.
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
        // Holds the two frames read below at the highest channel count the check above lets
        // through; raising the number of frames read means enlarging it.
        float first[2 * kAudioMaxSourceChannels];
        // A sound with no frames has nothing to read and still passes. HasFailed is asked last, so
        // that it covers the read as well.
        if (decoder && (decoder->Read(first, 2) > 0 || info.frames == 0) && !decoder->HasFailed())
            return true;
    }
    context.Error(asset, 1, 1,
                  std::string("not a ") + (claimed == AUDIOKIT_SOUND_TYPE_WAV ? "WAV" : "Ogg Vorbis") +
                      " sound the audio kit reads");
    return false;
}

// Holds no state, so one instance serves all assets. Describe and Fill each read the source anew,
// and a tone is generated in both; it has to come out the same each time.
class AudioClipImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        AudioImportSettings settings;
        std::string bytes;
        AudioStreamInfo info;
        // The sound is read in full though only the object is recorded, so a bad source fails
        // here, before an object is made for it.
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
        // Relies on the earlier passes: Describe added the single entry with the AudioClip class,
        // which makes the cast valid, and its object must have been made by now.
        auto& clip = *static_cast<AudioClip*>(asset.objects.front().object);
        // Type and format come from the probe, not from the file's extension, so they describe the
        // bytes actually stored.
        clip.SetSourceData(std::vector<uint8_t>(bytes.begin(), bytes.end()), info.type, info.format, settings.threeD,
                           settings.loadType);
        return true;
    }
};
} // namespace

const ContentImporter& GetAudioClipImporter()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const AudioClipImporter importer;
    return importer;
}
