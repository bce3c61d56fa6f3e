#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "ScriptApi/Behaviours/AudioLevelMeter.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The developer's audio lab (Content/Developer/AudioLab) built by the data builder and played by the engine: each filter, the reverb
// zone and the camera texture come through the build and the load and reach the audio kit.

namespace
{
namespace fs = std::filesystem;

const char* const kAudioLevelChild = "GRUM_AUDIO_LEVEL_CHILD";

template <class T>
T* AudioLevelObject()
{
    std::vector<Object*> found;
    Object::CollectObjectsOfClass(T::kClassID, &found, false);
    return found.size() == 1 ? static_cast<T*>(found[0]) : nullptr;
}

float AudioLevelParameter(AudioFilter* filter, int index)
{
    float value = -1;
    if (filter && filter->GetDSP())
        filter->GetDSP()->getParameter(index, &value);
    return value;
}

struct AudioLevelSeen
{
    int filtersWithDSPs = 0;
    float echoDelay = 0;
    float reverbRoom = 0;
    int zoneRoom = 0;
    float zoneModulation = 0;
    bool cameraTextureOnScreen = false;
    bool sourcePlaying = false;
    int scriptFilterDSPs = 0;
};
AudioLevelSeen g_AudioLevelSeen;

void InspectAudioLevel()
{
    AudioLevelSeen& seen = g_AudioLevelSeen;
    AudioFilter* filters[] = {AudioLevelObject<AudioChorusFilter>(), AudioLevelObject<AudioDistortionFilter>(),
                              AudioLevelObject<AudioEchoFilter>(),   AudioLevelObject<AudioHighPassFilter>(),
                              AudioLevelObject<AudioLowPassFilter>(), AudioLevelObject<AudioReverbFilter>()};
    for (AudioFilter* filter : filters)
        seen.filtersWithDSPs += filter && filter->GetDSP() ? 1 : 0;
    seen.echoDelay = AudioLevelParameter(filters[2], AUDIOKIT_DSP_ECHO_DELAY);
    seen.reverbRoom = AudioLevelParameter(filters[5], AUDIOKIT_DSP_SFXREVERB_ROOM);
    if (AudioReverbZone* zone = AudioLevelObject<AudioReverbZone>(); zone && zone->GetKitReverb())
    {
        AUDIOKIT_REVERB_PROPERTIES properties{};
        zone->GetKitReverb()->getProperties(&properties);
        seen.zoneRoom = zone->GetValues().room;
        seen.zoneModulation = properties.ModulationTime;
    }
    WebCamTexture* camera = AudioLevelObject<WebCamTexture>();
    std::vector<Object*> materials;
    Object::CollectObjectsOfClass(Orrin::Material::kClassID, &materials, false);
    for (Object* object : materials)
        if (camera && static_cast<Orrin::Material*>(object)->GetTexture(FastPropertyName("_MainTex")) == camera)
            seen.cameraTextureOnScreen = true;
    if (AudioSource* source = AudioLevelObject<AudioSource>())
        seen.sourcePlaying = source->IsPlaying();
    std::vector<Object*> behaviours;
    Object::CollectObjectsOfClass(ScriptBehaviour::kClassID, &behaviours, false);
    for (Object* object : behaviours)
        seen.scriptFilterDSPs += static_cast<ScriptBehaviour*>(object)->GetAudioFilterDSP() ? 1 : 0;
}

// Every filter has its DSP with its stored values (the echo's 180 ms, the reverb filter's preset row), the zone
// pushed preset 23, the screen's material holds the camera texture, and the speaker plays
// through the meter's script filter, whose DSP is in its chain. The run writes its sound, so the mixer runs the
// speaker's chain: the meter hears the beep's blocks after the low pass, high pass, echo and distortion. The
// device has one back camera: the screen plays it, and its frames (blue rising across, green up) show on the
// screen in the middle of the picture.
TEST(AudioEffectsLevelTest, FiltersZoneAndCameraTextureComeThroughTheBuild)
{
    if (RanInChildProcess(kAudioLevelChild))
        return;
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-audio-level");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    PlayFirst(content, "Developer/AudioLab/AudioEffects.scene");
    const RunResult built = BuildLevelData(dataBuilder, folder);
    ASSERT_EQ(built.status, 0) << built.output;

    LevelPlay play(folder, 20, 3, fs::path(GRUM_TEST_FIXTURES) / "audio-lab" / "Phone.profile", "lab.png");
    play.options.audioOut = (folder / "lab.wav").string();
    g_AudioLevelSeen = {};
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&InspectAudioLevel));
    LogCapture log;
    const int status = play.Run();
    loaded.Unregister(&InspectAudioLevel);
    ASSERT_EQ(status, 0);

    const AudioLevelSeen& seen = g_AudioLevelSeen;
    EXPECT_EQ(seen.filtersWithDSPs, 6);
    EXPECT_EQ(seen.echoDelay, 180.0f);
    EXPECT_EQ(seen.reverbRoom, -1000.0f);
    EXPECT_EQ(seen.zoneRoom, -1000);
    EXPECT_FLOAT_EQ(seen.zoneModulation, 1.18f);
    EXPECT_TRUE(seen.cameraTextureOnScreen);
    EXPECT_TRUE(log.Contains("[CameraScreen] playing 'Camera' from the first camera"))
        << testing::PrintToString(log.Messages());
    EXPECT_TRUE(seen.sourcePlaying);
    EXPECT_EQ(seen.scriptFilterDSPs, 1);
    EXPECT_GT(OrrinEngine::AudioLevelMeter::SoundingBlocks(), 0);
    EXPECT_GT(fs::file_size(folder / "lab.wav"), 44u);

    ImageRGBA8 picture;
    std::string error;
    ASSERT_TRUE(ReadPngRGBA8((folder / "lab.png").string(), picture, &error)) << error;
    ASSERT_EQ(picture.rowOrder, ImageRGBA8::kTopDown);
    const auto pixel = [&](uint32_t x, uint32_t y) { return &picture.pixels[(size_t(y) * picture.width + x) * 4]; };
    const uint8_t* left = pixel(picture.width / 2 - 20, picture.height / 2);
    const uint8_t* right = pixel(picture.width / 2 + 20, picture.height / 2);
    // The clear colour is a dark grey-blue and the camera texture before a frame black: the pattern's blue and green
    // stand well above its red (the frame count), and change across the screen.
    for (const uint8_t* at : {left, right})
        EXPECT_GT(int(std::max(at[1], at[2])), int(at[0]) + 60)
            << int(at[0]) << " " << int(at[1]) << " " << int(at[2]);
    EXPECT_NE(std::vector<uint8_t>(left, left + 3), std::vector<uint8_t>(right, right + 3));
}
} // namespace
