#pragma once

#include <string>

// A URL split into its parts, as the URL parser sees them. Parts that the URL lacks are empty and their
// `has...` flag is false; user and password come percent-decoded, every other part as written.
struct NetUrl
{
    std::string scheme; // lower case
    std::string user;
    std::string password;
    std::string host;   // lower case; an IPv6 address keeps its brackets
    std::string port;   // only when the URL names one
    std::string path;   // "/" when the URL has none
    std::string query;
    std::string fragment;
    bool hasUser = false;
    bool hasPassword = false;
    bool hasQuery = false;
    bool hasFragment = false;

    // False (and an error text) for text that is not an absolute URL.
    static bool Parse(const std::string& text, NetUrl& url, std::string* error = nullptr);

    // scheme "://" host [":" port] path ["?" query] ["#" fragment]: the URL without its user information.
    std::string WithoutUserInfo() const;
    // The port in effect: the named one, else the scheme's default (80 for http, 443 for https, 0 otherwise).
    int EffectivePort() const;
    // Same scheme, host and port: where credentials of one may be sent to the other.
    bool SameOrigin(const NetUrl& other) const;
    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
};
