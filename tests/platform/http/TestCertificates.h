#pragma once
// Throwaway certificates made for the process: a CA the TLS tests trust, and
// server identities it signed or did not, each as PEM text. Made once, with
// OpenSSL, never written to disk.
#include <QByteArray>

namespace httptest {

struct TlsIdentity {
    QByteArray certificate; // PEM
    QByteArray key;         // PEM, unencrypted
};

struct TestCertificates {
    QByteArray authority;   // the CA's certificate, PEM
    TlsIdentity server;     // signed by the CA, for 127.0.0.1 and localhost
    TlsIdentity otherHost;  // signed by the CA, for another host only
    TlsIdentity expired;    // signed by the CA, for 127.0.0.1, no longer valid
    TlsIdentity selfSigned; // for 127.0.0.1, signed by no one the tests trust
};

const TestCertificates &testCertificates();

} // namespace httptest
