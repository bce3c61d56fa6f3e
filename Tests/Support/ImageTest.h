#pragma once

#include <memory>
#include <string>

#include "Platform/Image/ImageRGBA8.h"

class GLContext;
class GLTestTarget;

// Image tests: draw with real GL on a headless (surfaceless EGL) context into an offscreen RGBA8 target, read
// the pixels back and compare them with a reference PNG under Tests/Fixtures/images. A mismatch writes the
// actual picture and a difference picture into the build's "image-test-output" folder. References are made
// once from such an actual picture, looked at and committed; a test never writes its own reference.
//
// References belong to the rasteriser that drew them: Tests/Fixtures/images/renderer.txt records its GL
// renderer and version, and a run on another one says so.
class ImageTestTarget
{
public:
    ImageTestTarget();
    ~ImageTestTarget();
    ImageTestTarget(const ImageTestTarget&) = delete;
    ImageTestTarget& operator=(const ImageTestTarget&) = delete;

    // Makes the context current with a bound framebuffer of that size and its viewport; false and a reason
    // when there is no GL here.
    bool Create(int width, int height, std::string* error);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Reads the target back, bottom row first.
    bool ReadBack(ImageRGBA8& out, std::string* error);
    std::string GetRenderer() const;
    std::string GetVersion() const;

private:
    std::unique_ptr<GLContext> m_Context;
    std::unique_ptr<GLTestTarget> m_Target;
    int m_Width = 0;
    int m_Height = 0;
};

struct ImageComparison
{
    bool matches = false;
    // Pixels with a channel further than the tolerance from the reference, and the largest channel difference.
    int differingPixels = 0;
    int largestDifference = 0;
    std::string message;
};

// Compares two pictures channel by channel.
ImageComparison CompareImages(const ImageRGBA8& actual, const ImageRGBA8& expected, int tolerance);

// Compares two devices' pictures of one scene: they match when at most 1% of the pixels differ by more than 2 in
// a channel (devices round colours and depths apart).
ImageComparison CompareDevicePictures(const ImageRGBA8& actual, const ImageRGBA8& expected);

// Compares with Tests/Fixtures/images/<name>.png; on a mismatch or a missing reference writes
// <name>-actual.png and (with a reference) <name>-diff.png next to the build and names them in the message.
ImageComparison CompareWithReference(const ImageRGBA8& actual, const std::string& name, int tolerance);

// The renderer and version the references were made with ("" when not recorded), and a note when the
// running ones differ (empty when they match).
std::string ReferenceRendererNote(const std::string& renderer, const std::string& version);

std::string ImageTestOutputFolder();
