#pragma once
// The RSA key pair of the barcode channel and its key files.
//
// Both files keep the CryptoAPI key blob layout (all numbers little-endian):
//   offset 0  blob type (6 public, 7 private), version 2, two reserved bytes,
//          4  algorithm CALG_RSA_KEYX (0x0000A400),
//          8  tag "RSA1" (public) or "RSA2" (private), 12 bit length, 16 public exponent,
//         20  modulus (bitlen/8 bytes); a private blob goes on with prime1, prime2,
//             exponent1, exponent2, coefficient (bitlen/16 bytes each) and the private
//             exponent (bitlen/8 bytes).
// Only 1024-bit keys are accepted: the block sizes of the barcode content depend on it.

#include <QString>
#include <memory>
#include <optional>
#include <string>

struct evp_pkey_st; // OpenSSL's EVP_PKEY

namespace packlib {

inline constexpr int kKeyBits = 1024;
inline constexpr std::size_t kPublicKeyBlobSize = 20 + kKeyBits / 8;                          // 148
inline constexpr std::size_t kPrivateKeyBlobSize = 20 + 2 * kKeyBits / 8 + 5 * kKeyBits / 16; // 596

using KeyHandle = std::shared_ptr<evp_pkey_st>;

class PublicKey {
public:
    // Reads a public key blob; `name` names its source in messages.
    static std::optional<PublicKey> fromBlob(const std::string& blob, const QString& name, QString* error);
    static std::optional<PublicKey> fromFile(const QString& path, QString* error);

    const std::string& blob() const { return m_blob; } // the 148-byte blob
    const KeyHandle& handle() const { return m_key; }

private:
    friend class PrivateKey;
    PublicKey(std::string blob, KeyHandle key) : m_blob(std::move(blob)), m_key(std::move(key)) {}
    std::string m_blob;
    KeyHandle m_key;
};

class PrivateKey {
public:
    static std::optional<PrivateKey> fromBlob(const std::string& blob, const QString& name, QString* error);
    static std::optional<PrivateKey> fromFile(const QString& path, QString* error);
    // A new random 1024-bit pair with public exponent 65537.
    static std::optional<PrivateKey> generate(QString* error);

    const std::string& blob() const { return m_blob; } // the 596-byte blob
    const PublicKey& publicKey() const { return m_public; }
    const KeyHandle& handle() const { return m_key; }

private:
    PrivateKey(std::string blob, KeyHandle key, PublicKey pub)
        : m_blob(std::move(blob)), m_key(std::move(key)), m_public(std::move(pub)) {}
    std::string m_blob;
    KeyHandle m_key;
    PublicKey m_public;
};

// The public key built into the program (the embedded item :/PK1). It is read once; a
// build whose blob does not form a key gets the reason on every call.
std::optional<PublicKey> builtInPublicKey(QString* error);

// The office's private key: the file "private.key" in the current directory, where a personnel
// office keeps it beside the program. It is read afresh on every call, so that a key put in
// place, replaced or taken away counts from then on.
extern const char* const kOfficeKeyFile; // "private.key"
bool officeKeyPresent();
std::optional<PrivateKey> officeKey(QString* error);

} // namespace packlib
