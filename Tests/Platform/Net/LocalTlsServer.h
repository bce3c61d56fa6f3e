#pragma once

// An HTTPS server on 127.0.0.1 for the web tests, with a self-signed certificate made here for 127.0.0.1, so
// a client that verifies its peers refuses it unless it is told to trust that certificate (CertificatePath).

#include "Tests/Support/TempFolder.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>
#include <thread>

class LocalTlsServer
{
public:
    LocalTlsServer() : m_Key(EVP_EC_gen("P-256")), m_Certificate(MakeCertificate(m_Key))
    {
        m_Server = std::make_unique<httplib::SSLServer>(m_Certificate, m_Key);
        // One request per connection: a kept-alive one would hold the server's stop for its idle time.
        m_Server->set_keep_alive_max_count(1);
        // Bound and listening from here on: connections wait in the backlog until the thread accepts them.
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        FILE* file = fopen(CertificatePath().c_str(), "w");
        if (file)
        {
            PEM_write_X509(file, m_Certificate);
            fclose(file);
        }
    }
    ~LocalTlsServer()
    {
        m_Server->stop();
        m_Thread.join();
        m_Server.reset();
        X509_free(m_Certificate);
        EVP_PKEY_free(m_Key);
    }
    LocalTlsServer(const LocalTlsServer&) = delete;
    LocalTlsServer& operator=(const LocalTlsServer&) = delete;

    httplib::Server& Routes() { return *m_Server; }
    bool Valid() const { return m_Key && m_Certificate && m_Port > 0 && m_Server->is_valid(); }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_Port) + path; }
    // The certificate as PEM, for a client's list of trusted authorities.
    std::string CertificatePath() const { return m_Folder / "server.pem"; }

private:
    static X509* MakeCertificate(EVP_PKEY* key)
    {
        if (!key)
            return nullptr;
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}})
            if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value))
            {
                X509_add_ext(certificate, extension, -1);
                X509_EXTENSION_free(extension);
            }
        X509_sign(certificate, key, EVP_sha256());
        return certificate;
    }

    TempFolder m_Folder{"grum-tls"};
    EVP_PKEY* m_Key;
    X509* m_Certificate;
    std::unique_ptr<httplib::SSLServer> m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};
