/*
 * Keeps the latest sensor readings and passes them on by two routes. HandleEvent stores
 * acceleration and rotation rate silently, while a location or heading goes to its handler within
 * the same call. A run-loop timer samples the stored acceleration at its own pace, so of several
 * events between two ticks the handler sees the last one. Starting again and destruction both go
 * through StopAccelerometerUpdates, because the timer's callback holds a pointer to this object.
 */
#include "Platform/Host/HostSensors.h"

#include "Platform/Host/HostInputEvent.h"

#include <cmath>

HostSensors& HostSensors::Shared()
{
    static HostSensors sensors;
    return sensors;
}

HostSensors::~HostSensors()
{
    StopAccelerometerUpdates();
}

bool HostSensors::HandleEvent(const HostInputEvent& event)
{
    switch (event.type)
    {
    case HostInputEventType::kAcceleration:
        m_Acceleration = {event.values[0], event.values[1], event.values[2]};
        return true;
    case HostInputEventType::kRotationRate:
        m_RotationRate = {event.values[0], event.values[1], event.values[2]};
        return true;
    case HostInputEventType::kLocation:
        m_Location = {event.time, event.values[0], event.values[1], event.values[2], event.values[3], event.values[4]};
        m_HasLocation = true;
        if (m_LocationHandler)
            m_LocationHandler(m_Location);
        return true;
    case HostInputEventType::kHeading:
        if (m_HeadingHandler)
            m_HeadingHandler(HostHeading{event.time, event.values[0], event.values[1]});
        return true;
    default:
        return false;
    }
}

bool HostSensors::StartAccelerometerUpdates(HostRunLoop& loop, double interval, AccelerationHandler handler)
{
    // The test is written as a negation so that NaN, which compares false with everything, is
    // refused too. A refused call leaves a running update as it was.
    if (!(interval > 0) || !std::isfinite(interval) || !handler)
        return false;
    StopAccelerometerUpdates();
    // An interval of 0.0002 becomes 0.001, and GetAccelerometerInterval then reports the raised
    // value.
    m_AccelerationInterval = interval < 0.001 ? 0.001 : interval;
    m_AccelerationLoop = &loop;
    m_AccelerationTimer = loop.AddTimer(m_AccelerationInterval, m_AccelerationInterval,
                                        [this, handler = std::move(handler)] {
                                            handler(m_Acceleration, m_AccelerationLoop->Now());
                                        });
    return true;
}

void HostSensors::StopAccelerometerUpdates()
{
    if (m_AccelerationLoop && m_AccelerationTimer)
        m_AccelerationLoop->CancelTimer(m_AccelerationTimer);
    // Clearing the loop and the timer id makes a second stop harmless and IsAccelerometerActive
    // false.
    m_AccelerationLoop = nullptr;
    m_AccelerationTimer = 0;
    m_AccelerationInterval = 0;
}
