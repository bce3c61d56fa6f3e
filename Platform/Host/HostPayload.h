#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HostUserInfo;

// A property-list value as the platform hands over a remote notification's payload: nothing, a boolean, an
// integer, a real, a text, an array or a dictionary (keys unique, in their order). Copies are deep.
class HostPayload
{
public:
    enum Kind
    {
        kNone,
        kBool,
        kInteger,
        kReal,
        kText,
        kArray,
        kDictionary,
    };

    HostPayload() = default;
    static HostPayload Bool(bool value);
    static HostPayload Integer(int64_t value);
    static HostPayload Real(double value);
    static HostPayload Text(std::string value);
    static HostPayload Array(std::vector<HostPayload> items);
    static HostPayload Dictionary();
    // User information as a dictionary of texts.
    static HostPayload FromUserInfo(const HostUserInfo& info);

    Kind GetKind() const { return m_Kind; }
    bool IsNumber() const { return m_Kind == kBool || m_Kind == kInteger || m_Kind == kReal; }
    // Numbers (booleans as 0 and 1) read as either; other kinds read as 0.
    int64_t AsInteger() const;
    double AsReal() const;
    // Empty unless a text.
    const std::string& AsText() const { return m_Text; }

    // The items of an array, the values of a dictionary.
    size_t Count() const { return m_Items.size(); }
    const HostPayload& ItemAt(size_t index) const { return m_Items[index]; }
    // Dictionary keys, one per item.
    const std::string& KeyAt(size_t index) const { return m_Keys[index]; }
    // Null unless a dictionary holding the key.
    const HostPayload* Find(const std::string& key) const;
    // Replaces the value of a key or appends it; a value that is not a dictionary becomes an empty one first.
    void Set(const std::string& key, HostPayload value);

    bool operator==(const HostPayload& other) const;

private:
    Kind m_Kind = kNone;
    int64_t m_Integer = 0;
    double m_Real = 0.0;
    std::string m_Text;
    std::vector<std::string> m_Keys;
    std::vector<HostPayload> m_Items;
};
