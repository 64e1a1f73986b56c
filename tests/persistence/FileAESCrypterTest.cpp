/*
 * Checks the encrypted record files from two sides: the bytes on disk and the status, text and log
 * lines a read gives back. The fixture owns a temporary folder and one path in it; Write encrypts
 * a text to that path and returns the raw bytes, and Read decrypts whatever the path now holds.
 * Damage tests put altered bytes there between the two. A LogCapture is opened just before the
 * call under test, because several tests tell failures apart only by the line logged. The
 * parameterized tests at the end trade files with the openssl program and skip when it cannot be
 * run.
 */
#include "persistence/FileAESCrypter.h"

#include "OpensslCommand.h"
#include "RecordFiles.h"
#include "persistence/ConfigData.h"
#include "persistence/GameData.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreData.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using Status = FileAESCrypter::Status;

// Both keys are 16 characters, the length AES-128 takes, so a failure under kOtherKey comes from
// the decrypted data and not from a key refused for its length.
constexpr std::string_view kKey = "Q4r8L1x6W2p7K9z3";
constexpr std::string_view kOtherKey = "0123456789abcdef";
// UTF-8 bytes spelled as escapes, so the test does not depend on the encoding of the source. The
// text is 27 bytes long, more than its number of visible characters, which shows that sizes are
// counted in bytes.
constexpr const char* kNonAscii =
    "{\"Label\":\"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xc3\xa9t\xc3\xa9\"}";
// The two log lines mark two stages of a read: this one when the counts do not fit the file,
// kLogAes when the counts fit but the cipher cannot be decrypted.
constexpr const char* kLogFailure = "DecryptFromFile exception error";
constexpr const char* kLogAes = "DecryptAes Error";

// Reads four bytes, lowest first, so 10 00 00 00 gives 16 on any machine. The step through
// unsigned char keeps a byte such as 0xf0 from being sign-extended into the higher bits. The
// caller must make sure that offset + 4 lies within the string.
std::int32_t countAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

// The inverse of countAt, used to forge counts. Shifting the unsigned value gives negative counts
// their two's complement bytes: -16 becomes f0 ff ff ff.
std::string countBytes(std::int32_t count) {
    const auto value = static_cast<std::uint32_t>(count);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    return bytes;
}

class FileAESCrypterTest : public ::testing::Test {
protected:
    // Returns the file as it lies on disk, container header included, so that tests can cut it,
    // alter it or compare it.
    std::string Write(std::string_view text) {
        EXPECT_TRUE(FileAESCrypter::EncryptToFile(text, path_, kKey));
        return *platform::ReadFileBytes(path_);
    }
    Status Read(std::string& text, std::string_view key = kKey) {
        return FileAESCrypter::DecryptFromFile(text, path_, key);
    }

    // Must stay declared before path_, whose initializer calls it; members are initialized in
    // declaration order.
    test::TemporaryDataFolder folder_;
    std::string path_ = folder_.File("record.dat");
};

TEST_F(FileAESCrypterTest, ContainerLayout) {
    for (const std::string_view text : {"", "0123456789abcdef", "{\"Coin\":12}", kNonAscii}) {
        const std::string bytes = Write(text);
        // Stops the test before the fixed offsets below are used on a file too short for them. The
        // header takes 4 + 16 + 4 = 24 bytes.
        ASSERT_GE(bytes.size(), 24u);
        // The length 4 is passed because the literal contains zero bytes; without it the string
        // would end after the first byte.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\x10\0\0\0", 4));
        const std::string iv = bytes.substr(4, 16);
        EXPECT_EQ(iv.find_first_not_of("0123456789abcdef"), std::string::npos) << iv;
        const std::int32_t cipherCount = countAt(bytes, 20);
        // Padding adds between 1 and 16 bytes, so a text of whole blocks gains another block: 16
        // bytes give (1 + 1) * 16 = 32, while the 11 bytes of the Coin text give 16.
        EXPECT_EQ(cipherCount, static_cast<std::int32_t>((text.size() / 16 + 1) * 16)) << text;
        EXPECT_EQ(bytes.size(), 24u + static_cast<std::size_t>(cipherCount));
        // Decrypts with the platform function rather than Read, so a mistake shared by the writer
        // and the reader of the container cannot hide itself.
        EXPECT_EQ(platform::DecryptAes128Cbc(kKey, iv, bytes.substr(24)), std::string(text));
    }
}

// Writes the same text twice. Only the IV differs between the writes, and because CBC mixes it
// into the first block, the cipher differs too. Tests that need repeatable bytes therefore build
// the container themselves with a fixed IV.
TEST_F(FileAESCrypterTest, EachWriteHasANewIvAndReadsBackTheSame) {
    const std::string first = Write("{\"Best\":[1,2,3]}");
    std::string text;
    ASSERT_EQ(Read(text), Status::Exist);
    EXPECT_EQ(text, "{\"Best\":[1,2,3]}");
    const std::string second = Write("{\"Best\":[1,2,3]}");
    EXPECT_NE(first.substr(4, 16), second.substr(4, 16));
    EXPECT_NE(first, second);
    ASSERT_EQ(Read(text), Status::Exist);
    EXPECT_EQ(text, "{\"Best\":[1,2,3]}");
}

TEST_F(FileAESCrypterTest, WritingCreatesTheMissingFolder) {
    const std::string nested = folder_.File("deeper/still/record.dat");
    ASSERT_TRUE(FileAESCrypter::EncryptToFile("{}", nested, kKey));
    std::string text;
    EXPECT_EQ(FileAESCrypter::DecryptFromFile(text, nested, kKey), Status::Exist);
    EXPECT_EQ(text, "{}");
}

TEST_F(FileAESCrypterTest, AnUnusableKeyWritesNothing) {
    test::LogCapture log;
    EXPECT_FALSE(FileAESCrypter::EncryptToFile("{}", path_, "short"));
    // The key has to be refused before the path is touched; otherwise a bad key could leave an
    // empty or partial file that later reads as damage.
    EXPECT_FALSE(platform::FileExists(path_));
    EXPECT_TRUE(log.Contains("EncryptAes Error"));
}

TEST_F(FileAESCrypterTest, MissingFileIsNotExistWithoutALogLine) {
    test::LogCapture log;
    // Starts with content so that the check below proves the read cleared it. The record further
    // down starts filled for the same reason.
    std::string text = "stale";
    EXPECT_EQ(Read(text), Status::NotExist);
    EXPECT_EQ(text, "");
    std::optional<ScoreData> record = ScoreData{};
    EXPECT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path_, kKey), Status::NotExist);
    EXPECT_FALSE(record);
    EXPECT_TRUE(log.Lines().empty());
}

// Pins down what a record read accepts: an unknown extra key is ignored, while a wrong type, a
// wrong array length or broken JSON is Crash. These files decrypt correctly, so nothing is logged;
// the log lines belong to the container and the cipher.
TEST_F(FileAESCrypterTest, JsonReadTakesKnownKeysAndRefusesWrongTypesWithoutALogLine) {
    ScoreData whole;
    whole.IsSent[0] = false;
    platform::Json extra = ToJson(whole);
    extra["Extra"] = "ignored";
    struct Case {
        std::string text;
        Status status;
    };
    const Case cases[] = {
        {platform::ToJsonText(extra), Status::Exist},
        {"{}", Status::Crash},
        {test::TextWith(whole, "Best", "\"many\""), Status::Crash},
        {test::TextWith(whole, "Best", "[1,2]"), Status::Crash},
        {test::TextWith(whole, "Level", ""), Status::Crash},
        {"[1,2,3]", Status::Crash},
        {"{\"Best\":", Status::Crash},
        {"", Status::Crash},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // Opened after Write, so only lines from the read are counted.
        test::LogCapture log;
        std::optional<ScoreData> record;
        EXPECT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path_, kKey), c.status) << c.text;
        EXPECT_EQ(record.has_value(), c.status == Status::Exist) << c.text;
        EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
    // The loop left the text of its last case on disk, so the good one is written again before its
    // fields are checked.
    Write(cases[0].text);
    std::optional<ScoreData> record;
    ASSERT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path_, kKey), Status::Exist);
    EXPECT_FALSE(record->IsSent[0]);
    EXPECT_EQ(record->Best[0], 0);
}

// Each record the game writes needs every one of its keys; one left out is damage.
TEST_F(FileAESCrypterTest, EveryRecordRefusesATextMissingAnyOfItsKeys) {
    const auto refusesEachMissingKey = [](const auto& whole) {
        using Record = std::decay_t<decltype(whole)>;
        // Proves first that the complete text parses, so each refusal below can only come from the
        // missing key. A failed ASSERT leaves just this lambda, and the other record types are
        // still checked.
        ASSERT_TRUE(FileAESCrypter::ParseRecord<Record>(platform::ToJsonText(ToJson(whole))));
        for (const std::string& key : test::KeysOf(whole)) {
            EXPECT_FALSE(FileAESCrypter::ParseRecord<Record>(test::TextWith(whole, key, "")))
                << key;
        }
    };
    refusesEachMissingKey(ScoreData{});
    refusesEachMissingKey(ConfigData{});
    refusesEachMissingKey(GameData{});
}

// Every way a file on disk can be wrong, with the line it must log. Each case starts from a
// good file of a known text.
TEST_F(FileAESCrypterTest, DamagedFilesAreCrashWithTheirLogLine) {
    // A fixed IV keeps the garbled last block the same on every run.
    const std::string iv = "00112233445566aa";
    // The text is 22 bytes, so the cipher is 32 bytes and the good file 56. The cuts and forged
    // counts below are made against these sizes.
    const std::string cipher = *platform::EncryptAes128Cbc(kKey, iv, "{\"Coin\":12,\"SkinId\":1}");
    const std::string good = FileAESCrypter::MakeContainer(iv, cipher);
    std::string lastBlockChanged = good;
    // Changing one cipher byte garbles the whole block it belongs to when decrypted, and with it
    // the padding at the end. The counts still fit, so the cipher stage is what refuses the file.
    lastBlockChanged.back() = static_cast<char>(lastBlockChanged.back() ^ 0x5a);
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    };
    // The cases fall into two groups. Where a count is cut off, negative, too large or at odds
    // with the file length, the container is refused. Where MakeContainer wraps an unusable IV or
    // cipher, or only cipher bytes change, the counts agree and decryption is refused. For
    // example, dropping the last byte leaves 31 cipher bytes against a count of 32.
    const Case cases[] = {
        {"zero-length file", "", kLogFailure},
        {"cut inside the first count", good.substr(0, 3), kLogFailure},
        {"cut inside the iv", good.substr(0, 10), kLogFailure},
        {"cut before the cipher count", good.substr(0, 20), kLogFailure},
        {"cut inside the cipher", good.substr(0, good.size() - 1), kLogFailure},
        {"trailing garbage", good + "x", kLogFailure},
        {"negative iv count", countBytes(-1) + good.substr(4), kLogFailure},
        {"oversized iv count", countBytes(0x7fffffff) + good.substr(4), kLogFailure},
        {"negative cipher count", good.substr(0, 20) + countBytes(-16) + cipher, kLogFailure},
        {"oversized cipher count", good.substr(0, 20) + countBytes(1 << 30) + cipher, kLogFailure},
        {"iv of 8 bytes", FileAESCrypter::MakeContainer(iv.substr(0, 8), cipher), kLogAes},
        {"empty cipher", FileAESCrypter::MakeContainer(iv, ""), kLogAes},
        {"cipher not whole blocks", FileAESCrypter::MakeContainer(iv, cipher.substr(1)), kLogAes},
        {"last block changed", lastBlockChanged, kLogAes},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomic(path_, c.bytes));
        test::LogCapture log;
        std::string text = "stale";
        EXPECT_EQ(Read(text), Status::Crash) << c.name;
        EXPECT_EQ(text, "") << c.name;
        // Compares the whole list, so a second line for the same failure would fail the test as
        // well.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.name;
        EXPECT_EQ(platform::ReadFileBytes(path_), c.bytes) << c.name << ": a read changed the file";
    }
}

// CBC lets a change of one block steer the padding of the next: setting the last plaintext
// byte to 1 makes the padding valid while the block before it decrypts to garbage. The text is
// then no record, which is Crash without a log line.
TEST_F(FileAESCrypterTest, GarbledTextWithValidPaddingIsCrashWithoutALogLine) {
    const std::string good = Write(platform::ToJsonText(ToJson(ScoreData{})));
    std::string bytes = good;
    // Offset of the last cipher block. The byte before it must belong to another cipher block, so
    // the text has to fill at least two; with a single block that byte would be part of the cipher
    // count.
    const std::size_t lastBlock = bytes.size() - 16;
    const auto padding = static_cast<unsigned char>(
        platform::DecryptAes128Cbc(kKey, good.substr(4, 16), good.substr(24))->size() % 16);
    // Each padding byte holds the number of bytes added. A text of 22 bytes leaves a remainder of
    // 6, so the padding byte is 10; a remainder of 0 gives a full block of 16.
    const unsigned char padByte = static_cast<unsigned char>(16 - padding);
    // Decryption XORs this byte into the last plaintext byte. That byte is padByte, so XORing in
    // padByte and 1 leaves 1: 0x0a ^ 0x0a ^ 0x01 = 0x01. Only one byte is then removed as padding.
    bytes[lastBlock - 1] = static_cast<char>(bytes[lastBlock - 1] ^ padByte ^ 0x01);
    ASSERT_TRUE(platform::WriteFileAtomic(path_, bytes));

    test::LogCapture log;
    std::string text;
    ASSERT_EQ(Read(text), Status::Exist); // the padding passed
    EXPECT_NE(text, platform::ToJsonText(ToJson(ScoreData{})));
    std::optional<ScoreData> record;
    EXPECT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path_, kKey), Status::Crash);
    EXPECT_FALSE(record);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileAESCrypterTest, WrongKeyIsCrashByPaddingOrAsJson) {
    // Under a wrong key the padding usually fails; about one time in 256 it happens to look
    // valid, and then the garbled text must still be refused as a record, without a log line.
    int paddingFailures = 0;
    // Each pass encrypts under a new IV, so the garbled padding differs from pass to pass. The
    // status must be Crash either way; only the log tells which check refused the file.
    for (int i = 0; i < 40; ++i) {
        FileAESCrypter::EncryptJsonToFile(ScoreData{}, path_, kKey);
        test::LogCapture log;
        std::optional<ScoreData> record;
        EXPECT_EQ(FileAESCrypter::DecryptJsonFromFile(record, path_, kOtherKey), Status::Crash);
        EXPECT_FALSE(record);
        if (!log.Lines().empty()) {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{kLogAes});
            ++paddingFailures;
        }
    }
    // All 40 passes having valid padding by chance is practically impossible, so a count of zero
    // would mean that padding failures are no longer logged.
    EXPECT_GT(paddingFailures, 0);
}

TEST_F(FileAESCrypterTest, FileCopyAndRemoveFile) {
    const std::string copy = folder_.File("copy.dat");
    ASSERT_TRUE(platform::WriteFileAtomic(copy, "keep"));
    // Nothing has been written to path_ yet. A copy without a source must fail and leave the
    // target as it was, or a failed copy would destroy the file it was meant to replace.
    EXPECT_FALSE(FileAESCrypter::FileCopy(path_, copy));
    EXPECT_EQ(platform::ReadFileBytes(copy), "keep");

    const std::string bytes = Write("{}");
    EXPECT_TRUE(FileAESCrypter::FileCopy(path_, copy));
    EXPECT_EQ(platform::ReadFileBytes(copy), bytes);

    FileAESCrypter::RemoveFile(path_);
    EXPECT_FALSE(platform::FileExists(path_));
    FileAESCrypter::RemoveFile(path_); // nothing there: nothing happens
    EXPECT_TRUE(platform::FileExists(copy));
}

// Our files against the openssl tool, both ways, including a text that is whole blocks long and
// one that is not ASCII.
class OpensslInterop : public FileAESCrypterTest,
                       public ::testing::WithParamInterface<std::string> {};

TEST_P(OpensslInterop, OpensslDecryptsOurFile) {
    const std::string bytes = Write(GetParam());
    // The openssl program works on bare cipher bytes, so the 24 header bytes are dropped and the
    // IV from the header is passed on the side.
    ASSERT_TRUE(platform::WriteFileAtomic(folder_.File("cipher.bin"), bytes.substr(24)));
    const int code =
        test::OpensslAes128Cbc(true, platform::ToHex(kKey), platform::ToHex(bytes.substr(4, 16)),
                               folder_.File("cipher.bin"), folder_.File("plain.txt"));
    // A negative code means the program could not be run, which skips the test; any other code
    // than 0 is a real failure.
    if (code < 0) {
        GTEST_SKIP() << "the openssl program is not installed";
    }
    ASSERT_EQ(code, 0);
    EXPECT_EQ(platform::ReadFileBytes(folder_.File("plain.txt")), GetParam());
}

TEST_P(OpensslInterop, WeReadAFileOpensslEncrypted) {
    // The 16 characters themselves are the IV bytes, although they look like hex digits. ToHex
    // turns them into 32 digits for the tool, and MakeContainer stores them as they are.
    const std::string iv = "0f1e2d3c4b5a6978";
    ASSERT_TRUE(platform::WriteFileAtomic(folder_.File("plain.txt"), GetParam()));
    const int code = test::OpensslAes128Cbc(false, platform::ToHex(kKey), platform::ToHex(iv),
                                            folder_.File("plain.txt"), folder_.File("cipher.bin"));
    if (code < 0) {
        GTEST_SKIP() << "the openssl program is not installed";
    }
    ASSERT_EQ(code, 0);
    const auto cipher = platform::ReadFileBytes(folder_.File("cipher.bin"));
    ASSERT_TRUE(cipher);
    ASSERT_TRUE(platform::WriteFileAtomic(path_, FileAESCrypter::MakeContainer(iv, *cipher)));
    std::string text;
    ASSERT_EQ(Read(text), Status::Exist);
    EXPECT_EQ(text, GetParam());
}

// The text of 32 characters fills two blocks exactly, so both sides must agree on a third block
// that is padding only.
INSTANTIATE_TEST_SUITE_P(Texts, OpensslInterop,
                         ::testing::Values(std::string("{\"Coin\":12,\"LangId\":-1}"),
                                           std::string("0123456789abcdef0123456789abcdef"),
                                           std::string(kNonAscii), std::string()));

// AES-128 takes a key of 16 bytes. A setting of another length would make encryption fail, and no
// record could be saved.
TEST(SaveFileKey, IsTheBuildSettingOfSixteenCharacters) {
    EXPECT_EQ(SaveFileKey().size(), 16u);
}

} // namespace
} // namespace zt
