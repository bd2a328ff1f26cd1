/*
 * Checks the AES-128 routines from scan/Aes128.h: key expansion, decryption of one block, and CBC
 * decryption over memory buffers (also in place) and over Qt streams, including their errors.
 * Expected values come from fixed hex vectors and, for random keys, IVs and messages, from
 * OpenSSL's AES-128-CBC with padding off. The stream tests use QBuffer sources and sinks to pin
 * down how the count argument, the current read position and a failing write are handled.
 */
#include "scan/Aes128.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QByteArray>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

using namespace scan;

namespace {

std::vector<std::uint8_t> hex(const char *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return {bytes.begin(), bytes.end()};
}

// Value-initialises the array, so bytes past the end of a shorter hex text stay zero; the text
// must not hold more bytes than A has elements.
template <class A>
A arrayOf(const char *text)
{
    A a{};
    const auto bytes = hex(text);
    std::copy(bytes.begin(), bytes.end(), a.begin());
    return a;
}

// Uses the memory form of Decrypt_AES_CBC, whose output buffer must already be as long as the
// ciphertext.
std::vector<std::uint8_t> decryptCbc(const std::vector<std::uint8_t> &cipher, const AesKey &key, const AesBlock &iv)
{
    std::vector<std::uint8_t> plain(cipher.size());
    Decrypt_AES_CBC(cipher, key, iv, plain);
    return plain;
}

// OpenSSL's AES-128-CBC without padding, as the reference.
std::vector<std::uint8_t> opensslCbc(bool encrypt, const std::vector<std::uint8_t> &in, const AesKey &key,
                                     const AesBlock &iv)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // One spare block of room beyond the input is left for EVP_CipherUpdate; with padding off the
    // final call adds nothing for whole blocks.
    std::vector<std::uint8_t> out(in.size() + 16);
    int len = 0;
    int tail = 0;
    EVP_CipherUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, out.data() + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    // Trims to the bytes actually produced, the update's len plus the final call's tail.
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

// With a zero IV, CBC decryption of the first block gives the same result as decrypting that block
// alone, which the single-block test relies on.
const AesBlock kZeroIv{};

} // namespace

TEST(Aes128, KeyExpansionMatchesTheStandardExample)
{
    // Words packed with the first schedule byte lowest: a0fafe17 reads 0x17FEFAA0.
    const AesKeySchedule w = Expand_AES_Key_128(arrayOf<AesKey>("2b3f4c92420bce57e3989dce43c2c7c5"));
    // Key bytes 2b 7e 15 16 taken with the first byte lowest give 0x16157E2B, so the first four
    // words are the key itself.
    EXPECT_EQ(w[0], 0x16157E2Bu);
    EXPECT_EQ(w[4], 0x17FEFAA0u);
    // Index 43 is the last word of the 44-word schedule, eleven round keys of four words each.
    EXPECT_EQ(w[43], 0xA60C63B6u);
}

TEST(Aes128, SingleBlockStandardVectorDecrypts)
{
    const AesKey key = arrayOf<AesKey>("009e604a6e419cd6a010ed980eea3d8a");
    const auto expected = hex("00112233445566778899aabbccddeeff");
    const auto cipher = hex("691f40f880bf48bf793a4bd923d220f5");

    EXPECT_EQ(decryptCbc(cipher, key, kZeroIv), expected);
    const AesBlock block =
        Decrypt_AES_Block(arrayOf<AesBlock>("691f40f880bf48bf793a4bd923d220f5"), Expand_AES_Key_For_Decryption(key));
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.end()), expected);
}

TEST(Aes128, CbcStandardVectorDecryptsChainedBlocks)
{
    const AesKey key = arrayOf<AesKey>("2b3f4c92420bce57e3989dce43c2c7c5");
    const AesBlock iv = arrayOf<AesBlock>("009e604a6e419cd6a010ed980eea3d8a");
    const auto cipher = hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                            "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    const auto plain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                           "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    EXPECT_EQ(decryptCbc(cipher, key, iv), plain);

    // In place, as a received telegram is decrypted over itself.
    auto buffer = cipher;
    // Source and destination are the same vector; this passes only if each ciphertext block is
    // still available for chaining into the next block after its plaintext is written.
    Decrypt_AES_CBC(buffer, key, iv, buffer);
    EXPECT_EQ(buffer, plain);

    // Through streams: Count 0 rewinds the source and takes all of it.
    QByteArray source(reinterpret_cast<const char *>(cipher.data()), static_cast<int>(cipher.size()));
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    // The source sits past the first block, yet the whole plaintext is expected, so a count of 0
    // must also rewind the source.
    in.seek(16);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Decrypt_AES_CBC(in, 0, key, out, iv);
    EXPECT_EQ(out.data(), QByteArray(reinterpret_cast<const char *>(plain.data()), static_cast<int>(plain.size())));
}

TEST(Aes128, StreamCountIsLimitedToTheBytesLeft)
{
    const AesKey key = arrayOf<AesKey>("2b3f4c92420bce57e3989dce43c2c7c5");
    const AesBlock iv = arrayOf<AesBlock>("009e604a6e419cd6a010ed980eea3d8a");
    QByteArray source = QByteArray::fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // 1000 is far more than the 32 bytes in the source; both blocks and nothing more are expected,
    // so the count is cut to what is left.
    Decrypt_AES_CBC(in, 1000, key, out, iv);
    EXPECT_EQ(out.data(), QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"));
}

TEST(Aes128, NothingToDecryptWritesNothing)
{
    QBuffer in;
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // An empty source with count 0 is not an error and must leave the output empty.
    Decrypt_AES_CBC(in, 0, AesKey{}, out, kZeroIv);
    EXPECT_TRUE(out.data().isEmpty());
}

TEST(Aes128, PartialBlockIsRefusedBeforeAnythingIsWritten)
{
    QByteArray source(20, '\x11');
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        // 20 is not a multiple of 16, so the call must throw EAESError and write nothing.
        Decrypt_AES_CBC(in, 20, AesKey{}, out, kZeroIv);
        FAIL() << "no error for 20 bytes";
    } catch (const EAESError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid buffer size for decryption"));
    }
    EXPECT_TRUE(out.data().isEmpty());

    std::vector<std::uint8_t> memory(20, 0x11);
    const auto before = memory;
    // In the memory form the buffer must stay unchanged after the throw.
    EXPECT_THROW(Decrypt_AES_CBC(memory, AesKey{}, kZeroIv, memory), EAESError);
    EXPECT_EQ(memory, before);
}

TEST(Aes128, FailedWriteIsReported)
{
    QByteArray source(32, '\x22');
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    // A destination opened read-only makes every write fail.
    out.open(QIODevice::ReadOnly);
    try {
        Decrypt_AES_CBC(in, 0, AesKey{}, out, kZeroIv);
        FAIL() << "no error for a read-only destination";
    } catch (const EAESError &) {
        FAIL() << "a write failure is not a size error";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Stream write error"));
    }
}

TEST(Aes128, AgreesWithOpenSslOnRandomKeysIvsAndMessages)
{
    // A fixed seed repeats the same 500 rounds on every run, so a failing round can be reproduced.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> blocks(1, 16);
    for (int round = 0; round < 500; ++round) {
        AesKey key;
        AesBlock iv;
        for (auto &b : key)
            b = static_cast<std::uint8_t>(byte(random));
        for (auto &b : iv)
            b = static_cast<std::uint8_t>(byte(random));
        // Between 1 and 16 whole blocks, since neither side pads.
        std::vector<std::uint8_t> message(static_cast<std::size_t>(16 * blocks(random)));
        for (auto &b : message)
            b = static_cast<std::uint8_t>(byte(random));

        // The message both as a plaintext that OpenSSL encrypts and as a
        // ciphertext that OpenSSL decrypts.
        ASSERT_EQ(decryptCbc(opensslCbc(true, message, key, iv), key, iv), message) << "round " << round;
        // The same random bytes read as ciphertext must decrypt identically here and in OpenSSL.
        ASSERT_EQ(decryptCbc(message, key, iv), opensslCbc(false, message, key, iv)) << "round " << round;
    }
}
