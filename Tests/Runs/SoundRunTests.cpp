#include "Tests/Runs/HeroRunFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// What a headless run plays, written with --audio-out and read back as numbers: the music in the menu and the run,
// each sound at the frame that started it, the music switch silencing the music and nothing else, the same bytes
// for the same run.

namespace
{
const std::string kSettingsMusicInput = std::string(GRUM_SOURCE_DIR) + "/Tests/Fixtures/runs/settings-music.input";
constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 30; // the recorded runs' frame clock

struct Wav
{
    std::string bytes;
    std::vector<float> left; // the left channel, -1 to 1
};

// A 16-bit stereo WAV of 48000 Hz, as the shell writes it; empty samples (with a failure) for anything else.
Wav ReadWav(const std::string& path)
{
    Wav wav;
    std::ifstream in(path, std::ios::binary);
    wav.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto u16 = [&](size_t at) { return unsigned(uint8_t(wav.bytes[at])) | unsigned(uint8_t(wav.bytes[at + 1])) << 8; };
    const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (wav.bytes.size() < 44 || wav.bytes.compare(0, 4, "RIFF") != 0 || wav.bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        u16(20) != 1 || u16(22) != 2 || u32(24) != kRate || u16(34) != 16 || wav.bytes.compare(36, 4, "data") != 0 ||
        u32(40) != wav.bytes.size() - 44 || u32(4) != wav.bytes.size() - 8)
    {
        ADD_FAILURE() << path << " is not a 16-bit stereo WAV of 48000 Hz with its sizes filled in";
        return wav;
    }
    for (size_t at = 44; at + 4 <= wav.bytes.size(); at += 4)
        wav.left.push_back(float(int16_t(u16(at))) / 32768.0f);
    return wav;
}

// The level between two times, in seconds.
double Rms(const std::vector<float>& samples, double from, double to)
{
    const size_t begin = size_t(std::max(0.0, from) * kRate), end = std::min(samples.size(), size_t(to * kRate));
    double sum = 0;
    for (size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

// The difference of two recordings of the same run: what only one of them plays.
double RmsOfDifference(const std::vector<float>& a, const std::vector<float>& b, double from, double to)
{
    std::vector<float> difference(std::min(a.size(), b.size()));
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = a[i] - b[i];
    return Rms(difference, from, to);
}

// The times of the file at which the run's frames started each clip, from the run's diagnostics.
std::vector<double> Starts(const std::string& diagnostics, const std::string& clip)
{
    std::vector<double> times;
    const std::regex line("grum: frame [0-9]+ at ([0-9.]+) s starts the sound '" + clip + "'");
    for (std::sregex_iterator it(diagnostics.begin(), diagnostics.end(), line), end; it != end; ++it)
        times.push_back(std::stod((*it)[1].str()));
    return times;
}

// The first time a clip starts with no other clip started in the half second before it, so that what sounded
// before it has died away; the first start when there is none.
double ClearStart(const std::string& diagnostics, const std::string& clip)
{
    const std::vector<double> mine = Starts(diagnostics, clip), all = Starts(diagnostics, "[^']+");
    for (double time : mine)
        if (std::none_of(all.begin(), all.end(), [&](double other) { return other < time && other > time - 0.5; }))
            return time;
    return mine.empty() ? 0.0 : mine.front();
}

// A sound starts within a frame of its time: the frame after it is far louder than the frame before the one
// before it.
void ExpectOnset(const std::vector<float>& samples, double time, const std::string& what)
{
    const double before = Rms(samples, time - 2 * kFrame, time - kFrame);
    const double after = Rms(samples, time, time + kFrame);
    EXPECT_GT(after, 0.02) << what << " at " << time << " s";
    EXPECT_GT(after, 3 * before) << what << " at " << time << " s: " << before << " before, " << after << " after";
}
} // namespace

class HeroRunSoundTest : public HeroRunTest
{
protected:
    void SetUp() override { SetUpOnTheBuildsData(); }
    // A headless run of the input with its sound, as Play runs it, keeping the diagnostics (where the clips the
    // frames start are listed); the sound read back.
    Wav PlaySound(int frames, const std::string& input, const std::string& profile, RunResult& run,
                  std::string& diagnostics, const std::string& options = "")
    {
        const std::string wav = folder / (profile + "sound.wav"), errors = folder / (profile + "errors.txt");
        run = RunCommand("(XDG_CONFIG_HOME='" + folder / (profile + "config") + "' XDG_DATA_HOME='" +
                             folder / (profile + "saves") + "' XDG_CACHE_HOME='" + folder / "cache" + "' " +
                             kGrumProgram + " --frames " + std::to_string(frames) + " --data '" + folder / "Data" +
                             "' --input '" + input + "' --null-gfx " + options + " --audio-out '" + wav + "' 2> '" +
                             errors + "')",
                         false);
        EXPECT_EQ(run.status, 0) << run.output;
        diagnostics = Stored(errors);
        return ReadWav(wav);
    }
    Wav PlayFirstRun(const std::string& profile, RunResult& run, std::string& diagnostics)
    {
        return PlaySound(3600, kFirstRunInput, profile, run, diagnostics);
    }
};

// The first run played twice with the music on and once with it switched off (as the settings page stores it):
// the same bytes twice, the music in the menu and in the run, and with the music off the coin, the jump, the
// crash and the tap on Play each sound from the frame that started them, while the run itself is the same.
TEST_F(HeroRunSoundTest, FirstRunPlaysItsMusicAndSoundsAtTheirFrames)
{
    RunResult first, second, quiet;
    std::string diagnostics, quietDiagnostics;
    const Wav music = PlayFirstRun("music-", first, diagnostics);
    const Wav again = PlayFirstRun("again-", second, diagnostics);
    Seed("quiet-", "i\tMusic\t0\n");
    const Wav noMusic = PlayFirstRun("quiet-", quiet, quietDiagnostics);
    ASSERT_FALSE(music.left.empty());
    ASSERT_FALSE(noMusic.left.empty());
    EXPECT_TRUE(music.bytes == again.bytes) << "two runs of the same input wrote different sound";
    EXPECT_NEAR(double(music.left.size()) / kRate, 3600 * kFrame, 5 * kFrame);
    EXPECT_EQ(ResultOf(first.output), ResultOf(quiet.output));
    EXPECT_FALSE(ResultOf(first.output).empty()) << first.output;
    ExpectPlayersOutput(first.output);

    // The tap starts the run at 4 s; the crash comes at about 33 s.
    const std::vector<double> crashes = Starts(quietDiagnostics, "Crash");
    ASSERT_EQ(crashes.size(), 1u) << quietDiagnostics;
    struct Window
    {
        const char* what;
        double from, to;
    };
    // What the music adds: the two recordings differ by it alone. The save-me offer pauses it; once the offer runs
    // out it plays again under the results.
    for (const Window& window :
         {Window{"the menu", 1.0, 3.5}, Window{"the run", 20.0, 30.0}, Window{"the results", 45.0, 58.0}})
        EXPECT_GT(RmsOfDifference(music.left, noMusic.left, window.from, window.to), 0.03) << window.what;
    EXPECT_LT(Rms(noMusic.left, 1.0, 3.5), 0.25 * Rms(music.left, 1.0, 3.5))
        << "the music switched off leaves only a murmur in the menu";

    // The run plays its own tune from the intro's end, not the menu's until its first zone gate: the menu's tune
    // stops with the tap on Play, and the run's starts when the hero springs off, seconds later.
    const std::vector<double> clicks = Starts(quietDiagnostics, "Click"), runTune = Starts(diagnostics, "RunMusic");
    ASSERT_FALSE(clicks.empty()) << quietDiagnostics;
    ASSERT_FALSE(runTune.empty()) << diagnostics;
    EXPECT_GT(runTune.front(), clicks.front());
    EXPECT_LT(runTune.front(), clicks.front() + 4.0) << "the run's tune starts late";
    for (double menu : Starts(diagnostics, "MenuMusic"))
        EXPECT_TRUE(menu < clicks.front() || menu > crashes.front()) << "the menu's tune at " << menu << " s";
    // A foot coming down is one step, however long it rests: no frame starts more than one a foot.
    const std::vector<double> steps = Starts(quietDiagnostics, "Step");
    EXPECT_GE(steps.size(), 20u) << quietDiagnostics;
    for (size_t i = 2; i < steps.size(); ++i)
        EXPECT_FALSE(steps[i] == steps[i - 2]) << "three steps at " << steps[i] << " s";

    // The tap on Play ticks too.
    for (const char* clip : {"Coin", "Jump", "Crash", "Click"})
    {
        const std::vector<double> starts = Starts(quietDiagnostics, clip);
        ASSERT_FALSE(starts.empty()) << clip << "\n" << quietDiagnostics;
        EXPECT_EQ(starts, Starts(diagnostics, clip)) << clip << " starts elsewhere with the music on";
        ExpectOnset(noMusic.left, ClearStart(quietDiagnostics, clip), clip);
    }
}

// The settings page's music row switches the music off and stores it: the menu's music fades out, and the next
// row's click still sounds.
TEST_F(HeroRunSoundTest, SettingsMusicRowSilencesTheMusicNotTheSounds)
{
    Seed("settings-", "i\tTutorialComplete\t1\n");
    RunResult run;
    std::string diagnostics;
    const Wav sound = PlaySound(300, kSettingsMusicInput, "settings-", run, diagnostics);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(Stored(folder / "settings-config/grum/Preferences.txt").find("i\tMusic\t0\n"), std::string::npos);
    ASSERT_FALSE(sound.left.empty());
    // The menu's Settings button, the music row, the next row.
    const std::vector<double> clicks = Starts(diagnostics, "Click");
    ASSERT_EQ(clicks.size(), 3u) << diagnostics;
    // Music before the row's tap at 5 s, none a second after it.
    const double playing = Rms(sound.left, 4.2, 4.9), silenced = Rms(sound.left, 6.2, 6.9);
    EXPECT_GT(playing, 0.03);
    EXPECT_LT(silenced, 0.25 * playing);
    ExpectOnset(sound.left, clicks[2], "the click after the music is off");
}

// The level rates the device as it loads, and the obstacles keep their sounds only from a medium device up: the
// first run on the reference handset rushes past its obstacles, on a handset the table rates low it is the same
// run without them, so what the two recordings differ by is the obstacles' sounds, each from the frame the hero
// drew level with its obstacle.
TEST_F(HeroRunSoundTest, ObstacleSoundsFollowTheDevicesRating)
{
    folder.Write("low.profile", "model = iPhone5,1\n");
    RunResult medium, low;
    std::string mediumDiagnostics, lowDiagnostics;
    Seed("medium-", "i\tMusic\t0\n");
    Seed("low-", "i\tMusic\t0\n");
    const Wav withObstacles = PlaySound(1500, kFirstRunInput, "medium-", medium, mediumDiagnostics);
    const Wav without =
        PlaySound(1500, kFirstRunInput, "low-", low, lowDiagnostics, "--device '" + folder / "low.profile" + "'");
    ASSERT_EQ(low.status, 0) << low.output;
    const std::vector<double> whooshes = Starts(mediumDiagnostics, "Whoosh");
    EXPECT_GE(whooshes.size(), 5u) << mediumDiagnostics;
    EXPECT_TRUE(Starts(lowDiagnostics, "Whoosh").empty()) << lowDiagnostics;
    EXPECT_EQ(Starts(mediumDiagnostics, "Jump"), Starts(lowDiagnostics, "Jump")) << "the run itself differs";
    EXPECT_EQ(ResultOf(medium.output), ResultOf(low.output));
    std::vector<float> difference(std::min(withObstacles.left.size(), without.left.size()));
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = withObstacles.left[i] - without.left[i];
    for (double time : whooshes)
        ExpectOnset(difference, time, "an obstacle's sound");
    EXPECT_LT(Rms(difference, 1.0, whooshes.empty() ? 1.0 : whooshes.front() - kFrame), 0.001)
        << "the recordings differ before the first obstacle";
    EXPECT_NE(Stored(folder / "low-config/grum/Preferences.txt").find("PERFORMANCE_LEVEL\tLOW"), std::string::npos);
}
