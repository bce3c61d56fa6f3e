/*
 * Plays a camera without hardware: a run-loop timer builds each frame from a computed pattern and
 * passes it to the handler. Configure must accept a size before Start works, while Open only
 * reports the outcome set in the description and holds nothing. Stop cancels the timer, and Start
 * calls it first, so one device has one timer at a time.
 */
#include "Platform/Camera/SyntheticCaptureDevice.h"

#include "Platform/Host/HostRunLoop.h"

bool SyntheticCaptureDevice::SupportsSize(int width, int height) const
{
    for (const auto& [w, h] : m_Description.sizes)
        if (w == width && h == height)
            return true;
    return false;
}

bool SyntheticCaptureDevice::Open(std::string* error)
{
    if (!m_Description.openable && error)
        *error = "the camera is in use";
    return m_Description.openable;
}

bool SyntheticCaptureDevice::Configure(int width, int height, double framesPerSecond)
{
    // The negated test also turns away NaN, and it keeps a zero rate out of the division in Start.
    if (!SupportsSize(width, height) || !(framesPerSecond > 0))
        return false;
    m_Width = width;
    m_Height = height;
    m_Rate = framesPerSecond;
    return true;
}

void SyntheticCaptureDevice::PatternPixel(int frame, int x, int y, uint8_t out[4])
{
    out[0] = uint8_t(x);
    out[1] = uint8_t(y);
    out[2] = uint8_t(frame);
    out[3] = 255;
}

bool SyntheticCaptureDevice::Start(HostRunLoop& loop, FrameHandler handler)
{
    if (m_Width <= 0 || !handler)
        return false;
    Stop();
    m_Loop = &loop;
    double interval = 1.0 / m_Rate;
    m_Timer = loop.AddTimer(interval, interval, [this, handler = std::move(handler)] {
        VideoPixelBufferRef buffer = VideoPixelBuffer::Create(m_Width, m_Height, m_Description.rowPadding);
        if (!buffer)
            return;
        for (int y = 0; y < m_Height; ++y)
        {
            uint8_t* row = buffer->Row(y);
            for (int x = 0; x < m_Width; ++x)
                PatternPixel(m_Frame, x, y, row + x * 4);
        }
        // Start does not reset this count, so the pattern goes on across restarts.
        ++m_Frame;
        handler(buffer, m_Loop->Now());
    });
    return true;
}

void SyntheticCaptureDevice::Stop()
{
    if (m_Loop && m_Timer)
        m_Loop->CancelTimer(m_Timer);
    m_Timer = 0;
    m_Loop = nullptr;
}
