/*
 * Turns the command line into a ShellOptions and writes the help text, both from one table of
 * options. Arguments are read in order: a double-dash name is looked up in the table, and its
 * value is checked and stored by one function, while the engine's single-dash flags are collected
 * as typed. Combinations that cannot work together are refused after the last argument, so the
 * order of the options does not matter to those checks. The first problem ends the parse with a
 * message and may leave the options partly filled.
 */
#include "Classes/ShellOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// How an option takes its value: decides where ParseShellOptions looks for it, whether ApplyOption
// refuses an empty one and how ShellUsage shows it.
enum ValueKind
{
    kNoValue,
    kValue,         // the next argument or after "="
    kOptionalValue, // only after "=", as GNU tools take optional values
};

// A new option needs a row in kOptions and a branch in ApplyOption: with the row alone it is
// accepted and listed in the help but changes nothing.
struct OptionSpec
{
    const char* name;
    ValueKind value;
    // Null for kNoValue alone: for the other kinds it is appended to a string in the help or an
    // error message.
    const char* valueName;
    const char* help;
};

const OptionSpec kOptions[] = {
    {"data", kValue, "DIR", "the data folder (default: Data next to the executable)"},
    {"frames", kValue, "N", "play N frames and quit (default: until the game quits)"},
    {"window", kNoValue, nullptr, "play in a window instead of headless (needs a display)"},
    {"gles", kValue, "2|3", "the highest OpenGL ES version to try (default: 3)"},
    {"metal", kNoValue, nullptr, "try the Metal device first (over Vulkan), falling back to OpenGL ES"},
    {"null-gfx", kNoValue, nullptr, "draw nothing: the null graphics device, for runs without a GL driver"},
    {"gfx-thread", kNoValue, nullptr,
     "threaded rendering: the main thread records the device calls, a render worker draws them"},
    {"render-size", kValue, "WxH",
     "a developer's: render the frames at W by H pixels and show them scaled to the screen"},
    {"screenshot", kValue, "FILE.png", "save the last frame as PNG"},
    {"frames-dir", kValue, "DIR", "save every frame as PNG into DIR"},
    {"frames-at", kValue, "N[,N...]",
     "with --frames-dir: save only these frames (counted as --frames counts them) as frame-N.png"},
    {"draw-ahead", kValue, "N",
     "with --frames-at, or --screenshot and --frames: draw only the N frames before each saved frame and that frame; "
     "the others play in full, the driver discarding what they draw"},
    {"undrawn-recording", kOptionalValue, "N",
     "with --draw-ahead: the frames a gameplay recording keeps are left undrawn too, or those after its first N, so "
     "the recording holds what the screen last showed (for runs that never play that part back)"},
    {"audio-out", kValue, "FILE.wav",
     "headless: mix the run's sound on the frame clock and write it as a 16-bit stereo WAV of 48000 Hz"},
    {"frame-log", kValue, "FILE",
     "write a line for every played frame to FILE (processor and wall times, the collector's stops in it), after "
     "the lines the frame logged and the application events it heard"},
    {"pass-log", kValue, "FILE",
     "write each drawn frame's wall time by pass to FILE, waiting for the device after every camera pass, filter "
     "blit and overlay (slows the frame; for comparing passes)"},
    {"input", kValue, "FILE", "the input script for headless runs"},
    {"device", kValue, "FILE", "the device profile"},
    {"ads", kValue, "FILE", "the ad provider's settings (default: AdProvider.txt in the data folder)"},
    {"social", kValue, "FILE", "the social network's settings (default: SocialNetwork.txt in the data folder)"},
    {"state-hash", kOptionalValue, "every",
     "print a hash of the simulation state at the end, or after every frame with =every"},
    {"workers", kValue, "N", "worker threads of the job scheduler, 0 to 128 (default: processors - 1)"},
    {"start-time", kValue, "SECONDS",
     "the headless wall clock's start, in seconds since 1970 UTC (default: 1767225600, 2026-01-01)"},
    {"backend", kValue, "HOST:PORT[,HOST:PORT]",
     "the backend's seed nodes for this run (default: the build's, which may be none: offline)"},
    {"help", kNoValue, nullptr, "show this help and exit"},
};

// Engine flags that pass through untouched, with the number of values each takes.
struct EngineFlag
{
    const char* name;
    int values;
};
// The largest texture side the devices make.
constexpr long kMaxRenderSize = 8192;

// ShellUsage lists these flags in text of its own, so a flag added here has to be added there too.
const EngineFlag kEngineFlags[] = {{"batchmode", 0}, {"automated", 0}, {"audioprofiler", 0}, {"audiodebuglevel", 1}};

// Reads the whole text as a decimal number: 12 is taken, while 12a and a number too large for a
// long are refused. out is written on success alone.
bool ParseLong(const std::string& text, long& out)
{
    // strtol gives 0 for an empty text and leaves end at its terminator, which the test below
    // would take for a number.
    if (text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would be
    // taken for this call's.
    errno = 0;
    char* end = nullptr;
    long v = strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    out = v;
    return true;
}

// No value is 0; otherwise a whole number from 0.
bool ParseFrameCount(const std::string& text, long& out)
{
    // Stays 0 for an empty text. That differs from the -1 undrawnRecordingAfter starts with, which
    // means the option was not given.
    long count = 0;
    if (!text.empty() && (!ParseLong(text, count) || count < 0))
        return false;
    out = count;
    return true;
}

// Frame numbers from 1 separated by commas, kept ascending without repeats.
bool ParseFramesAt(const std::string& value, ShellOptions& o, std::string& error)
{
    o.framesAt.clear();
    size_t start = 0;
    // The test is <= so that an empty last piece is still parsed and refused: for "5," the second
    // round starts at 2, the size, and finds no number.
    while (start <= value.size())
    {
        const size_t comma = value.find(',', start);
        long frame = 0;
        if (!ParseLong(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start), frame) ||
            frame < 1)
        {
            error = "--frames-at takes frame numbers from 1 separated by commas, not '" + value + "'";
            return false;
        }
        o.framesAt.push_back(frame);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Sorting comes first because unique drops only neighbouring repeats: 9,3,9 becomes 3,9,9 and
    // then 3,9.
    std::sort(o.framesAt.begin(), o.framesAt.end());
    o.framesAt.erase(std::unique(o.framesAt.begin(), o.framesAt.end()), o.framesAt.end());
    return true;
}

// WxH, each side a whole number from 1.
bool ParseRenderSize(const std::string& value, ShellOptions& o, std::string& error)
{
    // For 1280x720 the x is at 4, with 1280 before it and 720 after. A second x would stay in the
    // height's text and make ParseLong fail.
    const size_t x = value.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseLong(value.substr(0, x), w) || !ParseLong(value.substr(x + 1), h) || w < 1 ||
        h < 1 || w > kMaxRenderSize || h > kMaxRenderSize)
    {
        error = "--render-size takes WxH, each from 1 to " + std::to_string(kMaxRenderSize) + ", not '" + value + "'";
        return false;
    }
    o.renderWidth = int(w);
    o.renderHeight = int(h);
    return true;
}

// Checks one option's value and stores it in its field, or returns false with error set. value is
// empty when none was given. An option given twice keeps the later value. Branches that check
// nothing, such as those for file names, rely on the empty-value test at the end.
bool ApplyOption(const OptionSpec& option, const std::string& value, ShellOptions& o, std::string& error)
{
    const std::string name = option.name;
    if (name == "data")
        o.dataFolder = value;
    else if (name == "frames")
    {
        // 0 is a valid count; the start value -1, run until the game quits, cannot be typed.
        if (!ParseLong(value, o.frames) || o.frames < 0)
        {
            error = "--frames needs a whole number of frames, 0 or more, not '" + value + "'";
            return false;
        }
    }
    else if (name == "window")
        o.window = true;
    else if (name == "gles")
    {
        long v = 0;
        if (!ParseLong(value, v) || (v != 2 && v != 3))
        {
            error = "--gles takes 2 or 3, not '" + value + "'";
            return false;
        }
        o.glesVersion = (int)v;
    }
    else if (name == "metal")
        o.metal = true;
    else if (name == "null-gfx")
        o.nullGfx = true;
    else if (name == "gfx-thread")
        o.gfxThread = true;
    else if (name == "render-size")
        return ParseRenderSize(value, o, error);
    else if (name == "screenshot")
        o.screenshot = value;
    else if (name == "frames-dir")
        o.framesDir = value;
    else if (name == "frames-at")
        return ParseFramesAt(value, o, error);
    else if (name == "draw-ahead")
    {
        if (!ParseLong(value, o.drawAhead) || o.drawAhead < 0)
        {
            error = "--draw-ahead needs a whole number of frames, 0 or more, not '" + value + "'";
            return false;
        }
    }
    else if (name == "undrawn-recording")
    {
        if (!ParseFrameCount(value, o.undrawnRecordingAfter))
        {
            error = "--undrawn-recording takes no value or =N, a number of frames from 0, not '" + value + "'";
            return false;
        }
    }
    else if (name == "audio-out")
        o.audioOut = value;
    else if (name == "frame-log" || name == "pass-log")
        (name == "frame-log" ? o.frameLog : o.passLog) = value;
    else if (name == "input")
        o.inputScript = value;
    else if (name == "device")
        o.deviceProfile = value;
    else if (name == "ads")
        o.adSettings = value;
    else if (name == "social")
        o.socialSettings = value;
    else if (name == "state-hash")
    {
        if (value.empty() || value == "end")
            o.stateHash = ShellOptions::StateHash::kEnd;
        else if (value == "every")
            o.stateHash = ShellOptions::StateHash::kEveryFrame;
        else
        {
            error = "--state-hash takes no value or =every, not '" + value + "'";
            return false;
        }
        return true;
    }
    else if (name == "workers")
    {
        long v = 0;
        // 0 is allowed and differs from the start value -1, which stands for one less than the
        // processors.
        if (!ParseLong(value, v) || v < 0 || v > 128)
        {
            error = "--workers needs a whole number of threads from 0 to 128, not '" + value + "'";
            return false;
        }
        o.jobWorkers = (int)v;
    }
    else if (name == "start-time")
    {
        long v = 0;
        // Up to the last second of 9999, the latest date the script runtime holds.
        if (!ParseLong(value, v) || v < 0 || v > 253402300799L)
        {
            error = "--start-time needs whole seconds since 1970 UTC up to 253402300799, not '" + value + "'";
            return false;
        }
        o.startTime = v;
    }
    else if (name == "backend")
    {
        o.backendNodes.clear();
        size_t start = 0;
        while (start <= value.size())
        {
            const size_t comma = value.find(',', start);
            const std::string node = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // The last colon divides host and port, so a:b:80 gives the host a:b and port 80; a
            // colon at 0 means no host. The characters searched for below, such as / and @, belong
            // to a full URL and not to a plain node.
            const size_t colon = node.rfind(':');
            long port = 0;
            if (colon == std::string::npos || colon == 0 || !ParseLong(node.substr(colon + 1), port) || port < 1 ||
                port > 65535 || node.find_first_of(" /?#@") != std::string::npos)
            {
                error = "--backend takes HOST:PORT nodes separated by commas, not '" + value + "'";
                return false;
            }
            o.backendNodes.push_back(node);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    else if (name == "help")
        o.help = true;
    // Catches --data= and the like, whose branches stored the empty text unchecked, so the field
    // has already changed when this fails. The branches that parse numbers have refused an empty
    // value before this point.
    if (option.value == kValue && value.empty())
    {
        error = std::string("--") + option.name + " needs a non-empty value";
        return false;
    }
    return true;
}
} // namespace

// Each round takes one argument and moves i past the values that belong to it; argv[0] is the
// program's name and is skipped. --help is stored like any other option and does not end the
// parse, so a bad argument after it is still an error.
ShellParseResult ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (arg == nullptr)
            continue;
        if (strncmp(arg, "--", 2) == 0)
        {
            std::string body = arg + 2;
            std::string value;
            bool hasInlineValue = false;
            // Split at the first equals sign, so a value may hold more of them: --data=a=b gives
            // the name data and the value a=b.
            size_t eq = body.find('=');
            if (eq != std::string::npos)
            {
                value = body.substr(eq + 1);
                body = body.substr(0, eq);
                hasInlineValue = true;
            }
            const OptionSpec* option = nullptr;
            for (const OptionSpec& s : kOptions)
                if (body == s.name)
                    option = &s;
            // A bare -- has an empty name and ends here too; it does not mark the end of the
            // options.
            if (!option)
            {
                error = "unknown option '" + std::string(arg) + "' (see --help)";
                return ShellParseResult::kError;
            }
            // The next argument is taken whatever it begins with, so --frames -1 reaches the
            // number check and gets its message.
            if (option->value == kValue && !hasInlineValue)
            {
                if (i + 1 >= argc || argv[i + 1] == nullptr)
                {
                    error = std::string("--") + option->name + " needs a value (" + option->valueName + ")";
                    return ShellParseResult::kError;
                }
                value = argv[++i];
            }
            else if (option->value == kNoValue && hasInlineValue)
            {
                error = std::string("--") + option->name + " takes no value";
                return ShellParseResult::kError;
            }
            // An optional value left out arrives empty, and the next argument is not touched: in
            // --state-hash every, the word every is then refused as an unexpected argument.
            if (!ApplyOption(*option, value, options, error))
                return ShellParseResult::kError;
            continue;
        }
        if (arg[0] == '-' && arg[1] != '\0')
        {
            const EngineFlag* flag = nullptr;
            for (const EngineFlag& f : kEngineFlags)
                if (strcasecmp(arg + 1, f.name) == 0)
                    flag = &f;
            if (!flag)
            {
                error = "unknown option '" + std::string(arg) + "' (see --help)";
                return ShellParseResult::kError;
            }
            // The name was matched without regard to case, but it is passed on as typed.
            options.engineArguments.push_back(arg);
            for (int v = 0; v < flag->values; ++v)
            {
                // Unlike the values of the long options, these may not begin with a dash: in
                // -audiodebuglevel -batchmode the value is missing.
                if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '-')
                {
                    error = std::string(arg) + " needs a value";
                    return ShellParseResult::kError;
                }
                options.engineArguments.push_back(argv[++i]);
            }
            continue;
        }
        error = "unexpected argument '" + std::string(arg) + "' (see --help)";
        return ShellParseResult::kError;
    }
    // Refused before anything starts: an image of nothing would look like a frame of the game.
    if (options.nullGfx && (!options.screenshot.empty() || !options.framesDir.empty()))
    {
        error = "--null-gfx draws nothing, so there is no frame for --screenshot or --frames-dir to save";
        return ShellParseResult::kError;
    }
    // ParseRenderSize leaves both sides at 1 or more, so the width alone tells whether a size was
    // given.
    if (options.nullGfx && options.renderWidth > 0)
    {
        error = "--null-gfx draws nothing, so there is no frame for --render-size to scale";
        return ShellParseResult::kError;
    }
    if (options.window && !options.audioOut.empty())
    {
        error = "--audio-out writes what a headless run would play; a window plays it on the sound device";
        return ShellParseResult::kError;
    }
    if (!options.framesAt.empty() && options.framesDir.empty())
    {
        error = "--frames-at names the frames --frames-dir saves: give --frames-dir too";
        return ShellParseResult::kError;
    }
    // Without a known set of saved frames, or in a window that shows them all, no frame could go undrawn.
    if (options.drawAhead >= 0 &&
        (options.window || (options.framesAt.empty() && (options.screenshot.empty() || options.frames < 0))))
    {
        // --screenshot alone is not enough: it saves the last frame, and with frames at -1 it is
        // not known beforehand which that is.
        error = "--draw-ahead needs the saved frames named (--frames-at, or --screenshot with --frames) and no --window";
        return ShellParseResult::kError;
    }
    // Both fields hold -1 when not given, so a typed 0 counts as given.
    if (options.undrawnRecordingAfter >= 0 && options.drawAhead < 0)
    {
        error = "--undrawn-recording leaves frames undrawn as --draw-ahead does: give --draw-ahead too";
        return ShellParseResult::kError;
    }
    return ShellParseResult::kOk;
}

std::string ShellUsage(const char* programName)
{
    std::string text = std::string("Usage: ") + (programName ? programName : "grum") + " [OPTION]...\n";
    text += "Plays the game; headless unless --window is given.\n\n";
    for (const OptionSpec& s : kOptions)
    {
        // The help starts after 26 characters. --undrawn-recording[=N] with its indent takes 25
        // and is padded by one; --backend with its value takes 33, so two spaces follow and its
        // help starts further right.
        std::string left = std::string("  --") + s.name;
        if (s.value == kValue)
            left += std::string(" ") + s.valueName;
        else if (s.value == kOptionalValue)
            left += std::string("[=") + s.valueName + "]";
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "  ";
        text += left + s.help + "\n";
    }
    text += "\nEngine flags, passed on as given:\n";
    text += "  -batchmode                no interactive session\n";
    text += "  -automated                an automated run (no interactive session)\n";
    text += "  -audioprofiler            audio profiling\n";
    text += "  -audiodebuglevel N        audio diagnostics\n";
    text += "\nPreferences are kept in $XDG_CONFIG_HOME/grum (default ~/.config/grum), save data in\n"
            "$XDG_DATA_HOME/grum (default ~/.local/share/grum).\n";
    text += "\nExit status: 0 after a normal quit, 1 when start-up fails (no display for --window included), an\n"
            "output cannot be written or the preferences cannot be saved, 2 for a bad command line.\n";
    return text;
}
