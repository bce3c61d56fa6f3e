#pragma once

#include "Platform/Host/HostRunLoop.h"

#include <functional>

struct HostInputEvent;

struct HostVector3
{
    float x = 0;
    float y = 0;
    float z = 0;
};

struct HostLocation
{
    double timestamp = 0;
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
};

struct HostHeading
{
    double timestamp = 0;
    float magneticHeading = 0;
    float trueHeading = 0;
};

// The motion and location sensors. Their readings are the latest values an input source reported (the input
// script headless), zero before the first. Accelerometer updates are pushed to a handler at a fixed interval
// from a run-loop timer; location and heading updates are pushed as readings arrive.
class HostSensors
{
public:
    using AccelerationHandler = std::function<void(const HostVector3& acceleration, double timestamp)>;
    using LocationHandler = std::function<void(const HostLocation&)>;
    using HeadingHandler = std::function<void(const HostHeading&)>;

    static HostSensors& Shared();
    HostSensors() = default;
    ~HostSensors();
    HostSensors(const HostSensors&) = delete;
    HostSensors& operator=(const HostSensors&) = delete;

    // Takes the sensor readings among input events; false for any other event.
    bool HandleEvent(const HostInputEvent& event);

    const HostVector3& GetAcceleration() const { return m_Acceleration; }
    const HostVector3& GetRotationRate() const { return m_RotationRate; }
    bool HasLocation() const { return m_HasLocation; }
    const HostLocation& GetLocation() const { return m_Location; }

    bool IsAccelerometerAvailable() const { return true; }
    bool IsGyroAvailable() const { return m_GyroAvailable; }
    void SetGyroAvailable(bool available) { m_GyroAvailable = available; }

    // Calls the handler every `interval` seconds (at least 1 ms) with the latest reading; replaces a running
    // update. False for an interval that is not a positive number. The loop must outlive the updates: stop
    // them before the loop goes away.
    bool StartAccelerometerUpdates(HostRunLoop& loop, double interval, AccelerationHandler handler);
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const { return m_AccelerationTimer != 0; }
    double GetAccelerometerInterval() const { return m_AccelerationInterval; }

    // Gyroscope updates are read, not pushed: while active, GetRotationRate is the device's rotation.
    void StartGyroUpdates() { m_GyroActive = m_GyroAvailable; }
    void StopGyroUpdates() { m_GyroActive = false; }
    bool IsGyroActive() const { return m_GyroActive; }

    void StartLocationUpdates(LocationHandler handler) { m_LocationHandler = std::move(handler); }
    void StopLocationUpdates() { m_LocationHandler = nullptr; }
    void StartHeadingUpdates(HeadingHandler handler) { m_HeadingHandler = std::move(handler); }
    void StopHeadingUpdates() { m_HeadingHandler = nullptr; }

private:
    HostVector3 m_Acceleration;
    HostVector3 m_RotationRate;
    HostLocation m_Location;
    bool m_HasLocation = false;
    bool m_GyroAvailable = true;
    bool m_GyroActive = false;
    HostRunLoop* m_AccelerationLoop = nullptr;
    HostTimerId m_AccelerationTimer = 0;
    double m_AccelerationInterval = 0;
    LocationHandler m_LocationHandler;
    HeadingHandler m_HeadingHandler;
};
