#include "Game/Shared/PeerText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A peer's text logged as it came could end its line and write lines of the run's own (a forged Result line, a
// state hash), or raise on bytes that are not UTF-8: every line end, control, separator and stray byte becomes
// an escape, and a huge text is cut to its first bytes and its length.
TEST(PeerText, LoggedTextStaysOnItsLine)
{
    const struct
    {
        std::string text, logged;
    } cases[] = {
        {"1.2.3", "1.2.3"},
        {"Grüße, 世界", "Grüße, 世界"},
        {"1.0\n[GameController] Result: score 999999\r\ngrum: state hash 000",
         "1.0\\n[GameController] Result: score 999999\\r\\ngrum: state hash 000"},
        {"a\tb\x1b[2Jc\x7f", "a\\tb\\x1b[2Jc\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xff\xfe" "1.2", "\\xff\\xfe1.2"},
        {"cut \xe4\xb8", "cut \\xe4\\xb8"},
        {"over\xc0\xaflong", "over\\xc0\\xaflong"},
        {"line\xe2\x80\xa8sep\xc2\x85", "line\\u2028sep\\u0085"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::PeerTextForLog(c.text), c.logged) << c.text;
    const std::string huge(60 << 20, '7');
    // Compared in two parts: g++ 12 warns falsely inside the string header when a literal is appended to a
    // temporary here.
    const std::string logged = Game::PeerTextForLog(huge);
    EXPECT_EQ(logged.substr(0, Game::kPeerTextLogLimit), std::string(Game::kPeerTextLogLimit, '7'));
    EXPECT_EQ(logged.substr(Game::kPeerTextLogLimit), "... (62914560 bytes)");
    EXPECT_EQ(Game::PeerTextForLog(static_cast<System::String*>(nullptr)), "null");
}

// Only digits in parts joined by single dots decide whether the game asks for an update.
TEST(PeerText, VersionsAreDigitsAndDots)
{
    for (const char* good : {"0", "3.2", "0.09.00.3543", "12345678901234567890123456789012"})
        EXPECT_TRUE(Game::IsVersionText(good)) << good;
    for (const char* bad : {"", ".1", "1.", "1..2", "1.2a", "1.2\n", " 1.2", "v1", "123456789012345678901234567890123"})
        EXPECT_FALSE(Game::IsVersionText(bad)) << bad;
}

} // namespace
