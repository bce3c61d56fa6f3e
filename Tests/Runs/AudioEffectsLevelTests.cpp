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
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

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
    bool cameraPlaying = true;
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
    seen.cameraPlaying = camera ? camera->IsPlaying() : true;
    if (AudioSource* source = AudioLevelObject<AudioSource>())
        seen.sourcePlaying = source->IsPlaying();
    std::vector<Object*> behaviours;
    Object::CollectObjectsOfClass(ScriptBehaviour::kClassID, &behaviours, false);
    for (Object* object : behaviours)
        seen.scriptFilterDSPs += static_cast<ScriptBehaviour*>(object)->GetAudioFilterDSP() ? 1 : 0;
}

// Every filter has its DSP with its stored values (the echo's 180 ms, the reverb filter's preset row), the zone
// pushed preset 23, the screen's material holds the camera texture, which nothing plays, and the speaker plays
// through the meter's script filter, whose DSP is in its chain.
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

    LevelPlay play(folder, 20, 3, fs::path(GRUM_TEST_FIXTURES) / "light-effects" / "Phone.profile", "");
    play.options.screenshot.clear();
    g_AudioLevelSeen = {};
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    ASSERT_TRUE(loaded.Register(&InspectAudioLevel));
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
    EXPECT_FALSE(seen.cameraPlaying);
    EXPECT_TRUE(seen.sourcePlaying);
    EXPECT_EQ(seen.scriptFilterDSPs, 1);
}
} // namespace
