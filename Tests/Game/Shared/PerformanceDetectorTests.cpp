#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>

namespace PerformanceDetectorTestsLocal
{
using Game::PerformanceDetector;
using Game::PerformanceLevel;
using OrrinEngine::PlayerPrefs;
using System::String;

class PerformanceDetectorTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        m_Model = HostCurrentDeviceProfile().model;
        HostCurrentDeviceProfile().model = "iPhone7,2";
        m_Overlay = AddOverlay();
        detector = Add<PerformanceDetector>("Detector");
        PerformanceDetector::Settings* fallback = detector->fallbackSetting;
        fallback->performance = PerformanceLevel::LOW;
        fallback->qualityLevel = 1;
        fallback->lodBias = 0.5f;
        fallback->targetFPS = 30;
    }
    void TearDown() override
    {
        HostCurrentDeviceProfile().model = m_Model;
        GameSceneTest::TearDown();
        for (int id : m_Assets)
            if (Object* asset = Object::IDToPointer(id))
                DestroyObjectImmediately(asset);
        m_Assets.clear();
    }
    void Configure(const char* json)
    {
        auto* asset = CreateObjectFromCode<::TextAsset>();
        asset->SetScriptTextRaw(json);
        m_Assets.push_back(asset->GetInstanceID());
        detector->_config = reinterpret_cast<OrrinEngine::TextAsset*>(GetOrCreateScriptingWrapper(asset));
    }
    // A profiling camera under the detector.
    OrrinEngine::Transform* AddCamera()
    {
        OrrinEngine::Transform* eye = AddChild("Eye", detector->get_transform().Get());
        auto* native = static_cast<Transform*>(ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(eye),
                                                                       Transform::kClassID));
        AddComponentToGameObject(native->GetGameObjectPtr(), ::Camera::kClassID);
        return eye;
    }
    static int Int(const char* key) { return PlayerPrefs::GetInt(String::New(key)); }
    static float Float(const char* key) { return PlayerPrefs::GetFloat(String::New(key)); }
    static std::string Text(const char* key) { return PlayerPrefs::GetString(String::New(key))->ToUtf8(); }
    void ExpectValues(PerformanceLevel level, int quality, float lodBias, int fps)
    {
        EXPECT_EQ(detector->get_performanceLevel(), level);
        EXPECT_EQ(detector->get_qualityLevel(), quality);
        EXPECT_EQ(detector->get_lodBias(), lodBias);
        EXPECT_EQ(detector->get_targetFPS(), fps);
        const char* names[] = {"UNKNOWN", "LOW", "MEDIUM", "HIGH"};
        EXPECT_EQ(Text("PERFORMANCE_LEVEL"), names[int(level)]);
        EXPECT_EQ(Int("QUALITY_LEVEL"), quality);
        EXPECT_EQ(Float("LOD_BIAS"), lodBias);
        EXPECT_EQ(Int("TARGET_FRAMERATE"), fps);
    }

    // The level line detection leaves on the overlay's second application page.
    std::string OverlayLevelLine()
    {
        auto* page = m_Overlay->m_ApplicationList->Data()[1];
        return page && page->get_Count() == 1 ? page->get_Item(0)->ToUtf8() : "";
    }

    PerformanceDetector* detector = nullptr;
    Game::Vorrel* m_Overlay = nullptr;
    std::string m_Model;
    std::vector<int> m_Assets;
};

// Detection once never completed without a configuration, without a list of entries, with a measurement that
// could not run or with a value that did not parse, and the loading sequence waited for it for good: each case
// now completes at once with the values held, which are in force and stored.
TEST_F(PerformanceDetectorTest, CompletesInEveryCaseOfItsConfiguration)
{
    struct Case
    {
        const char* what;
        const char* json; // null: no configuration
        int instances;
        bool camera;
    };
    const Case cases[] = {
        {"no configuration", nullptr, 5, true},
        {"text that does not read", "{\"d\": [", 5, true},
        {"no list of entries", "{\"e\": []}", 5, true},
        {"entries that are not a list", "{\"d\": {\"filters\": []}}", 5, true},
        {"an empty list", "{\"d\": []}", 0, false},
        {"no clones to profile with", "{\"d\": [{\"filters\": [{\"profile\": {}}], \"settings\": {\"QUALITY_LEVEL\": 4}}]}", 0, true},
        {"no camera to profile with", "{\"d\": [{\"filters\": [{\"profile\": {}}], \"settings\": {\"QUALITY_LEVEL\": 4}}]}", 3, false},
        {"a level name that does not parse",
         "{\"d\": [{\"filters\": [{\"devices\": [\"iphone7,2\"]}], \"settings\": {\"PERFORMANCE_LEVEL\": \"SUPER\"}}]}", 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.json)
            Configure(c.json);
        detector->_profileInstanceCount = c.instances;
        detector->_profileInterval = 1.0f;
        if (c.camera)
            AddCamera();
        LogCapture quiet;
        detector->calculatePerformanceLevel();
        EXPECT_TRUE(detector->get_isComplete());
        ExpectValues(PerformanceLevel::LOW, 1, 0.5f, 30);
        EXPECT_EQ(OverlayLevelLine(), "Performance Level: LOW");
        EXPECT_EQ(StoredText("PERFORMANCE_LEVEL"), "LOW");
        EXPECT_EQ(detector->_config, nullptr);
        Step(2);
        ExpectValues(PerformanceLevel::LOW, 1, 0.5f, 30);
    }
}

// The device pass takes the first value found for each setting: a model matched in other letter case wins, a
// later match cannot change what it set, an entry without filters never applies, and a failing hardware
// condition ends its entry before a later filter of it that names the device. What stays open waits for the frame-rate pass.
TEST_F(PerformanceDetectorTest, DevicePassKeepsTheFirstValueOfEachSetting)
{
    Configure(R"({"d": [
        {"settings": {"TARGET_FRAMERATE": 15}},
        {"filters": [{"hardware": {"PROCESSOR_COUNT": 100000}}, {"devices": ["iPhone7,2"]}],
         "settings": {"LOD_BIAS": 7}},
        {"filters": [{"devices": ["iPad4,1", "IPHONE7,2"]}],
         "settings": {"PERFORMANCE_LEVEL": "HIGH", "QUALITY_LEVEL": 3}},
        {"filters": [{"hardware": {}}], "settings": {"QUALITY_LEVEL": 5}},
        {"filters": [{"profile": {"PROFILED_AVG_FRAMERATE": 45}}], "settings": {"TARGET_FRAMERATE": 60}},
        {"filters": [{"profile": {"PROFILED_AVG_FRAMERATE": 5}}], "settings": {"TARGET_FRAMERATE": 20}}
    ]})");
    AddCamera();
    detector->_profileInstanceCount = 3;
    detector->_profileInterval = 0.5f;
    detector->calculatePerformanceLevel();
    EXPECT_FALSE(detector->get_isComplete());
    EXPECT_EQ(detector->_outstandingSettings, 2 | 8);
    ExpectValues(PerformanceLevel::HIGH, 3, 0.5f, 30);

    // Three clones and the sphere they copy stand under the camera while the frames are measured.
    OrrinEngine::Transform* eye = detector->get_transform()->GetChild(0);
    EXPECT_EQ(eye->get_childCount(), 4);
    LogCapture quiet;
    Step(4, 0.1);
    EXPECT_FALSE(detector->get_isComplete());
    Step(2, 0.1);
    // Ten frames a second meet the second threshold only; LOD_BIAS stays open and keeps its fallback.
    EXPECT_TRUE(detector->get_isComplete());
    EXPECT_NEAR(detector->get_profiledFPS(), 10.0f, 0.01f);
    ExpectValues(PerformanceLevel::HIGH, 3, 0.5f, 20);
    EXPECT_EQ(OverlayLevelLine(), "Performance Level: HIGH");
    Step();
    EXPECT_EQ(detector->get_transform()->get_childCount(), 0);
}

// A threshold equal to the measured rate is met; one a little above it is not.
TEST_F(PerformanceDetectorTest, ProfileThresholds)
{
    for (float fps : {44.9f, 45.0f})
    {
        SCOPED_TRACE(fps);
        TearDown();
        SetUp();
        Configure(R"({"d": [{"filters": [{"hardware": {"PROCESSOR_COUNT": 100000}},
                                         {"profile": {"PROFILED_AVG_FRAMERATE": 45}}],
                            "settings": {"TARGET_FRAMERATE": 60}}]})");
        AddCamera();
        detector->_profileInstanceCount = 1;
        detector->_profileInterval = 10.0f;
        detector->calculatePerformanceLevel();
        detector->set_profiledFPS(fps);
        detector->resolveSettingsProfile();
        EXPECT_TRUE(detector->get_isComplete());
        EXPECT_EQ(detector->get_targetFPS(), fps < 45 ? 30 : 60);
    }
}

// The shipped table: a listed device is settled by its model without a measurement; a device it does not list is
// rated by its frame rate, so a player at 15 frames a second gets the low level (the bloom off, quality 1) and one
// at 30 the medium level. Its catch-all once rated every unlisted device medium whatever its frame rate.
TEST_F(PerformanceDetectorTest, TheShippedTableRatesAnUnlistedDeviceByItsFrameRate)
{
    std::ifstream file(GRUM_SOURCE_DIR "/Content/Config/PerformanceSettings.txt");
    std::stringstream shipped;
    shipped << file.rdbuf();
    ASSERT_FALSE(shipped.str().empty());
    struct Case
    {
        const char* model;
        float fps;
        bool measured;
        PerformanceLevel level;
        int quality;
        float lodBias;
    };
    const Case cases[] = {
        {"iPhone7,2", 15.0f, false, PerformanceLevel::MEDIUM, 3, 1.0f},
        {"Desktop1,1", 15.0f, true, PerformanceLevel::LOW, 1, 0.5f},
        {"Desktop1,1", 30.0f, true, PerformanceLevel::MEDIUM, 3, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.fps));
        TearDown();
        SetUp();
        HostCurrentDeviceProfile().model = c.model;
        Configure(shipped.str().c_str());
        AddCamera();
        detector->_profileInstanceCount = 1;
        detector->_profileInterval = 1.0f;
        LogCapture quiet;
        detector->calculatePerformanceLevel();
        EXPECT_EQ(detector->get_isComplete(), !c.measured);
        if (c.measured)
        {
            detector->set_profiledFPS(c.fps);
            detector->resolveSettingsProfile();
        }
        EXPECT_TRUE(detector->get_isComplete());
        ExpectValues(c.level, c.quality, c.lodBias, 30);
    }
}

// When the level is the last open setting, completion (the flush and the overlay line) runs before the new level
// is stored: the line names the level held before, and the file keeps it until the next flush.
TEST_F(PerformanceDetectorTest, LastOpenLevelCompletesBeforeItIsStored)
{
    Configure(R"({"d": [
        {"filters": [{"devices": ["iphone7,2"]}], "settings": {"TARGET_FRAMERATE": 40, "QUALITY_LEVEL": 2, "LOD_BIAS": 1.5}},
        {"filters": [{"hardware": {}}], "settings": {"PERFORMANCE_LEVEL": "MEDIUM"}}
    ]})");
    LogCapture quiet;
    detector->calculatePerformanceLevel();
    EXPECT_TRUE(detector->get_isComplete());
    EXPECT_EQ(OverlayLevelLine(), "Performance Level: LOW");
    ExpectValues(PerformanceLevel::MEDIUM, 2, 1.5f, 40);
    EXPECT_EQ(StoredText("PERFORMANCE_LEVEL"), "LOW");
    PlayerPrefs::Save();
    EXPECT_EQ(StoredText("PERFORMANCE_LEVEL"), "MEDIUM");
}

// Saved values are applied again only for the matching configuration version.
TEST_F(PerformanceDetectorTest, SavedSettingsOfTheSameVersion)
{
    PlayerPrefs::SetString(String::New("SettingsConfigVersion"), String::New("v2"));
    PlayerPrefs::SetString(String::New("PERFORMANCE_LEVEL"), String::New("HIGH"));
    PlayerPrefs::SetInt(String::New("QUALITY_LEVEL"), 4);
    detector->_outstandingSettings = 15;
    detector->loadSavedSettings(String::New("v1"));
    EXPECT_EQ(detector->get_performanceLevel(), PerformanceLevel::UNKNOWN);
    detector->loadSavedSettings(String::New("v2"));
    EXPECT_EQ(detector->get_performanceLevel(), PerformanceLevel::HIGH);
    EXPECT_EQ(detector->get_qualityLevel(), 4);
    EXPECT_EQ(detector->_outstandingSettings, 2 | 8);
}

// A threshold component leaves its object on devices at its level and acts in its own mode below it.
TEST_F(PerformanceDetectorTest, ThresholdModes)
{
    using Mode = Game::PerformanceThreshold::Mode;
    LogCapture quiet;
    struct Case
    {
        PerformanceLevel device;
        Mode mode;
        bool active;
        bool exists;
    };
    const Case cases[] = {
        {PerformanceLevel::LOW, Mode::DisableOnStart, false, true},
        {PerformanceLevel::MEDIUM, Mode::DisableOnStart, true, true},
        {PerformanceLevel::LOW, Mode::DestroyOnStart, false, false},
        {PerformanceLevel::HIGH, Mode::DestroyOnStart, true, true},
        {PerformanceLevel::LOW, Mode::DestroyOnAwake, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.device) * 10 + int(c.mode));
        detector->set_performanceLevel(c.device);
        ScriptBehaviour* native = AddInactive("Threshold", ScriptRuntime::ClassOf<Game::PerformanceThreshold>());
        auto* threshold = InstanceOf<Game::PerformanceThreshold>(native);
        threshold->_minimumLevel = PerformanceLevel::MEDIUM;
        threshold->_mode = c.mode;
        const int id = native->GetGameObjectPtr()->GetInstanceID();
        native->GetGameObjectPtr()->Activate();
        Step();
        auto* gameObject = static_cast<Orrin::GameObject*>(Object::IDToPointer(id));
        EXPECT_EQ(gameObject != nullptr, c.exists);
        EXPECT_EQ(gameObject && gameObject->IsActive(), c.active);
    }
}

}
