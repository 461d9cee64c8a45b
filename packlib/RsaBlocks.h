#pragma once
// The RSA layer of a barcode content: the data cut into chunks of 117 bytes, each chunk
// encrypted with RSAES-PKCS1-v1_5 into one 128-byte block, and every block stored least
// significant byte first (the reverse of the big-endian octet string OpenSSL works with).

#include "packlib/RsaKey.h"

#include <QString>
#include <optional>
#include <string>

namespace packlib {

inline constexpr std::size_t kBlockSize = kKeyBits / 8;    // 128
inline constexpr std::size_t kChunkSize = kBlockSize - 11; // 117, the PKCS #1 v1.5 limit

// The number of blocks for n bytes of data: ceil(n / 117).
std::size_t blockCount(std::size_t dataSize);

// Encrypts the data block by block; the same data give other blocks every time (random
// padding). Fails with "Не смогли зашифровать данные.".
std::optional<std::string> EncryptBlocks(const std::string& data, const PublicKey& key, QString* error);

// Decrypts a block sequence and joins the plaintexts. Fails with "Data error" when the
// length is not a multiple of 128 bytes or a block does not decrypt with the key.
std::optional<std::string> DecryptBlocks(const std::string& blocks, const PrivateKey& key, QString* error);

} // namespace packlib
