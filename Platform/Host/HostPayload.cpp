/*
 * Holds a property-list value as a kind tag plus one field for each sort of content. The factories
 * start from an empty value and fill only the field their kind uses, leaving the rest at their
 * defaults; reading and comparison rely on that. Dictionaries keep keys and values in two parallel
 * vectors, searched from the front.
 */
#include "Platform/Host/HostPayload.h"

#include "Platform/Host/HostNotificationCenter.h"

#include <cmath>
#include <cstdint>

HostPayload HostPayload::Bool(bool value)
{
    HostPayload payload;
    payload.m_Kind = kBool;
    payload.m_Integer = value ? 1 : 0;
    return payload;
}

HostPayload HostPayload::Integer(int64_t value)
{
    HostPayload payload;
    payload.m_Kind = kInteger;
    payload.m_Integer = value;
    return payload;
}

HostPayload HostPayload::Real(double value)
{
    HostPayload payload;
    payload.m_Kind = kReal;
    payload.m_Real = value;
    return payload;
}

HostPayload HostPayload::Text(std::string value)
{
    HostPayload payload;
    payload.m_Kind = kText;
    payload.m_Text = std::move(value);
    return payload;
}

HostPayload HostPayload::Array(std::vector<HostPayload> items)
{
    HostPayload payload;
    payload.m_Kind = kArray;
    payload.m_Items = std::move(items);
    return payload;
}

HostPayload HostPayload::Dictionary()
{
    HostPayload payload;
    payload.m_Kind = kDictionary;
    return payload;
}

HostPayload HostPayload::FromUserInfo(const HostUserInfo& info)
{
    HostPayload payload = Dictionary();
    for (const auto& [key, value] : info.Entries())
        payload.Set(key, Text(value));
    return payload;
}

int64_t HostPayload::AsInteger() const
{
    if (m_Kind == kReal)
    {
        // Out of range and NaN saturate rather than being undefined.
        if (std::isnan(m_Real))
            return 0;
        // This is 2 to the power 63, the first double above the int64_t range. INT64_MAX itself
        // has no exact double, so the test has to include equality.
        if (m_Real >= 9.2233720368547758e18)
            return INT64_MAX;
        if (m_Real <= -9.2233720368547758e18)
            return INT64_MIN;
        // The conversion drops the fraction: 2.9 gives 2 and -2.9 gives -2.
        return int64_t(m_Real);
    }
    return m_Kind == kBool || m_Kind == kInteger ? m_Integer : 0;
}

double HostPayload::AsReal() const
{
    if (m_Kind == kReal)
        return m_Real;
    // Integers beyond 2 to the power 53 may be rounded: 9007199254740993 reads as
    // 9007199254740992.
    return m_Kind == kBool || m_Kind == kInteger ? double(m_Integer) : 0.0;
}

const HostPayload* HostPayload::Find(const std::string& key) const
{
    if (m_Kind != kDictionary)
        return nullptr;
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i] == key)
            return &m_Items[i];
    return nullptr;
}

void HostPayload::Set(const std::string& key, HostPayload value)
{
    // Discards the former content, such as the items of an array. The new value is a parameter of
    // its own, so it survives even when copied from this object.
    if (m_Kind != kDictionary)
        *this = Dictionary();
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i] == key)
        {
            m_Items[i] = std::move(value);
            return;
        }
    // Key and value are appended together, because Find uses one index for both vectors.
    m_Keys.push_back(key);
    m_Items.push_back(std::move(value));
}

bool HostPayload::operator==(const HostPayload& other) const
{
    // The kind counts, so Bool(true) differs from Integer(1). Dictionaries must also have the same
    // key order, and a NaN real is unequal even to itself.
    return m_Kind == other.m_Kind && m_Integer == other.m_Integer && m_Text == other.m_Text &&
           m_Real == other.m_Real && m_Keys == other.m_Keys && m_Items == other.m_Items;
}
