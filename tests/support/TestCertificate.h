// TestCertificate: a self-signed certificate for 127.0.0.1 and localhost, made fresh with OpenSSL
// for one test (an EC P-256 key, valid for an hour), written as PEM into a folder of its own so that
// libcurl can take it as its only certificate authority.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

class TestCertificate {
 public:
  TestCertificate();
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* certificate() const { return cert_.get(); }
  EVP_PKEY* key() const { return key_.get(); }
  // The certificate as a PEM file (the authority file for clients).
  std::string caFile() const { return (dir_ / "ca.pem").string(); }

 private:
  struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  };
  struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
  };
  std::unique_ptr<EVP_PKEY, KeyFree> key_;
  std::unique_ptr<X509, CertFree> cert_;
  std::filesystem::path dir_;
};
