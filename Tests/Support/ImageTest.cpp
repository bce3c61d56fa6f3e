/*
 * Draws test pictures offscreen with OpenGL ES and judges them pixel by pixel against expected
 * ones. ImageTestTarget makes a context with a GLTestTarget on it, and its read-back yields the
 * picture that the comparisons take. CompareImages does the counting; CompareDevicePictures
 * replaces its verdict with a looser one, and CompareWithReference feeds it a stored PNG and
 * writes pictures to disk when the check fails.
 */
#include "Tests/Support/ImageTest.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/GLTestSupport.h"

namespace
{
std::string ReferenceFolder()
{
    std::string folder = GRUM_TEST_FIXTURES;
    folder += "/images";
    return folder;
}

// Pixels within the tolerance are shown as the dimmed actual picture, those beyond it in full red.
ImageRGBA8 DifferenceImage(const ImageRGBA8& actual, const ImageRGBA8& expected, int tolerance)
{
    ImageRGBA8 diff;
    // Expected is read with actual's width and height, so the two must have the same size;
    // CompareWithReference checks that before calling. Top-down storage puts row y at byte y *
    // width * 4.
    diff.Resize(actual.width, actual.height, ImageRGBA8::kTopDown);
    for (uint32_t y = 0; y < actual.height; ++y)
    {
        const uint8_t* a = actual.RowFromTop(y);
        const uint8_t* e = expected.RowFromTop(y);
        uint8_t* d = diff.pixels.data() + size_t(y) * actual.width * 4;
        for (uint32_t x = 0; x < actual.width; ++x, a += 4, e += 4, d += 4)
        {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(a[c]) - int(e[c])));
            if (worst > tolerance)
            {
                d[0] = 255;
                d[1] = d[2] = 0;
            }
            else
            {
                // A quarter of each channel, so 200 becomes 50 and nothing exceeds 63, which keeps
                // the full red pixels easy to spot.
                d[0] = uint8_t(a[0] / 4);
                d[1] = uint8_t(a[1] / 4);
                d[2] = uint8_t(a[2] / 4);
            }
            // Opaque even where the alpha values differ, so such a pixel still shows up as red.
            d[3] = 255;
        }
    }
    return diff;
}
} // namespace

ImageTestTarget::ImageTestTarget() = default;

ImageTestTarget::~ImageTestTarget()
{
    // The target's destructor makes GL calls, so its context has to be current while it is reset,
    // and is released only afterwards.
    if (m_Context && m_Context->MakeCurrent())
    {
        m_Target.reset();
        GLContext::ClearCurrent();
    }
}

bool ImageTestTarget::Create(int width, int height, std::string* error)
{
    // The context comes first because GLTestTarget's constructor already issues GL calls.
    m_Context = GLContext::Create(kGLES3, nullptr, nullptr, error);
    if (!m_Context || !m_Context->MakeCurrent(error))
        return false;
    m_Width = width;
    m_Height = height;
    m_Target = std::make_unique<GLTestTarget>(width, height);
    if (!m_Target->Complete())
    {
        if (error)
            *error = "the offscreen target is incomplete";
        return false;
    }
    return true;
}

bool ImageTestTarget::ReadBack(ImageRGBA8& out, std::string* error)
{
    return GLReadPixelsRGBA8(0, 0, m_Width, m_Height, out, error);
}

std::string ImageTestTarget::GetRenderer() const
{
    return m_Context ? m_Context->GetRenderer() : std::string();
}

std::string ImageTestTarget::GetVersion() const
{
    return m_Context ? m_Context->GetVersionString() : std::string();
}

// A pixel counts once, by its worst channel, alpha included. With a tolerance of 2, (10, 20, 30,
// 255) against (10, 25, 29, 255) has a worst difference of 5 and adds one differing pixel; a
// difference of exactly 2 passes.
ImageComparison CompareImages(const ImageRGBA8& actual, const ImageRGBA8& expected, int tolerance)
{
    ImageComparison result;
    if (actual.width != expected.width || actual.height != expected.height)
    {
        // No pixel is compared on this path, so the counts say nothing about the pictures; the
        // message carries the reason.
        result.message = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
                         " differs from the reference's " + std::to_string(expected.width) + "x" +
                         std::to_string(expected.height);
        return result;
    }
    for (uint32_t y = 0; y < actual.height; ++y)
    {
        const uint8_t* a = actual.RowFromTop(y);
        const uint8_t* e = expected.RowFromTop(y);
        for (uint32_t x = 0; x < actual.width * 4; x += 4)
        {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(a[x + c]) - int(e[x + c])));
            // Updated for pixels within the tolerance too, so a matching result still tells how
            // close it came.
            result.largestDifference = std::max(result.largestDifference, worst);
            if (worst > tolerance)
                ++result.differingPixels;
        }
    }
    result.matches = result.differingPixels == 0;
    if (!result.matches)
        result.message = std::to_string(result.differingPixels) + " pixels differ by more than " +
                         std::to_string(tolerance) + " (largest difference " +
                         std::to_string(result.largestDifference) + ")";
    return result;
}

ImageComparison CompareDevicePictures(const ImageRGBA8& actual, const ImageRGBA8& expected)
{
    ImageComparison result = CompareImages(actual, expected, 2);
    if (actual.width != expected.width || actual.height != expected.height)
        return result;
    // The integer division sets the allowance: a 64x64 picture has 4096 pixels, so 40 may differ
    // and 41 fail. Below 100 pixels none may.
    const int pixels = int(actual.width * actual.height);
    result.matches = result.differingPixels <= pixels / 100;
    // Replaces the message from CompareImages and is set on success as well, so a filled message
    // does not mean a failure here.
    result.message = std::to_string(result.differingPixels) + " of " + std::to_string(pixels) +
                     " pixels differ by more than 2 (largest " + std::to_string(result.largestDifference) + ")";
    return result;
}

std::string ImageTestOutputFolder()
{
    std::string folder = GRUM_BUILD_DIR;
    folder += "/image-test-output";
    return folder;
}

ImageComparison CompareWithReference(const ImageRGBA8& actual, const std::string& name, int tolerance)
{
    const std::string referencePath = ReferenceFolder() + "/" + name + ".png";
    const std::string outputFolder = ImageTestOutputFolder();
    std::filesystem::create_directories(outputFolder);
    const std::string actualPath = outputFolder + "/" + name + "-actual.png";

    ImageRGBA8 expected;
    std::string error;
    ImageComparison result;
    if (!ReadPngRGBA8(referencePath, expected, &error))
    {
        // The drawn picture is kept even with nothing to compare it to, so it can be looked at
        // when a new reference is needed.
        WritePngRGBA8(actualPath, actual);
        result.message = "no reference: " + error + "; the picture drawn is " + actualPath;
        return result;
    }
    result = CompareImages(actual, expected, tolerance);
    if (!result.matches)
    {
        const std::string diffPath = outputFolder + "/" + name + "-diff.png";
        WritePngRGBA8(actualPath, actual);
        // DifferenceImage needs equal sizes, so pictures of different sizes get no difference
        // image.
        if (actual.width == expected.width && actual.height == expected.height)
            WritePngRGBA8(diffPath, DifferenceImage(actual, expected, tolerance));
        result.message += "; see " + actualPath + " and " + diffPath + " against " + referencePath;
    }
    return result;
}

std::string ReferenceRendererNote(const std::string& renderer, const std::string& version)
{
    std::ifstream file(ReferenceFolder() + "/renderer.txt");
    std::string recordedRenderer, recordedVersion;
    std::getline(file, recordedRenderer);
    std::getline(file, recordedVersion);
    // Both lines must match exactly for the empty answer. If the file cannot be read, both
    // recorded strings stay empty and any real renderer name produces the note.
    if (recordedRenderer == renderer && recordedVersion == version)
        return std::string();
    return "the reference images were drawn by \"" + recordedRenderer + "\" (" + recordedVersion +
           "); this run uses \"" + renderer + "\" (" + version + ")";
}
