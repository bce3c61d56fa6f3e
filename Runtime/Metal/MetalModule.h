#pragma once

struct EngineModule;
class MetalDevice;

// The Metal device: its factory, on the device the shell's probe made.
const EngineModule& GetMetalModule();

// The shell's Metal device (it keeps its own reference) and the rendering size the engine's device starts with;
// null drops it.
void SetShellMetalDevice(MetalDevice* device, int width, int height);
MetalDevice* GetShellMetalDevice();

// Called when the engine's Metal device begins a new frame number: the shell takes its displays' drawables then.
using MetalFrameStartFunction = void (*)();
void SetMetalFrameStartFunction(MetalFrameStartFunction function);
MetalFrameStartFunction GetMetalFrameStartFunction();

// Tells the cameras the window the device starts on, (0, 0, width, height): the shell points it at the camera
// registry, which this module cannot reach.
using MetalWindowRectFunction = void (*)(float width, float height);
void SetMetalWindowRectFunction(MetalWindowRectFunction function);
MetalWindowRectFunction GetMetalWindowRectFunction();
