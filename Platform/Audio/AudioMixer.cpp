/*
 * Produces one block of interleaved output per MixFrames call. PrepareGroups first settles where
 * each group's signal goes and with what gain; MixVoice then renders each live channel into its
 * target buffer, through RenderSample, RenderStream or a generator. After that the group buffers
 * run their chains and flush towards the master, zone reverb joins the output, and the master's
 * chain and volume come last. The buffers in SystemImpl are shared scratch reused by one voice
 * after another, so voices are rendered one at a time. With a null output the same walk still
 * advances positions, streams and the clock.
 */
#include "Platform/Audio/AudioEffects.h"
#include "Platform/Audio/AudioKitPrivate.h"
#include "Platform/Audio/AudioReverbProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The mixer: every playing channel resampled by its frequency, scaled and panned into the buffer of its group,
// groups with DSPs processed and folded into their parents, the master group into the output. Groups without a
// DSP get no buffer of their own: their volume is folded into the gain of the channels under them, so a source's
// two groups cost nothing per sample.

namespace AudioKit
{
namespace
{
// Gain matrix with one row per source channel, as wide as the output: g[c * outputChannels + o]
// takes source c to output o. In stereo to stereo, g[0] is left to left, g[2] right to left and
// g[3] right to right.
struct VoiceGains
{
    float g[kAudioMaxSourceChannels * kMaxOutputChannels];
};

// Uses the same test as the skip in RunChain, so a chain whose DSPs are all bypassed or inactive
// costs neither a buffer nor a copy.
bool HasActiveDSP(const std::vector<DSPImpl*>& chain)
{
    for (const DSPImpl* dsp : chain)
        if (dsp->active && !dsp->bypass)
            return true;
    return false;
}

// Each DSP reads one buffer and writes the other; a DSP of a description gets its output cleared first, and one
// that fails leaves the signal as it was.
void RunChain(const std::vector<DSPImpl*>& chain, float* buffer, float* scratch, unsigned int frames, int channels)
{
    // buffer and scratch must not overlap, and each needs room for frames times channels floats.
    // The scratch contents are lost.
    const size_t bytes = sizeof(float) * frames * size_t(channels);
    float* current = buffer;
    float* spare = scratch;
    for (DSPImpl* dsp : chain)
    {
        if (!dsp->active || dsp->bypass)
            continue;
        if (!dsp->effect)
            std::memset(spare, 0, bytes);
        // The pointers swap only on success, so after a failure the next DSP reads the same input
        // and overwrites whatever the failed one wrote.
        if (dsp->description.read(&dsp->state, current, spare, frames, channels, channels) == AUDIOKIT_OK)
            std::swap(current, spare);
    }
    // After an odd number of successful reads the result lies in scratch and has to be copied
    // back; after an even number it is already in buffer.
    if (current != buffer)
        std::memcpy(buffer, current, bytes);
}

// Source channels to output channels: a balance pan over the front pair, an average into mono.
void ComputeGains(int sourceChannels, int outputChannels, float volume, float pan, VoiceGains& gains)
{
    // Zeroing everything first leaves the cross terms silent, since the cases below write only the
    // entries they need.
    std::fill(std::begin(gains.g), std::end(gains.g), 0.0f);
    const int sc = std::min(sourceChannels, kAudioMaxSourceChannels);
    // Dividing by the channel count keeps the sum at the level of one channel: stereo at volume 1
    // takes 0.5 from each side. Pan has no effect in mono.
    if (outputChannels == 1)
    {
        for (int c = 0; c < sc; ++c)
            gains.g[c] = volume / float(sc);
        return;
    }
    // Pan only turns down the far side and never raises the near one. At volume 1 and pan 0.5,
    // left is 0.5 and right stays 1; at the centre both are 1.
    const float left = volume * std::min(1.0f, 1.0f - pan);
    const float right = volume * std::min(1.0f, 1.0f + pan);
    if (sc == 1)
    {
        gains.g[0] = left;
        gains.g[1] = right;
        return;
    }
    // Each source channel feeds the output of the same index. Those beyond the output's channels
    // are dropped, and those past the front pair ignore pan.
    for (int c = 0; c < sc && c < outputChannels; ++c)
        gains.g[c * outputChannels + c] = c == 0 ? left : c == 1 ? right : volume;
}

// Adds to what out already holds, so callers clear the destination once and then layer sources on
// it. The two special cases give the same sums as the general loop at the end, without its inner
// loops.
void AddFrames(const float* in, int sc, const VoiceGains& gains, int oc, float* out, size_t frames)
{
    if (sc == 1 && oc == 2)
    {
        const float g0 = gains.g[0], g1 = gains.g[1];
        for (size_t i = 0; i < frames; ++i)
        {
            out[2 * i] += in[i] * g0;
            out[2 * i + 1] += in[i] * g1;
        }
        return;
    }
    if (sc == 2 && oc == 2)
    {
        const float g00 = gains.g[0], g01 = gains.g[1], g10 = gains.g[2], g11 = gains.g[3];
        for (size_t i = 0; i < frames; ++i)
        {
            const float l = in[2 * i], r = in[2 * i + 1];
            out[2 * i] += l * g00 + r * g10;
            out[2 * i + 1] += l * g01 + r * g11;
        }
        return;
    }
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < sc; ++c)
        {
            const float sample = in[i * size_t(sc) + size_t(c)];
            for (int o = 0; o < oc; ++o)
                out[i * size_t(oc) + size_t(o)] += sample * gains.g[c * oc + o];
        }
}

// How many frames from pos by step keep both interpolation points inside the sample, at most n.
unsigned int InnerRun(double pos, double step, uint64_t length, unsigned int n)
{
    // Frame a and a + 1 are both read, so the position must stay strictly below the last frame's
    // index.
    const double last = double(length) - 1.0;
    if (pos < 0.0 || pos >= last || step == 0.0)
        return pos >= 0.0 && pos < last ? n : 0;
    // Truncating errs on the short side. With 10 frames, pos 7.25 and step 0.5, room is 3.5 and
    // the run is 3 frames; the next position, 8.75, gets no run and goes to the careful path in
    // RenderSample.
    const double room = step > 0.0 ? (last - pos) / step : pos / -step;
    return room >= double(n) ? n : unsigned(room);
}

// Linear resampling of a mono or stereo sample into stereo, the same arithmetic as one frame at a time.
template <int Channels>
void ResampleInto(const float* pcm, double& pos, double step, const VoiceGains& gains, float* out, unsigned int n)
{
    // The position stays in a register, and a signed conversion is enough inside the sample.
    double p = pos;
    if constexpr (Channels == 1)
    {
        const float g0 = gains.g[0], g1 = gains.g[1];
        for (unsigned int i = 0; i < n; ++i)
        {
            // Truncation equals floor only because p is not negative, and pcm[a + 1] is read
            // unchecked: both rely on n coming from InnerRun. The fixed gain indexes also assume
            // two output channels.
            const int64_t a = int64_t(p);
            const float f = float(p - double(a));
            const float sample = pcm[a] + (pcm[a + 1] - pcm[a]) * f;
            out[2 * i] += sample * g0;
            out[2 * i + 1] += sample * g1;
            p += step;
        }
    }
    else
    {
        const float g00 = gains.g[0], g01 = gains.g[1], g10 = gains.g[2], g11 = gains.g[3];
        for (unsigned int i = 0; i < n; ++i)
        {
            const int64_t a = int64_t(p);
            const float f = float(p - double(a));
            const float* fa = pcm + 2 * a;
            const float l = fa[0] + (fa[2] - fa[0]) * f;
            const float r = fa[1] + (fa[3] - fa[1]) * f;
            out[2 * i] += l * g00 + r * g10;
            out[2 * i + 1] += l * g01 + r * g11;
            p += step;
        }
    }
    pos = p;
}

// Plays n frames of a decoded sample from pos (in the sample's frames) by step; out null only moves on. True when
// the sample ended.
bool RenderSample(const float* pcm, uint64_t length, int sc, double& pos, double step, bool loop,
                  const VoiceGains& gains, int oc, float* out, unsigned int n)
{
    // Also keeps the wrapping below from taking a remainder by zero.
    if (length == 0)
        return true;
    const double end = double(length);
    // At unit speed on a whole frame no interpolation is needed, so frames are added in contiguous
    // runs that stop at the sample's end.
    if (step == 1.0 && pos >= 0.0 && pos == std::floor(pos))
    {
        uint64_t p = uint64_t(pos);
        unsigned int i = 0;
        while (i < n)
        {
            if (p >= length)
            {
                if (!loop)
                {
                    pos = end;
                    return true;
                }
                p %= length;
            }
            const uint64_t run = std::min<uint64_t>(n - i, length - p);
            if (out)
                AddFrames(pcm + p * uint64_t(sc), sc, gains, oc, out + size_t(i) * size_t(oc), size_t(run));
            i += unsigned(run);
            p += run;
        }
        // A loop that stops exactly at the end is stored as 0, while a one-shot keeps the end
        // position and reports it at once. With 100 frames played from 0 in a block of 100, the
        // one-shot returns true in that same block.
        if (p >= length && loop)
            p = 0;
        pos = double(p);
        return !loop && p >= length;
    }
    float sample[kAudioMaxSourceChannels];
    for (unsigned int i = 0; i < n; ++i)
    {
        if (out && oc == 2 && (sc == 1 || sc == 2))
        {
            // Away from the ends both points of the interpolation exist: the common layouts go in one loop.
            const unsigned int run = InnerRun(pos, step, length, n - i);
            if (run > 0)
            {
                float* at = out + size_t(i) * 2;
                if (sc == 1)
                    ResampleInto<1>(pcm, pos, step, gains, at, run);
                else
                    ResampleInto<2>(pcm, pos, step, gains, at, run);
                // The for loop adds the last one, so i moves by run in total.
                i += run - 1;
                continue;
            }
        }
        if (pos >= end || pos < 0.0)
        {
            if (!loop)
                return true;
            // fmod keeps the sign of its argument, hence the correction: with 100 frames, -0.5
            // becomes 99.5.
            pos = std::fmod(pos, end);
            if (pos < 0.0)
                pos += end;
        }
        if (out)
        {
            // Rounding in the wrap can land exactly on the end, which would index one frame too
            // far without the clamp.
            const uint64_t a = std::min(uint64_t(pos), length - 1);
            const float f = float(pos - double(a));
            uint64_t b = a + 1;
            // A loop blends the last frame into the first so the seam is continuous; a one-shot
            // holds its last frame. At 99.25 of 100 looping frames, the result is three quarters
            // frame 99 and one quarter frame 0.
            if (b >= length)
                b = loop ? 0 : a;
            const float* fa = pcm + a * uint64_t(sc);
            const float* fb = pcm + b * uint64_t(sc);
            for (int c = 0; c < sc; ++c)
                sample[c] = fa[c] + (fb[c] - fa[c]) * f;
            AddFrames(sample, sc, gains, oc, out + size_t(i) * size_t(oc), 1);
        }
        pos += step;
    }
    return !loop && (pos >= end || pos < 0.0);
}

// A stream's frames from its ring; streams play forwards only. True when the stream ended.
bool RenderStream(SystemImpl& s, ChannelSlot& voice, double step, const VoiceGains& gains, int oc, float* out,
                  unsigned int n)
{
    StreamImpl& stream = *voice.sound->stream;
    const int sc = stream.channels;
    float* scratch = s.streamScratch.data();
    const size_t scratchFrames = s.streamScratch.size() / size_t(sc);
    StreamCursor& cursor = voice.cursor;
    step = std::min(std::fabs(step), 8.0);
    // Plain copying is possible only until the cursor is primed. From then on current and next
    // hold frames already taken from the ring, so even a step of 1 goes through the cursor, or
    // those two would be lost.
    if (step == 1.0 && !cursor.primed)
    {
        unsigned int done = 0;
        while (done < n)
        {
            const size_t got = PopStreamFrames(stream, scratch, std::min<size_t>(n - done, scratchFrames));
            // An empty ring is not itself the end: StreamFinished decides, and the rest of the
            // block gets nothing from this stream either way.
            if (got == 0)
                return StreamFinished(stream);
            if (out)
                AddFrames(scratch, sc, gains, oc, out + size_t(done) * size_t(oc), got);
            done += unsigned(got);
            voice.streamFrames += got;
        }
        return false;
    }
    if (!cursor.primed)
    {
        if (PopStreamFrames(stream, cursor.current, 1) == 0)
            return StreamFinished(stream);
        // With only one frame available it is held as both points, so interpolation has something
        // valid to read.
        if (PopStreamFrames(stream, cursor.next, 1) == 0)
            std::memcpy(cursor.next, cursor.current, sizeof(float) * size_t(sc));
        cursor.primed = true;
        cursor.fraction = 0.0;
    }
    const size_t wanted = std::min(size_t(std::floor(cursor.fraction + step * double(n))) + 1, scratchFrames);
    const size_t got = PopStreamFrames(stream, scratch, wanted);
    size_t used = 0;
    float sample[kAudioMaxSourceChannels];
    for (unsigned int i = 0; i < n; ++i)
    {
        if (out)
        {
            const float f = float(cursor.fraction);
            for (int c = 0; c < sc; ++c)
                sample[c] = cursor.current[c] + (cursor.next[c] - cursor.current[c]) * f;
            AddFrames(sample, sc, gains, oc, out + size_t(i) * size_t(oc), 1);
        }
        cursor.fraction += step;
        // A step above 1 can pass several source frames per output frame: fraction 0.5 with step
        // 2.25 reaches 2.75, which shifts the cursor twice and leaves 0.75.
        while (cursor.fraction >= 1.0)
        {
            if (used == got)
            {
                // Out of frames: the stream waits for more, or has ended.
                cursor.fraction = std::min(cursor.fraction, 1.0);
                return StreamFinished(stream);
            }
            std::memcpy(cursor.current, cursor.next, sizeof(float) * size_t(sc));
            std::memcpy(cursor.next, scratch + used * size_t(sc), sizeof(float) * size_t(sc));
            ++used;
            ++voice.streamFrames;
            cursor.fraction -= 1.0;
        }
    }
    // The end is noticed only when a frame is needed and missing, so a stream that runs out
    // exactly with the block is reported by a later one.
    return false;
}

float GainOf(const GroupImpl& group)
{
    return group.mute ? 0.0f : group.volume;
}

// Works out, for this block, which groups keep a buffer, where each group's signal goes and with what gain.
void PrepareGroups(SystemImpl& s, std::vector<GroupImpl*>& buffered)
{
    GroupImpl* master = s.master;
    master->depth = 0;
    master->effectivePaused = master->paused;
    master->buffered = true;
    master->target = master;
    // The master's own volume stays out of this gain because MixFrames applies it to the finished
    // output; including it here would count it twice.
    master->effectiveGain = 1.0f;
    // Children are pushed in reverse so that popping from the back visits them in order. A parent
    // is always handled before its children, which read its depth, pause state, target and gain.
    std::vector<GroupImpl*> pending(master->children.rbegin(), master->children.rend());
    std::vector<GroupImpl*> order;
    while (!pending.empty())
    {
        GroupImpl* group = pending.back();
        pending.pop_back();
        GroupImpl& parent = *group->parent;
        group->depth = parent.depth + 1;
        group->effectivePaused = parent.effectivePaused || group->paused;
        group->buffered = HasActiveDSP(group->dsps);
        // Signals entering the group end up in target's buffer, scaled by effectiveGain.
        group->target = group->buffered ? group : parent.target;
        // Groups at 0.5 and 0.8, one inside the other and both without a buffer, give 0.4. If the
        // outer one has a buffer, the inner gain is 0.5 and the 0.8 is applied when that buffer is
        // flushed.
        group->effectiveGain = group->buffered ? 1.0f : GainOf(*group) * parent.effectiveGain;
        order.push_back(group);
        pending.insert(pending.end(), group->children.rbegin(), group->children.rend());
    }
    buffered.clear();
    for (GroupImpl* group : order)
        if (group->buffered)
            buffered.push_back(group);
    // Deepest first, so each flushes into a buffer that is flushed later.
    std::stable_sort(buffered.begin(), buffered.end(),
                     [](const GroupImpl* a, const GroupImpl* b) { return a->depth > b->depth; });
}

void MixVoice(SystemImpl& s, int index, float* out, unsigned int frames)
{
    ChannelSlot& voice = s.channels[size_t(index)];
    const ChannelSettings& m = voice.mix;
    GroupImpl* group = m.group ? m.group : s.master;
    // A paused voice returns before anything is rendered, so its position and stream stay where
    // they are.
    if (m.paused || group->effectivePaused)
        return;
    unsigned int offset = 0;
    // Starts on the exact frame inside the block: with the clock at 1000, 512 frames and a start
    // at 1200, the offset is 200 and 312 frames are played. A start at 1512 or later waits for
    // another block.
    if (m.hasDelay && m.delayStart > s.clock)
    {
        if (m.delayStart >= s.clock + frames)
            return;
        offset = unsigned(m.delayStart - s.clock);
    }
    const int oc = s.outputChannels;
    const unsigned int n = frames - offset;
    GroupImpl* target = group->target;
    float* destination = nullptr;
    if (out)
        destination = (target == s.master ? out : target->buffer.data()) + size_t(offset) * size_t(oc);
    // Mute only zeroes the gain; the voice still renders and moves on, so unmuting resumes in
    // time.
    float volume = m.mute ? 0.0f : m.volume * group->effectiveGain;
    float pan = m.pan;
    double frequency = m.frequency;
    // panLevel blends from the plain 2D values to the 3D ones: gain3D 0.5 at panLevel 0.5 scales
    // volume by 0.75. Doppler is applied in full regardless of panLevel.
    if (m.mode & AUDIOKIT_3D)
    {
        volume *= 1.0f + (m.gain3D - 1.0f) * m.panLevel;
        pan += (m.pan3D - m.pan) * m.panLevel;
        frequency *= m.doppler;
    }
    // Outside this range ComputeGains would produce a negative gain: pan 1.5 gives a left factor
    // of -0.5.
    pan = std::max(-1.0f, std::min(1.0f, pan));
    const bool chain = out != nullptr && HasActiveDSP(voice.dsps);
    // 3D channels send to the zones' reverb while a zone reaches the listener.
    const float send = out != nullptr && s.zoneWeight > 0.0f && (m.mode & AUDIOKIT_3D) && m.reverb.room > -10000
                           ? MillibelsToGain(float(std::min(m.reverb.room, 0)))
                           : 0.0f;
    // A voice with neither effects nor a reverb send adds straight into the shared destination.
    // Otherwise it needs a cleared buffer of its own, so its chain and send see this voice alone.
    float* render = destination;
    if (chain || send > 0.0f)
    {
        render = s.voiceBuffer.data();
        std::memset(render, 0, sizeof(float) * n * size_t(oc));
    }
    const bool loop = (m.mode & AUDIOKIT_LOOP_NORMAL) != 0;
    VoiceGains gains;
    bool ended = false;
    if (voice.generator)
    {
        if (render)
        {
            // Borrowing dspBuffer is possible because the generated signal is added to render
            // before RunChain below uses the same buffer as scratch.
            float* generated = s.dspBuffer.data();
            std::memset(generated, 0, sizeof(float) * n * size_t(oc));
            std::vector<float>& silence = s.mixBuffer;
            std::fill(silence.begin(), silence.begin() + std::ptrdiff_t(n * size_t(oc)), 0.0f);
            DSPImpl& generator = *voice.generator;
            generator.description.read(&generator.state, silence.data(), generated, n, oc, oc);
            ComputeGains(oc, oc, volume, pan, gains);
            AddFrames(generated, oc, gains, oc, render, n);
        }
    }
    else if (voice.sound)
    {
        SoundImpl& sound = *voice.sound;
        // At least one channel, or the mono average in ComputeGains would divide by zero.
        const int sc = std::max(sound.info.channels, 1);
        ComputeGains(sc, oc, volume, pan, gains);
        // Source frames per output frame: 44100 Hz played at 48000 Hz gives 0.91875.
        const double step = frequency / double(s.sampleRate);
        if (sound.stream)
            ended = RenderStream(s, voice, step, gains, oc, render, n);
        else
        {
            // The flag limits the jump to the first render; a backwards voice that later lands
            // exactly on 0 is not sent to the end again.
            if (!voice.started)
            {
                // Played backwards from its start, a sample starts from its end.
                voice.started = true;
                if (step < 0.0 && voice.position == 0.0 && sound.frames > 0)
                    voice.position = double(sound.frames - 1);
            }
            // An undecoded sample passes null for both data and output, so its position advances
            // silently.
            ended = RenderSample(sound.decoded ? sound.pcm.Data() : nullptr, sound.frames, sc, voice.position, step,
                                 loop, gains, oc, sound.decoded ? render : nullptr, n);
        }
    }
    if (chain || send > 0.0f)
    {
        if (chain)
            RunChain(voice.dsps, render, s.dspBuffer.data(), n, oc);
        // Taken after the voice's chain and with its volume and pan already in the signal, at the
        // same offset as the dry mix.
        if (send > 0.0f)
        {
            float* into = s.reverbSend.data() + size_t(offset) * size_t(oc);
            for (size_t i = 0; i < size_t(n) * size_t(oc); ++i)
                into[i] += render[i] * send;
        }
        // destination cannot be null here, since both chain and send require an output.
        float* d = destination;
        for (size_t i = 0; i < size_t(n) * size_t(oc); ++i)
            d[i] += render[i];
    }
    if (ended)
        voice.ended = true;
}
} // namespace

void MixFrames(SystemImpl& s, float* out, unsigned int frames)
{
    if (!s.initialized || frames == 0)
        return;
    // A larger request is cut to one block, and the part of out beyond it is not written.
    frames = std::min(frames, s.blockFrames);
    const int oc = s.outputChannels;
    const size_t samples = size_t(frames) * size_t(oc);
    // Kept between calls so its capacity is reused; PrepareGroups clears it each time.
    static thread_local std::vector<GroupImpl*> buffered;
    // Has to run before any voice, because MixVoice reads each group's target, gain and pause
    // state.
    PrepareGroups(s, buffered);
    const bool reverb = out != nullptr && s.zoneWeight > 0.0f && s.zoneReverb;
    if (out)
    {
        // Voices and groups only add, so the output and every group buffer must start the block at
        // zero.
        std::memset(out, 0, sizeof(float) * samples);
        for (GroupImpl* group : buffered)
            group->buffer.assign(samples, 0.0f);
        if (reverb)
            std::memset(s.reverbSend.data(), 0, sizeof(float) * samples);
    }
    for (size_t i = 0; i < s.channels.size(); ++i)
    {
        const ChannelSlot& slot = s.channels[i];
        if (slot.inUse && slot.committed && !slot.ended)
            MixVoice(s, int(i), out, frames);
    }
    if (out)
    {
        for (GroupImpl* group : buffered)
        {
            RunChain(group->dsps, group->buffer.data(), s.dspBuffer.data(), frames, oc);
            GroupImpl& parent = *group->parent;
            float* into = parent.target == s.master ? out : parent.target->buffer.data();
            // The group's volume acts after its effects, together with the unbuffered groups
            // between it and the target. A buffered parent contributes 1 here and applies its own
            // volume at its own flush.
            const float gain = GainOf(*group) * parent.effectiveGain;
            for (size_t i = 0; i < samples; ++i)
                into[i] += group->buffer[i] * gain;
        }
        // Placed before the master's chain and volume so that both also act on the reverb.
        if (reverb)
            s.zoneReverb->Process(s.reverbSend.data(), out, frames, oc, s.zoneWeight);
        RunChain(s.master->dsps, out, s.dspBuffer.data(), frames, oc);
        const float gain = GainOf(*s.master);
        if (gain != 1.0f)
            for (size_t i = 0; i < samples; ++i)
                out[i] *= gain;
    }
    // Advanced last, so all voices of the block compare their delays with the same clock; it also
    // runs when out is null.
    s.clock += frames;
}

} // namespace AudioKit
