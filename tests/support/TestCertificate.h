// A self-signed certificate made in the test process for the loopback https servers: an EC key
// and a certificate for the given names and addresses, written as PEM for the client's
// certificate file (so it trusts this one alone). Depends on OpenSSL.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vexlo::testing {

class TestCertificate {
  public:
    // names: "DNS:db.test", "IP:127.0.0.1", "IP:::ffff:127.0.0.1", ...
    TestCertificate(const std::vector<std::string>& names, const std::filesystem::path& pemFile)
        : pemFile_(pemFile) {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("vexlo test"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509_set_pubkey(cert_, key_);
        std::string san;
        for (const std::string& n : names) san += (san.empty() ? "" : ",") + n;
        AddExtension(NID_subject_alt_name, san);
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        X509_sign(cert_, key_, EVP_sha256());
        if (FILE* f = std::fopen(pemFile_.c_str(), "w")) {
            PEM_write_X509(f, cert_);
            std::fclose(f);
        }
    }
    ~TestCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* cert() const { return cert_; }
    EVP_PKEY* key() const { return key_; }
    const std::filesystem::path& pemFile() const { return pemFile_; }

  private:
    void AddExtension(int nid, const std::string& value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str())) {
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
    }

    std::filesystem::path pemFile_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
};

}  // namespace vexlo::testing
