/*
 * Reads, checks and writes Ed25519 keys and detached signatures as minisign text. To check a file,
 * parsePublicKey and parseSignature split the text, decode it and test its layout, but only verify
 * decides whether the signatures hold, so the comment readers at the end belong after it. To sign,
 * a key from generateKey or parseSecretKey goes to sign, and moduleComment supplies text that
 * commentNamesModule and commentTimestamp can read back. The functions share no state except
 * libsodium's one-time setup. The key and signature parsers fail with an empty optional and a
 * message in error.
 */
#include "platform/signature.hpp"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace platform::signature {

namespace {

constexpr size_t kMaxSignatureText = kMaxSignatureBytes;
constexpr size_t kMaxCommentBytes = 1024;
constexpr char kUntrusted[] = "untrusted comment:";
constexpr char kTrusted[] = "trusted comment: ";
constexpr size_t kKeynumBytes = 8 + 64 + 32;  // key id, secret key, checksum

// The static local makes the setup run once, even with several threads; sodium_init returns 1 when
// it was already done, which also counts as success.
void ensureSodium() {
    static const bool ok = sodium_init() >= 0;
    (void)ok;
}

// Splits into lines, dropping a trailing carriage return; the last line may lack a newline.
std::vector<std::string_view> lines(std::string_view t) {
    // The views point into t, so the text must outlive them. Blank lines at the end are dropped
    // but blank lines elsewhere count: "a\r\nb\n\n" gives two lines, "a\n\nb" gives three.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < t.size()) {
        size_t nl = t.find('\n', start);
        std::string_view l =
            t.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.push_back(l);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Unkeyed hash. outLen is itself an input to BLAKE2b, so the 32-byte checksum is not the start of
// the 64-byte digest of the same data.
void blake2b(uint8_t* out, size_t outLen, const uint8_t* in, size_t n) {
    crypto_generichash(out, outLen, in, n, nullptr, 0);
}

// Lowest byte first on any host: 0x0102 is stored as 02 01 and then six zeros.
void putLe64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t getLe64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Hashes "Ed", key id and secret key, 74 bytes in all. Writing and reading a secret key both use
// this, so the layout must not change or stored keys stop loading. The buffer is wiped because it
// holds a copy of the key.
std::array<uint8_t, 32> secretChecksum(const SecretKey& k) {
    std::array<uint8_t, 2 + 8 + 64> buf{};
    buf[0] = 'E';
    buf[1] = 'd';
    std::memcpy(buf.data() + 2, k.id.data(), 8);
    std::memcpy(buf.data() + 10, k.key.data(), 64);
    std::array<uint8_t, 32> sum{};
    blake2b(sum.data(), sum.size(), buf.data(), buf.size());
    sodium_memzero(buf.data(), buf.size());
    return sum;
}

// The same password, salt and limits give the same bytes, so one XOR with the stream encrypts and
// a second one restores. False when the derivation fails, for instance for lack of memory.
bool scryptStream(uint8_t* out, size_t n, const std::string& password, const uint8_t* salt, uint64_t ops,
                  uint64_t mem) {
    return crypto_pwhash_scryptsalsa208sha256(out, n, password.data(), password.size(), salt, ops,
                                              static_cast<size_t>(mem)) == 0;
}

}  // namespace

std::string base64Encode(const uint8_t* data, size_t n) {
    ensureSodium();
    // The length includes a terminating NUL, which the resize below removes: 42 bytes need 57 here
    // and leave 56 characters.
    std::string out(sodium_base64_encoded_len(n, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, n, sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    ensureSodium();
    // Four characters carry three bytes; the extra three leave room for an incomplete last group,
    // so 56 characters get 45 bytes of room for 42 decoded ones.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    size_t len = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          nullptr, &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    // Given an end pointer, sodium_base642bin stops at the first foreign character and still
    // reports success, so trailing spaces or junk are caught only by this test.
    if (end != text.data() + text.size()) return std::nullopt;
    out.resize(len);
    return out;
}

PublicKey SecretKey::publicKey() const {
    PublicKey p;
    p.id = id;
    std::memcpy(p.key.data(), key.data() + 32, 32);  // an Ed25519 secret key ends with its public key
    return p;
}

std::optional<PublicKey> parsePublicKey(std::string_view text, std::string& error) {
    auto ls = lines(text);
    std::string_view b64;
    if (ls.size() == 1) {
        b64 = ls[0];
    } else if (ls.size() == 2 && startsWith(ls[0], kUntrusted)) {
        b64 = ls[1];
    } else {
        error = "public key: expected an untrusted comment line and a key line";
        return std::nullopt;
    }
    auto raw = base64Decode(b64);
    // 42 is 2 algorithm bytes, 8 of key id and 32 of key; the exact size keeps the copies below in
    // bounds.
    if (!raw || raw->size() != 42) {
        error = "public key: the key line is not a base64 key of 42 bytes";
        return std::nullopt;
    }
    // A key carries "Ed" even when its signatures are of the prehashed "ED" kind.
    if ((*raw)[0] != 'E' || (*raw)[1] != 'd') {
        error = "public key: unsupported algorithm (expected Ed25519)";
        return std::nullopt;
    }
    PublicKey k;
    std::memcpy(k.id.data(), raw->data() + 2, 8);
    std::memcpy(k.key.data(), raw->data() + 10, 32);
    return k;
}

std::optional<Signature> parseSignature(std::string_view text, std::string& error) {
    // The size is tested before any splitting or decoding, which bounds the work done on an
    // oversized text.
    if (text.size() > kMaxSignatureText) {
        error = "signature: file too large";
        return std::nullopt;
    }
    auto ls = lines(text);
    if (ls.size() != 4) {
        error = "signature: expected four lines";
        return std::nullopt;
    }
    if (!startsWith(ls[0], kUntrusted)) {
        error = "signature: the first line is not an untrusted comment";
        return std::nullopt;
    }
    auto raw = base64Decode(ls[1]);
    // 2 algorithm bytes, 8 of key id and 64 of signature.
    if (!raw || raw->size() != 74) {
        error = "signature: the signature line is not a base64 signature of 74 bytes";
        return std::nullopt;
    }
    Signature s;
    // Only the case of the second letter tells the two kinds apart, and verify picks its message
    // by this flag.
    if ((*raw)[0] == 'E' && (*raw)[1] == 'D') {
        s.prehashed = true;
    } else if ((*raw)[0] == 'E' && (*raw)[1] == 'd') {
        s.prehashed = false;
    } else {
        error = "signature: unsupported algorithm";
        return std::nullopt;
    }
    std::memcpy(s.id.data(), raw->data() + 2, 8);
    std::memcpy(s.sig.data(), raw->data() + 10, 64);
    if (!startsWith(ls[2], kTrusted)) {
        error = "signature: the third line is not a trusted comment";
        return std::nullopt;
    }
    // sizeof counts the terminating NUL, hence the minus one: exactly the 17 prefix characters go,
    // since the signature covers the comment without them.
    s.trustedComment = std::string(ls[2].substr(sizeof kTrusted - 1));
    if (s.trustedComment.size() > kMaxCommentBytes) {
        error = "signature: trusted comment too long";
        return std::nullopt;
    }
    auto global = base64Decode(ls[3]);
    if (!global || global->size() != 64) {
        error = "signature: the comment signature line is not a base64 signature of 64 bytes";
        return std::nullopt;
    }
    std::memcpy(s.globalSig.data(), global->data(), 64);
    return s;
}

bool verify(const PublicKey& key, const Signature& sig, std::string_view data, std::string& error) {
    ensureSodium();
    // The id only selects the key and gives a clearer message than a failed check would; the
    // signature checks below do the proving.
    if (key.id != sig.id) {
        error = "signature: made with another key";
        return false;
    }
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    int rc;
    if (sig.prehashed) {
        // The message is the 64-byte digest itself under plain Ed25519, matching what sign
        // produces.
        std::array<uint8_t, 64> h{};
        blake2b(h.data(), h.size(), d, data.size());
        rc = crypto_sign_verify_detached(sig.sig.data(), h.data(), h.size(), key.key.data());
    } else {
        rc = crypto_sign_verify_detached(sig.sig.data(), d, data.size(), key.key.data());
    }
    if (rc != 0) {
        error = "signature: the file does not match its signature";
        return false;
    }
    // The second signature covers the 64 signature bytes followed by the comment, so a comment
    // taken from another signature fails here. A 20-byte comment makes an 84-byte message.
    std::string global(reinterpret_cast<const char*>(sig.sig.data()), sig.sig.size());
    global += sig.trustedComment;
    if (crypto_sign_verify_detached(sig.globalSig.data(),
                                    reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                                    key.key.data()) != 0) {
        error = "signature: the trusted comment does not match its signature";
        return false;
    }
    return true;
}

SecretKey generateKey() {
    ensureSodium();
    SecretKey k;
    // libsodium also puts the public key in the last 32 bytes of the secret key, where publicKey
    // finds it, so this copy is dropped.
    std::array<uint8_t, 32> pk{};
    crypto_sign_keypair(pk.data(), k.key.data());
    // The id is random and not derived from the key, so it has to be stored with both halves.
    randombytes_buf(k.id.data(), k.id.size());
    return k;
}

std::string formatPublicKey(const PublicKey& key) {
    std::array<uint8_t, 42> raw{};
    raw[0] = 'E';
    raw[1] = 'd';
    std::memcpy(raw.data() + 2, key.id.data(), 8);
    std::memcpy(raw.data() + 10, key.key.data(), 32);
    char idHex[17];
    // Printed from the last byte down, as a little-endian number: an id of 01 followed by zeros
    // reads 0000000000000001. Each call writes two digits and a NUL that the next one overwrites.
    for (int i = 0; i < 8; ++i) std::snprintf(idHex + 2 * i, 3, "%02X", key.id[7 - i]);
    return std::string("untrusted comment: minisign public key ") + idHex + "\n" +
           base64Encode(raw.data(), raw.size()) + "\n";
}

// Builds 158 bytes: algorithm at 0, derivation at 2, checksum kind at 4, salt at 6, limits at 38
// and 46, and the 104-byte key block at 54. An empty result means the key derivation failed, so
// test for it before writing a file.
std::string formatSecretKey(const SecretKey& key, const std::string& password) {
    ensureSodium();
    // Zero-filled, so without a password the derivation, salt and limit fields stay zero, which
    // parseSecretKey reads as unencrypted.
    std::vector<uint8_t> raw(2 + 2 + 2 + 32 + 8 + 8 + kKeynumBytes);
    uint8_t* p = raw.data();
    p[0] = 'E';
    p[1] = 'd';
    p[4] = 'B';
    p[5] = '2';
    uint8_t* salt = p + 6;
    uint8_t* keynum = p + 6 + 32 + 16;
    std::memcpy(keynum, key.id.data(), 8);
    std::memcpy(keynum + 8, key.key.data(), 64);
    // Taken over the plain key, before the XOR below, which then hides the id, key and checksum
    // together.
    auto sum = secretChecksum(key);
    std::memcpy(keynum + 72, sum.data(), 32);
    if (!password.empty()) {
        p[2] = 'S';
        p[3] = 'c';
        randombytes_buf(salt, 32);
        const uint64_t ops = crypto_pwhash_scryptsalsa208sha256_OPSLIMIT_INTERACTIVE;
        const uint64_t mem = crypto_pwhash_scryptsalsa208sha256_MEMLIMIT_INTERACTIVE;
        putLe64(p + 38, ops);
        putLe64(p + 46, mem);
        std::array<uint8_t, kKeynumBytes> stream{};
        if (!scryptStream(stream.data(), stream.size(), password, salt, ops, mem)) return {};
        for (size_t i = 0; i < kKeynumBytes; ++i) keynum[i] ^= stream[i];
        sodium_memzero(stream.data(), stream.size());
    }
    std::string out =
        "untrusted comment: vandrel-sign secret key\n" + base64Encode(raw.data(), raw.size()) + "\n";
    sodium_memzero(raw.data(), raw.size());
    return out;
}

std::optional<SecretKey> parseSecretKey(std::string_view text, const std::string& password,
                                        std::string& error) {
    auto ls = lines(text);
    if (ls.size() != 2 || !startsWith(ls[0], kUntrusted)) {
        error = "secret key: expected an untrusted comment line and a key line";
        return std::nullopt;
    }
    auto raw = base64Decode(ls[1]);
    // The exact 158 bytes make every fixed offset below valid.
    if (!raw || raw->size() != 2 + 2 + 2 + 32 + 16 + kKeynumBytes) {
        error = "secret key: the key line is not a base64 secret key";
        return std::nullopt;
    }
    auto* p = reinterpret_cast<uint8_t*>(raw->data());
    if (p[0] != 'E' || p[1] != 'd' || p[4] != 'B' || p[5] != '2') {
        error = "secret key: unsupported algorithm";
        return std::nullopt;
    }
    uint8_t* keynum = p + 54;
    if (p[2] == 'S' && p[3] == 'c') {
        if (password.empty()) {
            error = "secret key: the key is encrypted and needs its password";
            return std::nullopt;
        }
        uint64_t ops = getLe64(p + 38), mem = getLe64(p + 46);
        // The limits come from the file and set the memory and time scrypt takes, so they are
        // bounded before it runs.
        if (mem > crypto_pwhash_scryptsalsa208sha256_MEMLIMIT_SENSITIVE ||
            ops > crypto_pwhash_scryptsalsa208sha256_OPSLIMIT_SENSITIVE) {
            error = "secret key: key derivation limits out of range";
            return std::nullopt;
        }
        std::array<uint8_t, kKeynumBytes> stream{};
        if (!scryptStream(stream.data(), stream.size(), password, p + 6, ops, mem)) {
            error = "secret key: key derivation failed";
            return std::nullopt;
        }
        for (size_t i = 0; i < kKeynumBytes; ++i) keynum[i] ^= stream[i];
        sodium_memzero(stream.data(), stream.size());
    } else if (p[2] != 0 || p[3] != 0) {
        error = "secret key: unsupported key derivation";
        return std::nullopt;
    }
    SecretKey k;
    std::memcpy(k.id.data(), keynum, 8);
    std::memcpy(k.key.data(), keynum + 8, 64);
    auto sum = secretChecksum(k);
    // A wrong password still decrypts to something, and this comparison is what exposes it.
    // sodium_memcmp takes the same time wherever the bytes differ.
    bool ok = sodium_memcmp(sum.data(), keynum + 72, 32) == 0;
    // keynum points into raw, so the wipe has to follow the comparison.
    sodium_memzero(raw->data(), raw->size());
    if (!ok) {
        sodium_memzero(k.key.data(), k.key.size());
        error = "secret key: wrong password or damaged key";
        return std::nullopt;
    }
    return k;
}

// Produces the prehashed kind. Both comments must be single lines, because a newline would break
// the four-line layout, and parseSignature takes at most 1024 bytes of trusted comment.
std::string sign(const SecretKey& key, std::string_view data, const std::string& trustedComment,
                 const std::string& untrustedComment) {
    ensureSodium();
    std::array<uint8_t, 64> h{};
    blake2b(h.data(), h.size(), reinterpret_cast<const uint8_t*>(data.data()), data.size());
    std::array<uint8_t, 74> raw{};
    raw[0] = 'E';
    raw[1] = 'D';
    std::memcpy(raw.data() + 2, key.id.data(), 8);
    crypto_sign_detached(raw.data() + 10, nullptr, h.data(), h.size(), key.key.data());
    std::string global(reinterpret_cast<const char*>(raw.data() + 10), 64);
    global += trustedComment;
    std::array<uint8_t, 64> gsig{};
    crypto_sign_detached(gsig.data(), nullptr, reinterpret_cast<const uint8_t*>(global.data()), global.size(),
                         key.key.data());
    return "untrusted comment: " + untrustedComment + "\n" + base64Encode(raw.data(), raw.size()) + "\n" +
           kTrusted + trustedComment + "\n" + base64Encode(gsig.data(), gsig.size()) + "\n";
}

// For 7 and 1700000000 the fields are timestamp:1700000000, file:7.so and catalogue:7, separated
// by tabs.
std::string moduleComment(int catalogueNumber, long long timestamp) {
    return "timestamp:" + std::to_string(timestamp) + "\tfile:" + std::to_string(catalogueNumber) +
           ".so\tcatalogue:" + std::to_string(catalogueNumber);
}

bool commentNamesModule(const std::string& comment, int catalogueNumber) {
    const std::string file = std::to_string(catalogueNumber) + ".so";
    const std::string number = std::to_string(catalogueNumber);
    int files = 0, numbers = 0;
    bool ok = true;
    size_t start = 0;
    // The <= lets a comment that is empty or ends in a tab yield a last empty field, which matches
    // neither name.
    while (start <= comment.size()) {
        size_t tab = comment.find('\t', start);
        std::string f = comment.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (f.rfind("file:", 0) == 0) {
            ++files;
            // Compared as text, so for module 7 "07.so" fails. A mismatch is remembered in ok, and
            // a later correct field cannot undo it.
            ok = ok && f.substr(5) == file;
        } else if (f.rfind("catalogue:", 0) == 0) {
            ++numbers;
            ok = ok && f.substr(10) == number;
        }
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // Requiring one of each rejects missing and repeated fields; other fields are ignored.
    return ok && files == 1 && numbers == 1;
}

std::optional<long long> commentTimestamp(const std::string& comment) {
    std::optional<long long> found;
    int seen = 0;
    size_t start = 0;
    while (start <= comment.size()) {
        size_t tab = comment.find('\t', start);
        std::string f = comment.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (f.rfind("timestamp:", 0) == 0) {
            ++seen;
            const std::string digits = f.substr(10);
            // Eighteen digits stay below 10^18, which fits a long long, so the sum below cannot
            // overflow.
            if (digits.empty() || digits.size() > 18) return std::nullopt;
            long long v = 0;
            for (char c : digits) {
                if (c < '0' || c > '9') return std::nullopt;
                // "42" gives 4, then 4 * 10 + 2 = 42; signs and spaces were refused above.
                v = v * 10 + (c - '0');
            }
            found = v;
        }
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (seen != 1) return std::nullopt;
    return found;
}

}  // namespace platform::signature
