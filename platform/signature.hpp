// Detached Ed25519 signatures in the minisign file format (libsodium).
//
// Public key text:  "untrusted comment: ..." line, then base64("Ed" | key id (8) | key (32)).
// Signature text:   "untrusted comment: ..." line, base64(alg (2) | key id (8) | signature (64)),
//                   "trusted comment: ..." line, base64(signature over signature | trusted comment).
// alg "ED" signs the BLAKE2b-512 hash of the data, "Ed" the data itself; both verify.
// Secret key text:  "untrusted comment: ..." line, then base64("Ed" | kdf (2) | "B2" | salt (32) |
//                   opslimit (8) | memlimit (8) | key id (8) | secret key (64) | checksum (32)), the
//                   last 104 bytes encrypted with an scrypt stream when kdf is "Sc", plain when 0 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::signature {

using KeyId = std::array<uint8_t, 8>;

struct PublicKey {
    KeyId id{};
    std::array<uint8_t, 32> key{};
};

struct SecretKey {
    KeyId id{};
    std::array<uint8_t, 64> key{};
    PublicKey publicKey() const;
};

struct Signature {
    bool prehashed = true;  // "ED"
    KeyId id{};
    std::array<uint8_t, 64> sig{};
    std::string trustedComment;  // without the "trusted comment: " prefix
    std::array<uint8_t, 64> globalSig{};
};

// Accepts a whole public key file or its base64 line alone.
std::optional<PublicKey> parsePublicKey(std::string_view text, std::string& error);
std::optional<Signature> parseSignature(std::string_view text, std::string& error);
// Checks the key id, the signature of the data and the signature of the trusted comment.
bool verify(const PublicKey& key, const Signature& sig, std::string_view data, std::string& error);

// Key pair and signing (the signing tool and tests).
SecretKey generateKey();
std::string formatPublicKey(const PublicKey& key);
// Empty password: the secret key is written unencrypted.
std::string formatSecretKey(const SecretKey& key, const std::string& password);
std::optional<SecretKey> parseSecretKey(std::string_view text, const std::string& password,
                                        std::string& error);
std::string sign(const SecretKey& key, std::string_view data, const std::string& trustedComment,
                 const std::string& untrustedComment = "signature from vandrel-sign");

// The trusted comment of a module file: names the catalogue number and the file name.
std::string moduleComment(int catalogueNumber, long long timestamp);
// True when the comment's "file:" and "catalogue:" fields name exactly this module.
bool commentNamesModule(const std::string& comment, int catalogueNumber);
// The comment's one "timestamp:" field (decimal seconds); none when absent, repeated or malformed.
std::optional<long long> commentTimestamp(const std::string& comment);

// The largest signature file parseSignature accepts.
constexpr size_t kMaxSignatureBytes = 8192;

std::string base64Encode(const uint8_t* data, size_t n);
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform::signature
