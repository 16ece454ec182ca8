/*
 * Signs small pieces of data with freshly generated keys, then checks how signatures, trusted
 * comments and keys are read back from text. Checking a signature takes two steps: parsing rejects
 * text of the wrong shape, and only a parsed signature goes on to verification against a public
 * key and the data. The trusted comment is covered by a signature too, and separate tests read the
 * module number and timestamp out of it.
 */
#include "platform/signature.hpp"

#include <gtest/gtest.h>

namespace sig = platform::signature;

namespace {

struct Keys {
    sig::SecretKey key = sig::generateKey();
    // Never signs anything here; its public key stands for a well-formed key that doesn't match
    // the signature.
    sig::SecretKey other = sig::generateKey();
};

// Lines and columns count from 0. The character always changes, since 'A' becomes 'B' and anything
// else becomes 'A', and both are base64 letters, so a damaged signature line still parses and
// fails only in verify(). The text must have the requested line: a failed find() plus 1 wraps to 0
// and would edit the first line instead.
std::string flipInLine(std::string text, int line, size_t col) {
    size_t pos = 0;
    for (int i = 0; i < line; ++i) pos = text.find('\n', pos) + 1;
    char& c = text[pos + col];
    c = c == 'A' ? 'B' : 'A';
    return text;
}

}  // namespace

TEST(Signature, VerificationTable) {
    Keys k;
    const std::string data = "module bytes \x01\x02\x03";
    const std::string good = sig::sign(k.key, data, sig::moduleComment(19, 1700000000));
    std::string otherComment = good;
    // The replaced text is 12 characters long, as is its substitute, so only the number differs
    // and the four-line layout stays intact.
    otherComment.replace(good.find("catalogue:19"), 12, "catalogue:27");
    struct Case {
        const char* name;
        std::string signature;
        std::string data;
        const sig::SecretKey* trusted;
        bool parses, verifies;
    } cases[] = {
        {"good", good, data, &k.key, true, true},
        {"tampered data", good, data + "x", &k.key, true, false},
        {"one byte changed", good, std::string("n") + data.substr(1), &k.key, true, false},
        {"wrong key", good, data, &k.other, true, false},
        {"changed trusted comment", otherComment, data, &k.key, true, false},
        {"damaged signature", flipInLine(good, 1, 20), data, &k.key, true, false},
        {"damaged comment signature", flipInLine(good, 3, 5), data, &k.key, true, false},
        {"missing", "", data, &k.key, false, false},
        {"three lines", good.substr(0, good.rfind('\n', good.size() - 2) + 1), data, &k.key, false, false},
        {"not base64", "untrusted comment: x\n!!!!\ntrusted comment: y\n!!!!\n", data, &k.key, false, false},
        {"short signature", "untrusted comment: x\nRUQ=\ntrusted comment: y\nRUQ=\n", data, &k.key, false,
         false},
        {"no trusted comment line", flipInLine(good, 2, 0), data, &k.key, false, false},
        {"huge", std::string(100000, 'A'), data, &k.key, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        auto s = sig::parseSignature(c.signature, err);
        // Stops the test on a mismatch, because below this point s is dereferenced whenever it
        // holds a value.
        ASSERT_EQ(s.has_value(), c.parses) << err;
        if (!s) {
            EXPECT_FALSE(err.empty());
            continue;
        }
        bool ok = sig::verify(c.trusted->publicKey(), *s, c.data, err);
        EXPECT_EQ(ok, c.verifies) << err;
        if (!ok) {
            EXPECT_FALSE(err.empty());
        }
    }
}

TEST(Signature, TrustedCommentNamesTheModule) {
    struct Case {
        std::string comment;
        int number;
        bool names;
    } cases[] = {
        {sig::moduleComment(19, 1), 19, true},
        {sig::moduleComment(19, 1), 27, false},
        {"timestamp:1\tfile:19.so", 19, false},
        {"catalogue:19", 19, false},
        {"file:19.so\tcatalogue:19\tfile:27.so", 19, false},
        {"file:27.so\tcatalogue:19", 19, false},
        {"file:19.so\tcatalogue:019", 19, false},
        {"file:19.so\tcatalogue:19", 19, true},
        {"", 19, false},
    };
    // Both the file and catalogue fields must be present, once each, and agree with the number.
    // Digits are matched strictly, so "catalogue:019" doesn't name module 19, while a missing
    // timestamp does no harm.
    for (const Case& c : cases) EXPECT_EQ(sig::commentNamesModule(c.comment, c.number), c.names) << c.comment;
}

TEST(Signature, TrustedCommentTimestamp) {
    struct Case {
        std::string comment;
        // Empty means no usable timestamp, which differs from a valid 0. A repeated field, a sign
        // or a trailing letter gives empty, and so does the 19-digit value, although it would fit
        // in a long long.
        std::optional<long long> stamp;
    } cases[] = {
        {sig::moduleComment(19, 1700000000), 1700000000},
        {"timestamp:0\tfile:19.so\tcatalogue:19", 0},
        {"file:19.so\tcatalogue:19", std::nullopt},
        {"timestamp:\tfile:19.so", std::nullopt},
        {"timestamp:12a", std::nullopt},
        {"timestamp:-5", std::nullopt},
        {"timestamp:1\ttimestamp:2", std::nullopt},
        {"timestamp:1234567890123456789", std::nullopt},
        {"xtimestamp:5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sig::commentTimestamp(c.comment), c.stamp) << c.comment;
}

TEST(Signature, KeysRoundTripAndSecretKeyNeedsItsPassword) {
    sig::SecretKey k = sig::generateKey();
    std::string err;
    auto pub = sig::parsePublicKey(sig::formatPublicKey(k.publicKey()), err);
    ASSERT_TRUE(pub) << err;
    EXPECT_EQ(pub->key, k.publicKey().key);
    EXPECT_EQ(pub->id, k.id);
    std::string line = sig::formatPublicKey(k.publicKey());
    line = line.substr(line.find('\n') + 1);
    // The leading comment line is optional when a public key is read.
    EXPECT_TRUE(sig::parsePublicKey(line, err)) << "the key line alone";
    EXPECT_FALSE(sig::parsePublicKey("RWQ=", err));
    EXPECT_FALSE(sig::parsePublicKey("", err));

    auto plain = sig::parseSecretKey(sig::formatSecretKey(k, ""), "", err);
    ASSERT_TRUE(plain) << err;
    EXPECT_EQ(plain->key, k.key);
    const std::string locked = sig::formatSecretKey(k, "correct horse");
    // Both an empty and a wrong password must make parsing fail, rather than return a key that
    // signs incorrectly.
    EXPECT_FALSE(sig::parseSecretKey(locked, "", err));
    EXPECT_FALSE(sig::parseSecretKey(locked, "wrong", err));
    auto opened = sig::parseSecretKey(locked, "correct horse", err);
    ASSERT_TRUE(opened) << err;
    EXPECT_EQ(opened->key, k.key);
    // A signature made with the reopened key verifies with the public key.
    auto s = sig::parseSignature(sig::sign(*opened, "abc", sig::moduleComment(20, 5)), err);
    ASSERT_TRUE(s) << err;
    // Uses the public key parsed from text above, so both halves of the pair have been through
    // their written form.
    EXPECT_TRUE(sig::verify(*pub, *s, "abc", err)) << err;
}
