#include "Runtime/Web/HardwareStatistics.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/PreferencesStore.h"
#include "Platform/Net/NetSession.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/TextEncoding.h"
#include "Runtime/Web/WWW.h"
#include "Tests/Platform/Net/LocalTlsServer.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
constexpr const char* kStatisticsKey = "a-28-byte-key-for-the-tests!";

HardwareStatisticsValues FixedDevice()
{
    HardwareStatisticsValues v;
    v.os = "iPhone OS 8.1";
    v.cpu = "arm64";
    v.gfxName = "Grum GPU";
    v.gfxVendor = "Grum & Co";
    v.gfxVersion = "OpenGL ES 3.0 1.2.3";
    v.gfxDriver = "1.2.3";
    v.cpuCount = 2;
    v.ramMB = 1024;
    v.vramMB = 256;
    v.screenWidth = 640;
    v.screenHeight = 1136;
    v.flags = (1u << 6) | (1u << 7) | (1u << 11) | (1u << 24) | (1u << 30);
    v.appId = "com.example.grum/run";
    v.uuid = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    v.model = "iPhone7,2";
    v.engineVersion = "1.0.0";
    v.build = "0.9.0";
    return v;
}

// The body of a fixed device, byte for byte: the driver string and its separator leave the version (in the body
// and in the hash, an MD5 of the key, uuid, os, cpu, renderer, vendor and version), the screen reads
// "640+x+1136", and the escaped values escape slashes, ampersands and spaces.
TEST(HardwareStatisticsTest, BodyOfAFixedDevice)
{
    EXPECT_EQ(BuildHardwareStatisticsBody(FixedDevice(), kStatisticsKey),
              "os=iPhone+OS+8.1&cpu=arm64&gfxname=Grum+GPU&gfxvendor=Grum+%26+Co&gfxversion=OpenGL+ES+3.0"
              "&gfxdriver=1.2.3&cpucount=2&ram=1024&vram=256&screen=640+x+1136&platform=8&flags=1090521280"
              "&hash=ab637752adffe193de72f41eecbdf4c4&appId=com.example.grum%2frun"
              "&uuid=0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0&model=iPhone7,2&orrin=1.0.0&build=0.9.0");
}

// The form escape, and the driver string kept where it stands at the start of the version.
TEST(HardwareStatisticsTest, EscapesAndDriverPositions)
{
    EXPECT_EQ(EscapeFormValue("a b/c\xC3-d.e_f"), "a+b%2fc%c3-d.e_f");
    EXPECT_EQ(EscapeFormValue("@&;:<>=?\"'\\!#%+\t~"), "%40%26%3b%3a%3c%3e%3d%3f%22%27%5c%21%23%25%2b%09~");
    HardwareStatisticsValues v = FixedDevice();
    v.gfxVersion = "1.2.3 OpenGL ES";
    const std::string body = BuildHardwareStatisticsBody(v, kStatisticsKey);
    EXPECT_NE(body.find("&gfxversion=1.2.3+OpenGL+ES&"), std::string::npos) << body;
    v.gfxVersion = "x1.2.3";
    EXPECT_NE(BuildHardwareStatisticsBody(v, kStatisticsKey).find("&gfxversion=x1.2.3&"), std::string::npos);
}

// The report goes to the configured https endpoint once per installation: posted with the form's content type
// to the report's path, marked sent before it goes, not sent again on a second start, and never sent with the
// setting off or without both configuration values.
class HardwareStatisticsSendTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<PlayerSettings>();
        m_Settings = CreateObjectFromCode<PlayerSettings>();
        SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
        ResetScriptPlatformServices();
        GetPreferencesStore().DeleteAll();
        m_Session.SetTrustedCertificates(m_Server.CertificatePath());
        SetWWWSession(&m_Session);
        m_Server.Routes().Post("/HWStats.cgi", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Bodies.push_back(request.get_header_value("Content-Type") + " " + request.body);
            response.set_content("ok", "text/plain");
        });
    }
    void TearDown() override
    {
        SetWWWSession(nullptr);
        GetPreferencesStore().DeleteAll();
        ResetScriptPlatformServices();
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        DestroyObjectNow(m_Settings);
    }

    // One start: the report when due, its transfer run to the end, the request released.
    void Start()
    {
        WWW* slot = nullptr;
        SendHardwareStatistics(slot);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (slot != nullptr && !slot->IsDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (slot != nullptr)
        {
            EXPECT_EQ(slot->GetError(), nullptr) << slot->GetError();
        }
        ReleaseHardwareStatisticsRequest(slot);
        EXPECT_EQ(slot, nullptr);
    }
    std::vector<std::string> Bodies()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Bodies;
    }

    LocalTlsServer m_Server;
    NetSession m_Session;
    PlayerSettings* m_Settings = nullptr;
    std::mutex m_Mutex;
    std::vector<std::string> m_Bodies;
};

TEST_F(HardwareStatisticsSendTest, OncePerInstallationAndOnlyWhenConfigured)
{
    ASSERT_TRUE(m_Server.Valid());
    ScriptPlatformServices& services = GetScriptPlatformServices();
    services.statisticsEndpoint = m_Server.Url("/");
    services.statisticsHashKey = kStatisticsKey;
    services.deviceUniqueIdentifier = "install-id";

    m_Settings->enableHWStatistics = false;
    Start();
    EXPECT_TRUE(Bodies().empty());
    EXPECT_FALSE(GetPreferencesStore().HasKey("StatsDone"));

    m_Settings->enableHWStatistics = true;
    services.statisticsHashKey.clear();
    Start();
    services.statisticsHashKey = kStatisticsKey;
    services.statisticsEndpoint = "http" + m_Server.Url("/").substr(5);
    Start();
    EXPECT_TRUE(Bodies().empty());
    EXPECT_FALSE(GetPreferencesStore().HasKey("StatsDone"));

    services.statisticsEndpoint = m_Server.Url("");
    // The report names the platform the script API answers, not a code of its own.
    SetRuntimePlatform(11);
    Start();
    SetRuntimePlatform(8);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find("&platform=11&"), std::string::npos) << Bodies()[0];
    EXPECT_EQ(Bodies()[0].rfind("application/x-www-form-urlencoded os=", 0), 0u) << Bodies()[0];
    EXPECT_NE(Bodies()[0].find("&uuid=install-id&"), std::string::npos);
    EXPECT_EQ(GetPreferencesStore().GetString("StatsDone", ""), "yes");
    Start();
    EXPECT_EQ(Bodies().size(), 1u);
}
} // namespace
