#pragma once

struct HostHeading;
struct HostLocation;
class HostSensors;

struct OrrinSensorVector
{
    float x = 0, y = 0, z = 0;
};

struct OrrinSensorQuaternion
{
    float x = 0, y = 0, z = 0, w = 1;
};

// Gyroscope and device-motion updates start only when this is set; process start clears it.
extern bool GyroscopeFeatureEnabled;
// Sensor vectors and compass headings are turned into the frame of the main view's content orientation.
extern const bool CompensateSensorsForOrientation;

// The device motion sensors, read from the host's sensors (the input script headless). The accelerometer
// runs at the player settings' frequency on the main run loop; nothing starts without one.
void MotionSensorsStart();
void MotionSensorsStop();
// Hands this frame's gyroscope and device-motion values to the engine.
void MotionSensorsSample();
bool GyroscopeAvailable();
// The accelerometer's update interval in seconds; 0 while it is off.
double MotionSensorsAccelerometerInterval();
// The sensors read (the host's shared ones unless a test gives its own).
void MotionSensorsSetSource(HostSensors* sensors);

// Turns a vector or heading into the frame of an engine orientation (1 portrait, 2 upside down, 3 landscape
// left, 4 landscape right).
OrrinSensorVector CompensateSensorVector(OrrinSensorVector v, int orientation);
float CompensateHeading(float degrees, int orientation);
// Hamilton product a × b.
OrrinSensorQuaternion MultiplySensorQuaternions(const OrrinSensorQuaternion& a, const OrrinSensorQuaternion& b);

// Position and compass readings for the engine's location records.
class LocationServiceDelegate
{
public:
    enum Status
    {
        kStopped = 0,
        kRunning = 2,
        kFailed = 3,
    };

    void didUpdateToLocation(const HostLocation& location);
    // The raw magnetic vector comes with the heading when the sensor gives one.
    void didUpdateHeading(const HostHeading& heading, OrrinSensorVector raw = OrrinSensorVector());
    bool locationManagerShouldDisplayHeadingCalibration() const { return false; }
    void didFailWithError();

    // Feeds the delegate from the host's location and heading updates.
    void StartUpdates(HostSensors& sensors);
    void StopUpdates(HostSensors& sensors);

    int locationStatus = kStopped;
    int headingStatus = kStopped;
    float desiredAccuracy = 1000;
    float distanceFilter = 500;
};
