/*
 * Reads a text script of timed input and plays it back on a run loop. The parser takes one line at
 * a time, checks it against the fingers and keys still held, and turns it into events; a refused
 * line leaves an error and parsing goes on. The events are then sorted by time, because a tap,
 * swipe or key press produces some that may lie beyond the lines after it. HostInputScriptSource
 * walks that list from the moment it joins a loop, and an unmet wait holds back everything behind
 * it.
 */
#include "Platform/Host/HostInputScript.h"

#include "Platform/Host/HostKeys.h"
#include "Platform/System/PlatformFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{
// The error messages further down spell these limits out as text (127, 128 fingers, 60 s, 1000000
// s), so a changed limit needs its messages changed too.
constexpr int kMaxTouchId = 127;
constexpr double kDefaultHold = 0.1;
constexpr double kMaxDuration = 60;
constexpr double kMaxTime = 1e6;
constexpr double kSwipeStep = 1.0 / 60.0;

struct Token
{
    std::string text;
    bool quoted = false;
};

// Splits a line at blanks and counts a carriage return as one, so CR LF line ends do no harm. On
// failure `reason` is set and `tokens` may already hold the words before the bad one.
bool Tokenize(const std::string& line, std::vector<Token>& tokens, std::string& reason)
{
    size_t i = 0;
    while (i < line.size())
    {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        // A comment starts only between words: in a#b the sign stays part of the word.
        if (c == '#')
            break;
        Token token;
        if (c == '"')
        {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                char q = line[i++];
                if (q == '"')
                {
                    closed = true;
                    break;
                }
                if (q != '\\')
                {
                    token.text += q;
                    continue;
                }
                // A backslash as the last character of the line gives NUL here and is reported as
                // an unknown escape, not as a missing quote.
                char e = i < line.size() ? line[i++] : '\0';
                switch (e)
                {
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                case 'n': token.text += '\n'; break;
                case 't': token.text += '\t'; break;
                default: reason = "unknown escape in quoted text (only \\\" \\\\ \\n \\t)"; return false;
                }
            }
            if (!closed)
            {
                reason = "quoted text has no closing quote";
                return false;
            }
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            {
                reason = "text right after a closing quote";
                return false;
            }
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            {
                if (line[i] == '"')
                {
                    reason = "quote inside a word";
                    return false;
                }
                token.text += line[i++];
            }
        }
        // An empty pair of quotes still adds a token, so it counts as an argument; text, url and
        // wait test for emptiness themselves.
        tokens.push_back(token);
    }
    return true;
}

struct Generated
{
    HostInputEvent event;
    size_t order;
};

// Takes the lines in file order through Line or Reject, then one call of Finish, which moves the
// events and errors out.
class Parser
{
public:
    explicit Parser(const std::string& source) : m_Source(source) {}

    void Line(const std::string& text, int number)
    {
        m_Line = number;
        std::vector<Token> tokens;
        std::string reason;
        if (!Tokenize(text, tokens, reason))
            return Error(reason);
        if (tokens.empty())
            return;
        if (tokens.size() < 2)
            return Error("expected 'TIME COMMAND ...'");
        double time = 0;
        if (!Number(tokens[0], "time", time))
            return;
        if (time < 0 || time > kMaxTime)
            return Error("time " + tokens[0].text + " is out of range (0 to 1000000 s)");
        // Equal times are allowed. Since time does not run backwards from line to line, a hold
        // that has run out can't become active again, and Busy needs to look at the current time
        // alone.
        if (time < m_LastTime)
            return Error("time " + tokens[0].text + " is earlier than the line before (" + Format(m_LastTime) + ")");
        // Set before the command is examined, so a line refused further down still moves the time
        // forward.
        m_LastTime = time;
        m_Time = time;
        if (tokens[1].quoted)
            return Error("the command must not be quoted");
        const std::string& command = tokens[1].text;
        // The handlers index m_Args from the first word after the command.
        m_Args.assign(tokens.begin() + 2, tokens.end());
        if (command == "touch")
            Touch();
        else if (command == "tap")
            Tap();
        else if (command == "swipe")
            Swipe();
        else if (command == "key")
            Key();
        else if (command == "text")
            Text();
        else if (command == "accel")
            Values(HostInputEventType::kAcceleration, 3, "accel X Y Z");
        else if (command == "gyro")
            Values(HostInputEventType::kRotationRate, 3, "gyro X Y Z");
        else if (command == "location")
            Values(HostInputEventType::kLocation, 5, "location LAT LON ALT HACC VACC");
        else if (command == "heading")
            Values(HostInputEventType::kHeading, 2, "heading MAGNETIC TRUE");
        else if (command == "rotate")
            Rotate();
        else if (command == "focus")
            Focus();
        else if (command == "background")
            Bare(HostInputEventType::kEnterBackground, "background");
        else if (command == "foreground")
            Bare(HostInputEventType::kEnterForeground, "foreground");
        else if (command == "memorywarning")
            Bare(HostInputEventType::kMemoryWarning, "memorywarning");
        else if (command == "quit")
            Bare(HostInputEventType::kQuit, "quit");
        else if (command == "url")
            Url();
        else if (command == "wait")
            Wait();
        else
            Error("unknown command '" + command + "'");
    }

    void Reject(int number, const std::string& reason)
    {
        m_Line = number;
        Error(reason);
    }

    HostInputScript Finish()
    {
        // The sort must be stable. A tap at 2 s lasting 0.5 s and a second tap at 2.5 s can share
        // a finger id; the lift was generated first and has to stay ahead of the new touch at 2.5
        // s, or the touch tracker would refuse the second began.
        std::stable_sort(m_Generated.begin(), m_Generated.end(), [](const Generated& a, const Generated& b) {
            return a.event.time < b.event.time;
        });
        HostInputScript script;
        for (Generated& g : m_Generated)
            script.events.push_back(std::move(g.event));
        script.errors = std::move(m_Errors);
        return script;
    }

private:
    // What keeps a finger or key down, from when it was claimed until `until`. The line and the
    // wording serve the error messages; `what` points at string literals and is not owned.
    struct Hold
    {
        double until;   // +infinity while held by explicit down/up lines
        int line;
        const char* what;
    };

    static std::string Format(double v)
    {
        char buf[32];
        // Six significant digits, for messages only: 1234.5678 is shown as 1234.57.
        snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    void Error(const std::string& reason)
    {
        m_Errors.push_back(m_Source + ":" + std::to_string(m_Line) + ": " + reason);
    }

    // Accepts a token only when the whole of it is a finite number: 1.5x stops short of the end,
    // and inf or nan fails the finite test. A quoted number is refused as well. On failure the
    // error is already recorded and `out` may have been overwritten, so callers just return.
    bool Number(const Token& token, const char* what, double& out)
    {
        if (!token.quoted)
        {
            const char* first = token.text.data();
            const char* last = first + token.text.size();
            // from_chars ignores the locale, so the decimal sign is a point on every system; it
            // takes no leading plus sign.
            auto result = std::from_chars(first, last, out);
            if (result.ec == std::errc() && result.ptr == last && std::isfinite(out))
                return true;
        }
        Error(std::string("expected a number for ") + what + ", got '" + token.text + "'");
        return false;
    }

    // Has to run before a handler indexes m_Args, because nothing later checks the bounds.
    bool Count(size_t low, size_t high, const char* usage)
    {
        if (m_Args.size() >= low && m_Args.size() <= high)
            return true;
        Error(std::string(m_Args.size() < low ? "too few" : "too many") + " arguments; expected '" + usage + "'");
        return false;
    }

    bool Duration(size_t index, double& out)
    {
        // The default stands when the argument is absent. A given value must be above zero, so the
        // release comes after the press.
        out = kDefaultHold;
        if (index >= m_Args.size())
            return true;
        if (!Number(m_Args[index], "the duration", out))
            return false;
        if (out > 0 && out <= kMaxDuration)
            return true;
        Error("duration " + m_Args[index].text + " is out of range (above 0, at most 60 s)");
        return false;
    }

    void Emit(HostInputEvent event)
    {
        // Events are appended in the order the lines produce them, which is the order the sort
        // keeps for equal times.
        m_Generated.push_back(Generated{std::move(event), m_Generated.size()});
    }

    void EmitTouch(double time, int id, HostTouchPhase phase, float x, float y)
    {
        HostInputEvent e;
        e.type = HostInputEventType::kTouch;
        e.time = time;
        e.touchId = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        Emit(e);
    }

    // A hold is over once its end time has come; explicit holds end only with their up line.
    const Hold* Busy(const std::map<int, Hold>& holds, int key) const
    {
        auto it = holds.find(key);
        // A hold until 2.5 is already over for a line at 2.5. Entries that ran out stay in the map
        // until a new hold replaces them. The pointer refers into the map, so it must not be used
        // after its entry is erased or replaced.
        return it != holds.end() && it->second.until > m_Time ? &it->second : nullptr;
    }

    std::string HeldBy(const Hold& hold) const
    {
        std::string text = std::string("held by the ") + hold.what + " on line " + std::to_string(hold.line);
        if (std::isfinite(hold.until))
            text += " until " + Format(hold.until) + " s";
        return text;
    }

    // The caller has checked the argument count and provides room for `count` floats.
    bool Points(size_t first, size_t count, float* out)
    {
        for (size_t i = 0; i < count; ++i)
        {
            double v = 0;
            if (!Number(m_Args[first + i], "a position", v))
                return false;
            out[i] = (float)v;
        }
        return true;
    }

    void Touch()
    {
        if (!Count(4, 4, "touch down|move|up|cancel ID X Y"))
            return;
        const std::string& action = m_Args[0].text;
        HostTouchPhase phase;
        if (action == "down")
            phase = kHostTouchBegan;
        else if (action == "move")
            phase = kHostTouchMoved;
        else if (action == "up")
            phase = kHostTouchEnded;
        else if (action == "cancel")
            phase = kHostTouchCancelled;
        else
            return Error("touch action must be down, move, up or cancel, not '" + action + "'");
        double idValue = 0;
        if (!Number(m_Args[1], "the finger id", idValue))
            return;
        // Checked before the cast, as converting a double that doesn't fit an int is undefined.
        // 3.0 passes as 3, while 1.5 is refused.
        if (idValue != std::floor(idValue) || idValue < 0 || idValue > kMaxTouchId)
            return Error("finger id " + m_Args[1].text + " is not a whole number from 0 to 127");
        int id = (int)idValue;
        float p[2];
        if (!Points(2, 2, p))
            return;
        const Hold* hold = Busy(m_Fingers, id);
        if (phase == kHostTouchBegan)
        {
            if (hold)
                return Error("finger " + std::to_string(id) + " is already down (" + HeldBy(*hold) + ")");
            // Infinity keeps the finger busy for the lines that follow until an up or cancel
            // erases the entry; a tap in between gets another id.
            m_Fingers[id] = Hold{INFINITY, m_Line, "touch down"};
        }
        else
        {
            if (!hold)
                return Error("finger " + std::to_string(id) + " is not down");
            // A finite end marks a finger owned by a tap or swipe. Its lift has already been
            // generated, so an explicit move or up would clash with it.
            if (std::isfinite(hold->until))
                return Error("finger " + std::to_string(id) + " is " + HeldBy(*hold));
            if (phase != kHostTouchMoved)
                m_Fingers.erase(id);
        }
        EmitTouch(m_Time, id, phase, p[0], p[1]);
    }

    // Gives the lowest id free at the current line's time, or -1 when all are held. With nothing
    // else down, two taps on the same time get fingers 0 and 1.
    int FreeFinger()
    {
        for (int id = 0; id <= kMaxTouchId; ++id)
            if (!Busy(m_Fingers, id))
                return id;
        return -1;
    }

    void Tap()
    {
        if (!Count(2, 3, "tap X Y [DURATION]"))
            return;
        float p[2];
        double duration = 0;
        if (!Points(0, 2, p) || !Duration(2, duration))
            return;
        int id = FreeFinger();
        if (id < 0)
            return Error("all 128 fingers are down");
        // The hold ends exactly when the generated lift is due, which keeps later lines from
        // reusing the id while the finger is still down.
        m_Fingers[id] = Hold{m_Time + duration, m_Line, "tap"};
        EmitTouch(m_Time, id, kHostTouchBegan, p[0], p[1]);
        EmitTouch(m_Time + duration, id, kHostTouchEnded, p[0], p[1]);
    }

    void Swipe()
    {
        if (!Count(5, 5, "swipe X1 Y1 X2 Y2 DURATION"))
            return;
        float p[4];
        double duration = 0;
        if (!Points(0, 4, p))
            return;
        // The duration is required here, so it is read directly and not through Duration, which
        // would fill in a default.
        if (!Number(m_Args[4], "the duration", duration))
            return;
        if (!(duration > 0 && duration <= kMaxDuration))
            return Error("duration " + m_Args[4].text + " is out of range (above 0, at most 60 s)");
        int id = FreeFinger();
        if (id < 0)
            return Error("all 128 fingers are down");
        m_Fingers[id] = Hold{m_Time + duration, m_Line, "swipe"};
        EmitTouch(m_Time, id, kHostTouchBegan, p[0], p[1]);
        // One move per sixtieth of a second, rounded up: 0.05 s gives 3 steps, 0.11 s gives 7
        // slightly shorter ones. The small allowance keeps a quotient a hair above a whole number
        // from adding a step, and max leaves one move when the allowance uses up a tiny duration.
        int steps = std::max(1, (int)std::ceil(duration / kSwipeStep - 1e-9));
        for (int i = 1; i <= steps; ++i)
        {
            // Runs up to 1, so the last move reaches the end point; three steps from x = 0 to 100
            // land near 33.3, 66.7 and 100.
            float f = float(i) / float(steps);
            EmitTouch(m_Time + duration * i / steps, id, kHostTouchMoved, p[0] + (p[2] - p[0]) * f,
                      p[1] + (p[3] - p[1]) * f);
        }
        EmitTouch(m_Time + duration, id, kHostTouchEnded, p[2], p[3]);
    }

    void Key()
    {
        // The first two arguments are read before the exact count is known, since that depends on
        // the action; this check makes both reads valid.
        if (m_Args.size() < 2)
            return Error("too few arguments; expected 'key down|up|press NAME [DURATION]'");
        const std::string& action = m_Args[0].text;
        if (action != "down" && action != "up" && action != "press")
            return Error("key action must be down, up or press, not '" + action + "'");
        if (!Count(2, action == "press" ? 3 : 2, action == "press" ? "key press NAME [DURATION]" : "key down|up NAME"))
            return;
        const std::string& name = m_Args[1].text;
        // Code 0 stands for an unknown name. Holds are kept by code, so two names with the same
        // code would share one hold.
        int code = HostKeyCodeFromName(name);
        if (!code)
            return Error("unknown key name '" + name + "'");
        const Hold* hold = Busy(m_Keys, code);
        HostInputEvent e;
        e.keyCode = code;
        e.time = m_Time;
        if (action == "up")
        {
            if (!hold)
                return Error("key '" + name + "' is not down");
            // Only a key held by an explicit down can be released by an up line; a press brings
            // its own release.
            if (std::isfinite(hold->until))
                return Error("key '" + name + "' is " + HeldBy(*hold));
            m_Keys.erase(code);
            e.type = HostInputEventType::kKeyUp;
            return Emit(e);
        }
        if (hold)
            return Error("key '" + name + "' is already down (" + HeldBy(*hold) + ")");
        double duration = 0;
        if (action == "press" && !Duration(2, duration))
            return;
        m_Keys[code] = Hold{action == "press" ? m_Time + duration : INFINITY, m_Line,
                            action == "press" ? "key press" : "key down"};
        e.type = HostInputEventType::kKeyDown;
        Emit(e);
        if (action == "press")
        {
            // Emit took a copy, so the same record can be turned into the release.
            e.type = HostInputEventType::kKeyUp;
            e.time = m_Time + duration;
            Emit(e);
        }
    }

    void Text()
    {
        if (!Count(1, 1, "text \"TEXT\""))
            return;
        // Only an empty pair of quotes gets here without text; a single bare word is accepted like
        // quoted text.
        if (m_Args[0].text.empty())
            return Error("text is empty");
        EmitText(HostInputEventType::kText, m_Args[0].text);
    }

    void EmitText(HostInputEventType type, const std::string& text, const std::string& source = std::string())
    {
        HostInputEvent e;
        e.type = type;
        e.time = m_Time;
        e.text = text;
        e.source = source;
        Emit(e);
    }

    // `count` must not exceed the five slots of HostInputEvent::values. The event is emitted after
    // the last number has parsed, so a bad value leaves no half-filled event.
    void Values(HostInputEventType type, size_t count, const char* usage)
    {
        if (!Count(count, count, usage))
            return;
        HostInputEvent e;
        e.type = type;
        e.time = m_Time;
        for (size_t i = 0; i < count; ++i)
        {
            double v = 0;
            if (!Number(m_Args[i], "a value", v))
                return;
            e.values[i] = (float)v;
        }
        Emit(e);
    }

    void Rotate()
    {
        if (!Count(1, 1, "rotate portrait|portraitupsidedown|landscapeleft|landscaperight"))
            return;
        static const std::pair<const char*, int> names[] = {
            {"portrait", kHostOrientationPortrait},
            {"portraitupsidedown", kHostOrientationPortraitUpsideDown},
            {"landscapeleft", kHostOrientationLandscapeLeft},
            {"landscaperight", kHostOrientationLandscapeRight},
        };
        for (const auto& [name, value] : names)
        {
            if (m_Args[0].text == name)
            {
                HostInputEvent e;
                e.type = HostInputEventType::kOrientation;
                e.time = m_Time;
                e.orientation = value;
                return Emit(e);
            }
        }
        Error("unknown orientation '" + m_Args[0].text + "'");
    }

    void Focus()
    {
        if (!Count(1, 1, "focus lost|gained"))
            return;
        HostInputEvent e;
        e.time = m_Time;
        if (m_Args[0].text == "lost")
            e.type = HostInputEventType::kFocusLost;
        else if (m_Args[0].text == "gained")
            e.type = HostInputEventType::kFocusGained;
        else
            return Error("focus must be lost or gained, not '" + m_Args[0].text + "'");
        Emit(e);
    }

    // For commands without arguments; `usage` is then just the command's own name.
    void Bare(HostInputEventType type, const char* usage)
    {
        if (!Count(0, 0, usage))
            return;
        HostInputEvent e;
        e.type = type;
        e.time = m_Time;
        Emit(e);
    }

    void Url()
    {
        if (!Count(1, 2, "url \"URL\" [\"SOURCE APPLICATION\"]"))
            return;
        if (m_Args[0].text.empty())
            return Error("the URL is empty");
        HostInputEvent e;
        e.type = HostInputEventType::kOpenURL;
        e.time = m_Time;
        e.text = m_Args[0].text;
        if (m_Args.size() > 1)
            e.source = m_Args[1].text;
        Emit(e);
    }

    void Wait()
    {
        if (!Count(2, 2, "wait log \"TEXT\""))
            return;
        if (m_Args[0].text != "log")
            return Error("wait needs 'log', not '" + m_Args[0].text + "'");
        if (m_Args[1].text.empty())
            return Error("the awaited text is empty");
        // A wait is sorted among the other events. With a 0.5 s tap at 1 s and a wait at 1.2 s,
        // the lift due at 1.5 s stays behind the wait, so the finger remains down until the wait
        // is met.
        EmitText(HostInputEventType::kWait, m_Args[1].text, m_Args[0].text);
    }

    std::string m_Source;
    int m_Line = 0;
    double m_LastTime = 0;
    double m_Time = 0;
    std::vector<Token> m_Args;
    // Keyed by finger id and by key code; an entry may have run out, so read them through Busy.
    std::map<int, Hold> m_Fingers;
    std::map<int, Hold> m_Keys;
    std::vector<Generated> m_Generated;
    std::vector<std::string> m_Errors;
};
} // namespace

// Splits at line feeds. The last line needs none, and a trailing one adds no extra line.
HostInputScript HostParseInputScript(const std::string& text, const std::string& sourceName)
{
    Parser parser(sourceName);
    int number = 0;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Blank, comment and refused lines count too, so the numbers in messages match the source
        // text.
        ++number;
        if (line.find('\0') != std::string::npos)
        {
            parser.Reject(number, "line holds a NUL byte");
            pos = end + 1;
            continue;
        }
        parser.Line(line, number);
        pos = end + 1;
    }
    return parser.Finish();
}

bool HostReadInputScript(const std::string& path, HostInputScript& script)
{
    // Cleared first, so nothing from an earlier script survives a failed read.
    script = HostInputScript();
    // Scripts are some kilobytes (the longest soak under 100 KB): a file far larger is not one.
    constexpr size_t kLimit = size_t(16) << 20;
    std::string text;
    if (!PlatformReadWholeFile(path.c_str(), text, kLimit))
    {
        script.errors.push_back("cannot read input script '" + path + "': " + PlatformReadFailureText(errno, kLimit));
        return false;
    }
    // Assigned before the verdict, so the caller can read the line errors even when the result is
    // false.
    script = HostParseInputScript(text, path);
    return script.Ok();
}

// The events must already be in time order, as HostParseInputScript delivers them: Perform stops
// at the first one not yet due and nothing here sorts.
HostInputScriptSource::HostInputScriptSource(std::vector<HostInputEvent> events, Handler handler)
    : m_Events(std::move(events)), m_Handler(std::move(handler))
{
}

HostInputScriptSource::~HostInputScriptSource()
{
    // The loop was given a plain pointer to this object, so it has to be taken back before the
    // object goes.
    RemoveFromRunLoop();
}

void HostInputScriptSource::AddToRunLoop(HostRunLoop& loop)
{
    RemoveFromRunLoop();
    m_Loop = &loop;
    // Script time 0 is the moment of joining. The position in the list is left alone, so joining
    // again does not replay events already handed over.
    m_Origin = loop.Now();
    loop.AddSource(this);
}

void HostInputScriptSource::RemoveFromRunLoop()
{
    if (m_Loop)
        m_Loop->RemoveSource(this);
    m_Loop = nullptr;
}

double HostInputScriptSource::NextDeadline() const
{
    // Infinity tells the loop that this source has nothing due.
    if (!m_Loop || IsFinished())
        return INFINITY;
    const double due = m_Origin + m_Events[m_Next].time;
    // A wait that has not been met looks again a little later; the clock must move on meanwhile.
    return m_Waiting ? std::max(due, m_LastLook + kWaitLookSeconds) : due;
}

void HostInputScriptSource::Perform(double now)
{
    // Each event is handed over with the time it was due at, so handlers see the script's own timing.
    while (m_Loop && !IsFinished() && m_Origin + m_Events[m_Next].time <= now)
    {
        // Read in place, because an unmet wait must remain the next event.
        const HostInputEvent& next = m_Events[m_Next];
        if (next.type == HostInputEventType::kWait)
        {
            // With no m_WaitMet set, the wait counts as unmet and the script stays where it is.
            if (!m_WaitMet || !m_WaitMet(next))
            {
                m_Waiting = true;
                m_LastLook = now;
                return;
            }
            // Met late: the rest of the script keeps its spacing from the moment the state came.
            const double due = m_Origin + next.time;
            // With origin 10, a wait at 5 is due at 15. Met at 18, it moves the origin to 13, and
            // an event written for 6 comes at 19, still one second after the wait.
            if (now > due)
                m_Origin += now - due;
            m_Waiting = false;
            ++m_Next;
            ++m_WaitsPassed;
            continue;
        }
        // The copy is taken and m_Next moved on before the handler runs, so a handler that calls
        // back into this source finds the following event. The loop condition checks m_Loop again
        // because the handler may take the source off the loop.
        HostInputEvent event = m_Events[m_Next++];
        event.time += m_Origin;
        m_Handler(event);
    }
}

const HostInputEvent* HostInputScriptSource::GetPendingWait() const
{
    // Null until Perform has looked at a due wait and found it unmet. The pointer refers into
    // m_Events and is not the caller's to keep beyond this object's life.
    return m_Waiting && !IsFinished() ? &m_Events[m_Next] : nullptr;
}
