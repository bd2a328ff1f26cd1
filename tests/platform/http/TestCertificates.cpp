/*
 * Builds, once per process, the certificates the TLS tests use. Each uses a P-256 key: first a
 * self-signed CA, then four server identities, three signed by the CA and one signed by itself,
 * each written out as PEM through a memory BIO. Any failed OpenSSL step throws through require. If
 * that happens inside the static initializer of testCertificates, the initialization is tried
 * again on the next call.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace httptest {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct BioFree {
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Turns an OpenSSL failure into an exception carrying the text given, so a broken setup stops the
// test instead of producing an unusable certificate.
void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "no key");
    return key;
}

void addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    // The context names both issuer and subject, so the extension hash can be computed from the
    // subject's key; X509_add_ext stores its own copy, which is why the extension is freed right
    // after.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "no extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

struct Signing {
    const char *commonName;
    const char *altNames; // null for a CA
    // Both bounds are offsets from the moment of signing and may be negative, for instance -Day
    // for a day ago.
    long validFrom;       // seconds from now
    long validTo;
};

// A certificate for the key, signed by the issuer's key (itself when none).
Certificate newCertificate(const Signing &signing, EVP_PKEY *key, X509 *issuer, EVP_PKEY *issuerKey)
{
    // Each certificate made in the process gets the next serial: make produces 1 for the CA, then
    // 2, 3, 4 and 5 for the server, otherHost, expired and selfSigned identities.
    static long serial = 1;
    Certificate certificate(X509_new());
    X509 *x = certificate.get();
    // Version value 2 means X.509 v3, which the extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    X509_gmtime_adj(X509_getm_notBefore(x), signing.validFrom);
    X509_gmtime_adj(X509_getm_notAfter(x), signing.validTo);
    X509_set_pubkey(x, key);
    X509_NAME *name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(signing.commonName),
                               -1, -1, 0);
    // A self-signed certificate names itself as issuer, so issuer and subject are the same name.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509 *signer = issuer ? issuer : x;
    // A non-null altNames marks a server leaf, which is not a CA, is limited to serverAuth and
    // carries the names to match; otherwise the certificate is a CA allowed to sign certificates
    // and CRLs.
    if (signing.altNames) {
        addExtension(x, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x, signer, NID_ext_key_usage, "serverAuth");
        addExtension(x, signer, NID_subject_alt_name, signing.altNames);
    } else {
        addExtension(x, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    addExtension(x, signer, NID_subject_key_identifier, "hash");
    // Signed with the issuer's key when there is one, otherwise with the certificate's own key.
    require(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "not signed");
    return certificate;
}

template <class Write>
QByteArray pem(Write write)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    require(write(bio.get()) == 1, "no PEM");
    char *data = nullptr;
    // The BIO owns the bytes, so they are copied into the QByteArray before the BIO is freed at
    // the end of the function.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(size));
}

QByteArray certificatePem(X509 *certificate)
{
    return pem([&](BIO *bio) { return PEM_write_bio_X509(bio, certificate); });
}

QByteArray keyPem(EVP_PKEY *key)
{
    // No cipher and no passphrase, so the key PEM is unencrypted.
    return pem([&](BIO *bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

// 86400 seconds.
constexpr long Day = 24 * 3600;

TestCertificates make()
{
    TestCertificates made;
    const Key authorityKey = newKey();
    const Certificate authority =
        newCertificate({"Configurator Test CA", nullptr, -Day, 30 * Day}, authorityKey.get(), nullptr, nullptr);
    made.authority = certificatePem(authority.get());
    const auto identity = [&](const Signing &signing, bool signedByAuthority) {
        const Key key = newKey();
        const Certificate certificate = signedByAuthority
                                            ? newCertificate(signing, key.get(), authority.get(), authorityKey.get())
                                            : newCertificate(signing, key.get(), nullptr, nullptr);
        return TlsIdentity{certificatePem(certificate.get()), keyPem(key.get())};
    };
    made.server = identity({"127.0.0.1", "IP:127.0.0.1,DNS:localhost", -Day, 30 * Day}, true);
    made.otherHost = identity({"other.invalid", "DNS:other.invalid", -Day, 30 * Day}, true);
    // Valid from thirty days ago until one day ago, so only the date check refuses it.
    made.expired = identity({"127.0.0.1", "IP:127.0.0.1,DNS:localhost", -30 * Day, -Day}, true);
    // Same names and dates as the server identity, but the issuer is itself rather than the test
    // CA.
    made.selfSigned = identity({"127.0.0.1", "IP:127.0.0.1,DNS:localhost", -Day, 30 * Day}, false);
    return made;
}

} // namespace

const TestCertificates &testCertificates()
{
    // Built on the first call only; the initialization of a function-local static runs once even
    // when threads race.
    static const TestCertificates made = make();
    return made;
}

} // namespace httptest
