#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace System
{
class String;
}

// Text that came from a peer (a backend's answer or error, a bulletin, a download's address or failure) as it
// may be logged: control characters, line and paragraph separators and bytes that are not UTF-8 become escapes
// ("\n", "\x1b", "\u2028"), so the text stays on its line and can never read as a line of the run's own output;
// a long text is cut, saying how long it was.

namespace Game
{

constexpr size_t kPeerTextLogLimit = 200;

std::string PeerTextForLog(std::string_view utf8);
// "null" for null.
std::string PeerTextForLog(System::String* text);

// A version as the backend states one: digits in parts joined by single dots ("0.09.00.3543"), at most 32 characters.
bool IsVersionText(std::string_view text);

} // namespace Game
