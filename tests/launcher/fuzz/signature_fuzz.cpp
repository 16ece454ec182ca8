// libFuzzer target: the signature, public key and trusted comment parsers never crash and
// never accept a signature that does not verify.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/signature.hpp"

namespace sig = platform::signature;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const sig::SecretKey key = sig::generateKey();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string err;
    if (auto s = sig::parseSignature(text, err)) {
        if (sig::verify(key.publicKey(), *s, "fixed module bytes", err)) __builtin_trap();
        (void)sig::commentNamesModule(s->trustedComment, 19);
    }
    (void)sig::parsePublicKey(text, err);
    (void)sig::parseSecretKey(text, "", err);
    (void)sig::base64Decode(text);
    return 0;
}
