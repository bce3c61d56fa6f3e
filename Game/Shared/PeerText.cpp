/*
 * Turns text received from outside into something a single log line can hold, and checks the shape
 * of version strings. PeerTextForLog walks the first kPeerTextLogLimit bytes and asks
 * PeerTextSequence for one UTF-8 sequence at a time: valid ones are copied or escaped by code
 * point, other bytes are escaped singly. The script-string overload converts to UTF-8 and goes the
 * same way. IsVersionText stands apart and shares no state with them.
 */
#include "Game/Shared/PeerText.h"

#include "Platform/ScriptRuntime/Corlib/String.h"

#include <cstdint>
#include <cstdio>

namespace Game
{

namespace
{

// The length of the UTF-8 sequence at text[i] and its code point; 0 when the bytes there are not UTF-8.
size_t PeerTextSequence(std::string_view text, size_t i, uint32_t& codePoint)
{
    const auto byte = [&](size_t k) { return uint8_t(text[k]); };
    const uint8_t lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence that runs past the end counts as malformed, which includes a character split by
    // the log limit.
    if (length == 0 || i + length > text.size())
        return 0;
    // The shift strips the length marker from the lead byte: for three bytes 0x7F >> 3 is 0x0F, so
    // 0xE2 gives 2.
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not UTF-8.
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

std::string PeerTextForLog(std::string_view utf8)
{
    // The limit counts input bytes; escapes can make the result longer.
    const std::string_view shown = utf8.substr(0, kPeerTextLogLimit);
    std::string out;
    out.reserve(shown.size() + 16);
    char escape[16];
    for (size_t i = 0; i < shown.size();)
    {
        uint32_t codePoint = 0;
        const size_t length = PeerTextSequence(shown, i, codePoint);
        if (length == 0)
        {
            std::snprintf(escape, sizeof(escape), "\\x%02x", unsigned(uint8_t(shown[i])));
            out += escape;
            // Advancing by a single byte lets a valid sequence right after a bad byte still be
            // read whole.
            ++i;
            continue;
        }
        // Backslashes are doubled below so that a literal backslash and n in the text cannot pass
        // for an escaped line break.
        if (codePoint == '\n')
            out += "\\n";
        else if (codePoint == '\r')
            out += "\\r";
        else if (codePoint == '\t')
            out += "\\t";
        else if (codePoint == '\\')
            out += "\\\\";
        else if (codePoint < 0x20 || codePoint == 0x7F)
        {
            std::snprintf(escape, sizeof(escape), "\\x%02x", unsigned(codePoint));
            out += escape;
        }
        else if ((codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029)
        {
            std::snprintf(escape, sizeof(escape), "\\u%04x", unsigned(codePoint));
            out += escape;
        }
        else
            out.append(shown.substr(i, length));
        i += length;
    }
    if (utf8.size() > shown.size())
        out += "... (" + std::to_string(utf8.size()) + " bytes)";
    return out;
}

std::string PeerTextForLog(System::String* text)
{
    return text ? PeerTextForLog(text->ToUtf8()) : std::string("null");
}

bool IsVersionText(std::string_view text)
{
    if (text.empty() || text.size() > 32 || text.front() == '.' || text.back() == '.')
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // The front() test rules out a dot at index 0, so text[i - 1] exists here; "1..2" fails at
        // its second dot.
        if (c == '.' ? text[i - 1] == '.' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

} // namespace Game
