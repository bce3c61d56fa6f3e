#pragma once

#include "Platform/Camera/CaptureDevice.h"

#include <cstdint>
#include <utility>

// A camera made of code: frame n at (x, y) has blue x, green y, red n (each modulo 256) and alpha 255, with
// rows padded by `rowPadding` bytes, delivered by a run-loop timer at the configured rate.
class SyntheticCaptureDevice : public CaptureDevice
{
public:
    struct Description
    {
        std::string name = "Synthetic Camera";
        bool frontFacing = false;
        std::vector<std::pair<int, int>> sizes = {{352, 288}, {640, 480}, {1280, 720}};
        std::vector<CaptureFrameRateRange> rates = {{2, 30}};
        int rowPadding = 0;
        bool openable = true;
    };

    explicit SyntheticCaptureDevice(Description description) : m_Description(std::move(description)) {}
    ~SyntheticCaptureDevice() override { Stop(); }

    const std::string& GetName() const override { return m_Description.name; }
    bool IsFrontFacing() const override { return m_Description.frontFacing; }
    bool SupportsSize(int width, int height) const override;
    std::vector<CaptureFrameRateRange> GetFrameRateRanges() const override { return m_Description.rates; }
    bool Open(std::string* error) override;
    bool Configure(int width, int height, double framesPerSecond) override;
    bool Start(HostRunLoop& loop, FrameHandler handler) override;
    void Stop() override;
    void Close() override { Stop(); }

    bool IsRunning() const { return m_Timer != 0; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    double GetFrameRate() const { return m_Rate; }
    // The pattern value of frame n at (x, y): B, G, R, A.
    static void PatternPixel(int frame, int x, int y, uint8_t out[4]);

private:
    Description m_Description;
    HostRunLoop* m_Loop = nullptr;
    uint64_t m_Timer = 0;
    int m_Width = 0;
    int m_Height = 0;
    double m_Rate = 30;
    int m_Frame = 0;
};
