#include "tests/support/TestCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace {

void addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("test certificate: bad extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

}  // namespace

TestCertificate::TestCertificate() {
  static std::atomic<int> serial{1};
  int n = serial++;
  key_.reset(EVP_EC_gen("P-256"));
  cert_.reset(X509_new());
  if (!key_ || !cert_) throw std::runtime_error("test certificate: OpenSSL failed");
  X509* c = cert_.get();
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), n);
  X509_gmtime_adj(X509_getm_notBefore(c), -60);
  X509_gmtime_adj(X509_getm_notAfter(c), 3600);
  X509_set_pubkey(c, key_.get());
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(c, name);
  addExtension(c, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(c, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  if (X509_sign(c, key_.get(), EVP_sha256()) == 0) throw std::runtime_error("test certificate: signing failed");

  dir_ = std::filesystem::temp_directory_path() /
         ("vexilune-cert-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  std::filesystem::create_directories(dir_);
  BIO* out = BIO_new_file(caFile().c_str(), "w");
  if (!out) throw std::runtime_error("test certificate: cannot write");
  PEM_write_bio_X509(out, c);
  BIO_free(out);
}

TestCertificate::~TestCertificate() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
