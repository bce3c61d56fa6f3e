/*
 * Reads motion, compass and position values from the host's sensors, turns the directional ones
 * into the frame of the current content orientation and passes them to the engine through the
 * shell's service hooks. Accelerometer readings are pushed by a callback on the main run loop,
 * while gyroscope readings are pulled each time the sample function runs. Starting and stopping
 * share one flag, which also gates the gyroscope reads. The location delegate stands apart from
 * that flag and keeps its own two statuses.
 */
#include "Classes/OrrinSensors.h"

#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostSensors.h"

#include <cmath>

bool GyroscopeFeatureEnabled = true;
const bool CompensateSensorsForOrientation = true;

namespace
{
// Not owned; null selects the host's shared sensors.
HostSensors* g_Source = nullptr;
// Set by a start and cleared by a stop, so that a repeated start does not restart the
// accelerometer.
bool g_ManagerExists = false;

HostSensors& Source()
{
    return g_Source ? *g_Source : HostSensors::Shared();
}

// Indexed by engine orientation, components in x, y, z, w order. 0.70710677 is the sine and cosine
// of 45 degrees, which makes the landscape rows quarter turns about z.
const OrrinSensorQuaternion kOrientationQuaternions[5] = {
    {0, 0, 0, 1},                    // unknown
    {0, 0, 0, 1},                    // Portrait
    {0, 0, 1, 0},                    // PortraitUpsideDown
    {0, 0, 0.70710677f, -0.70710677f}, // LandscapeLeft
    {0, 0, -0.70710677f, -0.70710677f}, // LandscapeRight
};

OrrinSensorVector Compensate(OrrinSensorVector v)
{
    return CompensateSensorsForOrientation ? CompensateSensorVector(v, ShellServicesCurrentOrientation()) : v;
}
} // namespace

OrrinSensorVector CompensateSensorVector(OrrinSensorVector v, int orientation)
{
    // The turn is about the z axis, so z passes through unchanged. For example (1, 0, 0) becomes
    // (0, 1, 0) in orientation 3 and (0, -1, 0) in orientation 4.
    switch (orientation)
    {
    case 2: return {-v.x, -v.y, v.z};
    case 3: return {-v.y, v.x, v.z};
    case 4: return {v.y, -v.x, v.z};
    default: return v;
    }
}

float CompensateHeading(float degrees, int orientation)
{
    // fmod keeps the sign of its first operand, so 360 is added to hold headings from 0 up
    // positive after the largest offset: 10 degrees in orientation 3 gives 10 + 360 - 270 = 100.
    float offset = orientation == 2 ? -180.0f : orientation == 3 ? -270.0f : orientation == 4 ? -90.0f : 0.0f;
    return std::fmod(degrees + 360.0f + offset, 360.0f);
}

OrrinSensorQuaternion MultiplySensorQuaternions(const OrrinSensorQuaternion& a, const OrrinSensorQuaternion& b)
{
    // Components come out in x, y, z, w order. The product does not commute, so swapping the
    // operands changes the result.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void MotionSensorsSetSource(HostSensors* sensors)
{
    g_Source = sensors;
}

void MotionSensorsStart()
{
    HostSensors& sensors = Source();
    // A later call can still start the gyroscope, once the feature flag is set, but leaves the
    // accelerometer alone. The flag stays set through the early returns below, so the
    // accelerometer is tried again only after a stop.
    bool created = !g_ManagerExists;
    g_ManagerExists = true;
    if (GyroscopeFeatureEnabled && sensors.IsGyroAvailable())
        sensors.StartGyroUpdates();
    if (!created || !sensors.IsAccelerometerAvailable())
        return;
    const ShellServiceHooks& hooks = GetShellServiceHooks();
    int frequency = hooks.accelerometerFrequency ? hooks.accelerometerFrequency() : 60;
    HostRunLoop* loop = HostRunLoop::GetMain();
    // Rejecting frequencies below 1 also keeps the division below from dividing by zero; 60 gives
    // an interval of 1/60 second.
    if (frequency < 1 || !loop)
        return;
    // Orientation and hooks are looked up for each reading, so a rotation takes effect without
    // restarting the updates.
    sensors.StartAccelerometerUpdates(*loop, 1.0 / frequency, [](const HostVector3& a, double timestamp) {
        OrrinSensorVector v = Compensate({a.x, a.y, a.z});
        if (GetShellServiceHooks().setAcceleration)
            GetShellServiceHooks().setAcceleration(v.x, v.y, v.z, timestamp);
    });
}

void MotionSensorsStop()
{
    HostSensors& sensors = Source();
    sensors.StopGyroUpdates();
    sensors.StopAccelerometerUpdates();
    g_ManagerExists = false;
}

double MotionSensorsAccelerometerInterval()
{
    return Source().IsAccelerometerActive() ? Source().GetAccelerometerInterval() : 0;
}

bool GyroscopeAvailable()
{
    return g_ManagerExists && Source().IsGyroAvailable();
}

void MotionSensorsSample()
{
    OrrinSensorVector rotationRate, unbiasedRate, userAcceleration, gravity;
    OrrinSensorQuaternion attitude;
    HostSensors& sensors = Source();
    // The host has no fused device motion: its values keep their defaults.
    if (g_ManagerExists && sensors.IsGyroActive())
    {
        const HostVector3& r = sensors.GetRotationRate();
        rotationRate = {r.x, r.y, r.z};
    }
    const ShellServiceHooks& hooks = GetShellServiceHooks();
    rotationRate = Compensate(rotationRate);
    unbiasedRate = Compensate(unbiasedRate);
    userAcceleration = Compensate(userAcceleration);
    gravity = Compensate(gravity);
    if (hooks.setGyroRotationRate)
        hooks.setGyroRotationRate(rotationRate.x, rotationRate.y, rotationRate.z);
    if (hooks.setDeviceMotionRotationRate)
        hooks.setDeviceMotionRotationRate(unbiasedRate.x, unbiasedRate.y, unbiasedRate.z);
    if (hooks.setUserAcceleration)
        hooks.setUserAcceleration(userAcceleration.x, userAcceleration.y, userAcceleration.z);
    if (hooks.setGravity)
        hooks.setGravity(gravity.x, gravity.y, gravity.z);
    int orientation = ShellServicesCurrentOrientation();
    // The range test keeps the index inside the table; portrait needs no turn. With the default
    // identity attitude the product is the table row itself, (0, 0, 0.7071, -0.7071) for
    // orientation 3.
    if (CompensateSensorsForOrientation && orientation >= 2 && orientation <= 4)
        attitude = MultiplySensorQuaternions(attitude, kOrientationQuaternions[orientation]);
    if (hooks.setAttitude)
        hooks.setAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}

void LocationServiceDelegate::didUpdateToLocation(const HostLocation& l)
{
    locationStatus = kRunning;
    if (GetShellServiceHooks().setLocationRecord)
        GetShellServiceHooks().setLocationRecord(l.timestamp, l.latitude, l.longitude, l.altitude,
                                                 l.horizontalAccuracy, l.verticalAccuracy);
}

void LocationServiceDelegate::didUpdateHeading(const HostHeading& h, OrrinSensorVector raw)
{
    headingStatus = kRunning;
    float magnetic = h.magneticHeading, trueHeading = h.trueHeading;
    OrrinSensorVector v = raw;
    if (CompensateSensorsForOrientation)
    {
        int orientation = ShellServicesCurrentOrientation();
        magnetic = CompensateHeading(magnetic, orientation);
        trueHeading = CompensateHeading(trueHeading, orientation);
        v = CompensateSensorVector(raw, orientation);
    }
    // The raw z can be passed because compensation never alters z.
    if (GetShellServiceHooks().setHeadingRecord)
        GetShellServiceHooks().setHeadingRecord(magnetic, trueHeading, v.x, v.y, raw.z, h.timestamp);
}

void LocationServiceDelegate::didFailWithError()
{
    // One callback reports failure for both feeds, so both statuses change; the next reading of
    // either kind sets its own status back to running.
    locationStatus = kFailed;
    headingStatus = kFailed;
}

void LocationServiceDelegate::StartUpdates(HostSensors& sensors)
{
    // The callbacks hold this object's address, so it must outlive the updates. The statuses turn
    // to running with the first reading, not here.
    sensors.StartLocationUpdates([this](const HostLocation& l) { didUpdateToLocation(l); });
    sensors.StartHeadingUpdates([this](const HostHeading& h) { didUpdateHeading(h); });
}

void LocationServiceDelegate::StopUpdates(HostSensors& sensors)
{
    sensors.StopLocationUpdates();
    sensors.StopHeadingUpdates();
    locationStatus = headingStatus = kStopped;
}
