/*
 * Builds a device profile from config entries and compares dotted version strings. Load and
 * LoadFromText both end in Apply, which resets the profile to its defaults, takes over each entry
 * that passes its check, and then settles the values that depend on one another: nativeScale and
 * the screen's size in pixels. A refused entry leaves its field alone and makes the result false,
 * while the remaining entries still count. HostCurrentDeviceProfile hands out one shared, unlocked
 * instance, so a load into it changes what its other users read.
 */
#include "Platform/Host/HostDeviceProfile.h"

#include "Platform/Host/HostConfigFile.h"

#include <cstdio>

namespace
{
constexpr float kMaxScreenPoints = 8192;
constexpr float kMaxScale = 4;
// The largest renderbuffer the drivers here take.
constexpr float kMaxScreenPixels = 16384;

bool ValidVersion(const std::string& v)
{
    int parts = 0, digits = 0;
    // Runs one step past the end so that the last number is closed in the same way as one before a
    // dot. "8.1" counts two parts; "", "8." and "8..1" fail on a part without digits.
    for (size_t i = 0; i <= v.size(); ++i)
    {
        if (i == v.size() || v[i] == '.')
        {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        }
        else if (v[i] >= '0' && v[i] <= '9')
        {
            // Four digits a part keep an accepted version far below the digit cap in
            // HostCompareVersions.
            if (++digits > 4)
                return false;
        }
        else
        {
            return false;
        }
    }
    return parts >= 1 && parts <= 3;
}

bool ValidText(const std::string& v, size_t maxLength)
{
    if (v.empty() || v.size() > maxLength)
        return false;
    // The length limit counts bytes, not characters. The loop variable must be unsigned: as a
    // signed char, the bytes of non-ASCII UTF-8 text would be negative and fail the < 0x20 test.
    for (unsigned char c : v)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool ValidLinkAddress(const std::string& v)
{
    if (v.size() != 17)
        return false;
    for (size_t i = 0; i < v.size(); ++i)
    {
        char c = v[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // Indexes 2, 5, 8, 11 and 14 must be colons and the others hex digits, which with the
        // length of 17 makes six pairs.
        if (i % 3 == 2 ? c != ':' : !hex)
            return false;
    }
    return true;
}

// "back, front": one entry per camera, true for a front one; false, leaving the list, on anything else.
bool ParseCameraList(const std::string& text, std::vector<bool>& frontFacing)
{
    std::vector<bool> faces;
    size_t start = 0;
    // An empty text still gives one empty item and is refused, so a profile without cameras leaves
    // the key out.
    while (start <= text.size())
    {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(start, end - start);
        item.erase(0, item.find_first_not_of(' '));
        // For an item that is empty by now, find_last_not_of gives npos, and npos + 1 wraps to 0,
        // so the erase does nothing.
        item.erase(item.find_last_not_of(' ') + 1);
        // The size is tested before the item is added, so eight cameras pass and a ninth refuses
        // the whole list.
        if ((item != "back" && item != "front") || faces.size() == 8)
            return false;
        faces.push_back(item == "front");
        start = end + 1;
    }
    frontFacing = faces;
    return true;
}
} // namespace

bool HostDeviceProfile::Load(const std::string& path, std::vector<std::string>* messages)
{
    HostConfig config;
    std::string error;
    // A failed read resets the profile too, so nothing from an earlier load stays behind.
    if (!HostReadConfigFile(path, config, &error))
    {
        *this = HostDeviceProfile();
        if (messages)
            messages->push_back(error + "; using the default device profile");
        return false;
    }
    return Apply(config, messages);
}

bool HostDeviceProfile::LoadFromText(const std::string& text, const std::string& sourceName,
                                     std::vector<std::string>* messages)
{
    return Apply(HostParseConfig(text, sourceName), messages);
}

bool HostDeviceProfile::Apply(const HostConfig& config, std::vector<std::string>* messages)
{
    *this = HostDeviceProfile();
    bool clean = config.errors.empty();
    if (messages)
        for (const std::string& e : config.errors)
            messages->push_back(e + " (line ignored)");
    bool nativeScaleGiven = false;
    for (const HostConfigEntry& e : config.entries)
    {
        std::string where = e.key + " = '" + e.value + "'";
        // Callers build the default text from the field itself. That works because Apply has just
        // reset the fields and the parser drops repeated keys, so the field still holds its
        // default.
        auto reject = [&](const std::string& why, const std::string& defaultText) {
            clean = false;
            if (messages)
                messages->push_back("device profile line " + std::to_string(e.line) + ": " + where + " " + why +
                                    "; using the default " + defaultText);
        };
        // Both bounds are allowed values. The result is true only when the field was set, which
        // the nativeScale branch relies on.
        auto readFloat = [&](float& field, float low, float high) -> bool {
            float value = 0;
            char range[64];
            snprintf(range, sizeof range, "%g to %g", low, high);
            char fallback[32];
            snprintf(fallback, sizeof fallback, "%g", field);
            if (!HostParseConfigFloat(e.value, value))
                reject("is not a number", fallback);
            else if (value < low || value > high)
                reject(std::string("is out of range (") + range + ")", fallback);
            else
            {
                field = value;
                return true;
            }
            return false;
        };
        if (e.key == "model" || e.key == "name" || e.key == "systemName" || e.key == "vendorIdentifier" ||
            e.key == "uniqueIdentifier")
        {
            // The last arm takes whatever the earlier ones do not name, so a key added to the
            // condition above needs its own arm here, or its value would land in uniqueIdentifier.
            std::string& field = e.key == "model" ? model
                                 : e.key == "name" ? name
                                 : e.key == "systemName" ? systemName
                                 : e.key == "vendorIdentifier" ? vendorIdentifier
                                                               : uniqueIdentifier;
            if (ValidText(e.value, 128))
                field = e.value;
            else
                reject("must be 1 to 128 printable characters", "'" + field + "'");
        }
        else if (e.key == "systemVersion")
        {
            if (ValidVersion(e.value))
                systemVersion = e.value;
            else
                reject("is not a version of 1 to 3 dot-separated numbers", "'" + systemVersion + "'");
        }
        else if (e.key == "linkAddress")
        {
            if (ValidLinkAddress(e.value))
                linkAddress = e.value;
            else
                reject("is not six hexadecimal bytes separated by ':'", "'" + linkAddress + "'");
        }
        else if (e.key == "idiom")
        {
            if (e.value == "phone")
                idiom = kHostIdiomPhone;
            else if (e.value == "tablet")
                idiom = kHostIdiomTablet;
            else
                reject("is neither phone nor tablet", idiom == kHostIdiomPhone ? "phone" : "tablet");
        }
        else if (e.key == "network")
        {
            if (e.value == "yes" || e.value == "no" || e.value == "cellular" || e.value == "on-demand")
            {
                // The three flags are set together to stay consistent. Cellular and on-demand
                // count as reachable: "cellular" gives true, true, false.
                networkReachable = e.value != "no";
                networkCellular = e.value == "cellular";
                networkOnDemand = e.value == "on-demand";
            }
            else
                reject("is not yes, no, cellular or on-demand", networkReachable ? "yes" : "no");
        }
        else if (e.key == "socialService")
        {
            if (e.value == "yes" || e.value == "no")
                socialService = e.value == "yes";
            else
                reject("is neither yes nor no", socialService ? "yes" : "no");
        }
        else if (e.key == "cameras")
        {
            if (!ParseCameraList(e.value, camerasFrontFacing))
                reject("is not a list of up to 8 cameras, each back or front", "of no cameras");
        }
        else if (e.key == "screenWidth")
            readFloat(screenWidth, 1, kMaxScreenPoints);
        else if (e.key == "screenHeight")
            readFloat(screenHeight, 1, kMaxScreenPoints);
        else if (e.key == "scale")
            readFloat(scale, 1, kMaxScale);
        else if (e.key == "nativeScale")
            nativeScaleGiven = readFloat(nativeScale, 1, kMaxScale);
        else
        {
            clean = false;
            if (messages)
                messages->push_back("device profile line " + std::to_string(e.line) + ": unknown key '" + e.key +
                                    "' (ignored)");
        }
    }
    // Waits until the loop is over because scale may stand anywhere in the file. With "scale = 3"
    // and no accepted nativeScale, nativeScale becomes 3 instead of the built-in 2.
    if (!nativeScaleGiven)
        nativeScale = scale;
    float longest = screenWidth > screenHeight ? screenWidth : screenHeight;
    float largestScale = scale > nativeScale ? scale : nativeScale;
    // Size and scale can each be in range and still be too much together: 8192 points at scale 4
    // make 32768 pixels and are refused, while at scale 2 they make exactly 16384 and pass.
    if (longest * largestScale > kMaxScreenPixels)
    {
        clean = false;
        if (messages)
        {
            char text[160];
            snprintf(text, sizeof text, "device profile: a screen of %gx%g points at scale %g is more than %g pixels "
                     "across; using the default screen", screenWidth, screenHeight, largestScale, kMaxScreenPixels);
            messages->push_back(text);
        }
        // All four values go back together, so a size from the file is not paired with a default
        // scale.
        HostDeviceProfile defaults;
        screenWidth = defaults.screenWidth;
        screenHeight = defaults.screenHeight;
        scale = defaults.scale;
        nativeScale = defaults.nativeScale;
    }
    return clean;
}

bool HostDeviceProfile::SystemVersionAtLeast(const std::string& version) const
{
    return HostCompareVersions(systemVersion, version) >= 0;
}

int HostCompareVersions(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    // Goes on until both strings are used up; the shorter one then yields 0 for each further part.
    // For "8.1" against "8.1.2" the parts are 8 and 8, 1 and 1, then 0 and 2, which gives -1.
    while (i < a.size() || j < b.size())
    {
        auto part = [](const std::string& s, size_t& pos) {
            long value = 0;
            while (pos < s.size() && s[pos] != '.')
            {
                // Other characters are skipped, so "8b1" reads as 81. Digits stop counting once
                // the value reaches 100000000, which keeps it at 999999999 or less and within a
                // 32-bit long.
                if (s[pos] >= '0' && s[pos] <= '9' && value < 100000000)
                    value = value * 10 + (s[pos] - '0');
                ++pos;
            }
            // Steps over the dot so that the next call starts at the next number.
            if (pos < s.size())
                ++pos;
            return value;
        };
        long x = part(a, i), y = part(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

HostDeviceProfile& HostCurrentDeviceProfile()
{
    // Built on the first call, so it can be used during static initialisation as well.
    static HostDeviceProfile profile;
    return profile;
}
