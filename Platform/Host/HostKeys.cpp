/*
 * Translates between key codes and key names in both directions. A single table, built on first
 * use, holds a map from code to name and a second map derived from it, so both directions agree.
 * The lookups only read that table, and they answer an unknown name with 0 and an unknown code
 * with an empty string.
 */
#include "Platform/Host/HostKeys.h"

#include <map>

namespace
{
struct KeyTable
{
    std::map<int, std::string> names;
    std::map<std::string, int> codes;

    KeyTable()
    {
        const std::pair<int, const char*> named[] = {
            {8, "backspace"}, {9, "tab"}, {12, "clear"}, {13, "return"}, {19, "pause"}, {27, "escape"},
            {32, "space"}, {127, "delete"}, {266, "[.]"}, {267, "[/]"}, {268, "[*]"}, {269, "[-]"},
            {270, "[+]"}, {271, "enter"}, {272, "equals"}, {273, "up"}, {274, "down"}, {275, "right"},
            {276, "left"}, {277, "insert"}, {278, "home"}, {279, "end"}, {280, "page up"}, {281, "page down"},
            {300, "numlock"}, {301, "caps lock"}, {302, "scroll lock"}, {303, "right shift"},
            {304, "left shift"}, {305, "right ctrl"}, {306, "left ctrl"}, {307, "right alt"}, {308, "left alt"},
            {309, "right cmd"}, {310, "left cmd"}, {311, "left super"}, {312, "right super"}, {313, "alt gr"},
            {314, "compose"}, {315, "help"}, {316, "print screen"}, {317, "sys req"}, {318, "break"},
            {319, "menu"}, {320, "power"}, {321, "euro"}, {322, "undo"},
        };
        for (const auto& [code, name] : named)
            names[code] = name;
        // Printable ASCII that has a key of its own; 37 and the capitals have none.
        for (int c = 33; c <= 64; ++c)
            if (c != 37)
                names[c] = std::string(1, char(c));
        // 91 to 96 are punctuation and 97 to 122 the lower-case letters, so "a" gives 97 while "A"
        // is not found.
        for (int c = 91; c <= 122; ++c)
            names[c] = std::string(1, char(c));
        // The brackets keep 261, "[5]", distinct from 53, "5", in the reverse map.
        for (int d = 0; d <= 9; ++d)
            names[256 + d] = "[" + std::to_string(d) + "]";
        for (int f = 1; f <= 15; ++f)
            names[281 + f] = "f" + std::to_string(f);
        for (int w = 0; w <= 95; ++w)
            names[160 + w] = "world " + std::to_string(w);
        // Must run after the last name is filled in. Names have to stay unique: of two codes
        // sharing one, the higher would win here.
        for (const auto& [code, name] : names)
            codes[name] = code;
    }
};

const KeyTable& Table()
{
    static const KeyTable table;
    return table;
}
} // namespace

int HostKeyCodeFromName(const std::string& name)
{
    auto it = Table().codes.find(name);
    return it == Table().codes.end() ? 0 : it->second;
}

std::string HostKeyName(int code)
{
    auto it = Table().names.find(code);
    return it == Table().names.end() ? std::string() : it->second;
}
