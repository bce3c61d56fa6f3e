#include "Runtime/Web/WWW.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/Net/NetSession.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/WebStream.h"
#include "Tests/Platform/Net/LocalHttpServer.h"
#include "Tests/Runtime/Web/WebFileTestSupport.h"

namespace
{
// A container served in two parts: the second waits until the test lets it go.
class WWWStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetWWWSession(&m_Session);
        m_Files = WebFileTestFiles({{"CAB-a", 1000}, {"CAB-b", 900000}});
        m_Container = WriteWebFile(
            m_Files, WebFileOptions(true, {1100, uint32_t(WriteWebFileDataBlock(m_Files).size())}, 1));
        m_Server.Route("/bundle", [this](const HttpTestRequest&, HttpTestConnection& c) {
            const size_t part = m_Container.size() / 2;
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_Container.size()) + "\r\n\r\n");
            c.Send(std::string(m_Container.begin(), m_Container.begin() + long(part)));
            while (!m_Release && !m_Stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!m_Stop)
                c.Send(std::string(m_Container.begin() + long(part), m_Container.end()));
        });
        m_Server.Route("/plain", [](const HttpTestRequest&, HttpTestConnection& c) { c.Reply(200, "just text"); });
    }
    void TearDown() override
    {
        m_Stop = true;
        SetWWWSession(nullptr);
    }

    // Polls the transfer and the frame step until the condition holds; the bound keeps a fault from hanging.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 2000; ++i)
        {
            UpdateWebStreams();
            if (condition())
                return true;
            m_Session.PollWait(0.01);
        }
        return false;
    }

    NetSession m_Session;
    LocalHttpServer m_Server;
    std::vector<WebFileWriterFile> m_Files;
    std::vector<uint8_t> m_Container;
    std::atomic<bool> m_Release{false};
    std::atomic<bool> m_Stop{false};
};
} // namespace

// Without a CRC the request is done once the levels it needs are decoded, while the transfer still runs; with
// one, only when every byte is here and checked. BlockUntilDone then finishes both.
TEST_F(WWWStreamTest, ContainerIsReadWhileItStreams)
{
    for (uint32_t crc : {0u, ComputeWebFileCRC(m_Files)})
    {
        SCOPED_TRACE(crc);
        m_Release = false;
        WWW* request = WWW::Create(m_Server.Url("/bundle").c_str(), nullptr, -1, {}, false, 0, crc);
        ASSERT_TRUE(PumpUntil([&] { return request->GetWebStream() != nullptr &&
                                           request->GetWebStream()->GetCompleteLevels() == 1; }));
        EXPECT_FALSE(request->HasDownloaded());
        EXPECT_EQ(request->IsDone(), crc == 0);
        EXPECT_EQ(request->GetWebStreamCompleteSize(), m_Container.size());
        m_Release = true;
        request->BlockUntilDone();
        EXPECT_TRUE(request->HasDownloaded());
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->GetError(), nullptr);
        WebStream* stream = request->GetWebStream();
        EXPECT_FALSE(stream->HasError()) << stream->GetError();
        EXPECT_EQ(stream->GetFileStream()->GetEntries().size(), 2u);
        request->Release();
    }
}

// A cancelled request ends at once, done and with an error; its stream gets the end of the data and stops.
TEST_F(WWWStreamTest, CancelEndsTheRequest)
{
    WWW* request = WWW::Create(m_Server.Url("/bundle").c_str(), nullptr, -1, {});
    ASSERT_TRUE(PumpUntil([&] { return request->GetWebStream() != nullptr; }));
    request->Cancel();
    EXPECT_TRUE(request->IsDone());
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), "The request was cancelled.");
    request->BlockUntilDone();
    EXPECT_FALSE(request->GetWebStream()->IsDecodeThreadRunning());
    EXPECT_EQ(request->GetWebStream()->GetError(), "Bad file length.");
    request->Release();
}

// Released while the download runs, the request takes its stream (and its decode thread) with it.
TEST_F(WWWStreamTest, ReleaseDuringDownload)
{
    const int active = GetActiveWebStreamCount();
    WWW* request = WWW::Create(m_Server.Url("/bundle").c_str(), nullptr, -1, {});
    ASSERT_TRUE(PumpUntil([&] { return request->GetWebStream() != nullptr; }));
    EXPECT_EQ(GetActiveWebStreamCount(), active + 1);
    request->Release();
    EXPECT_EQ(GetActiveWebStreamCount(), active);
}

// A download that is no container stays a plain one; BlockUntilDone on it drives the transfer to its end.
TEST_F(WWWStreamTest, PlainDownloadGetsNoStream)
{
    WWW* request = WWW::Create(m_Server.Url("/plain").c_str(), nullptr, -1, {});
    request->BlockUntilDone();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetWebStream(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request->GetData()), request->GetSize()), "just text");
    request->Release();
}
