#include "storage/sealed_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quindra {
namespace {

SealedHeader SampleHeader() {
  SealedHeader header;
  header.Params = {3, std::uint64_t{256} << 20};
  for (std::size_t i = 0; i < kSaltSize; ++i) header.Salt[i] = static_cast<unsigned char>(0xa0 + i);
  for (std::size_t i = 0; i < kNonceSize; ++i) header.Nonce[i] = static_cast<unsigned char>(i);
  return header;
}

// The layout docs/file-formats.md documents, so that other programs can read the file.
TEST(SealedHeaderTest, LayoutIsTheDocumentedOne) {
  const std::string expected =
      std::string("TVKZ\r\n\x1a\n", 8) +                    // magic
      std::string("\x01\x00", 2) +                          // version 1, little-endian
      std::string("\x03\x00\x00\x00\x00\x00\x00\x00", 8) +  // opslimit 3
      std::string("\x00\x00\x00\x10\x00\x00\x00\x00", 8) +  // memlimit 256 MiB
      "\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf" +   // salt
      std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b", 12) +  // nonce
      "\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17";
  ASSERT_EQ(expected.size(), kSealedHeaderSize);
  EXPECT_EQ(SerializeSealedHeader(SampleHeader()), expected);
}

TEST(SealedHeaderTest, ParsesWhatItWrites) {
  const SealedHeader header = SampleHeader();
  const SealedHeaderParse parsed = ParseSealedHeader(SerializeSealedHeader(header) + "rest");
  ASSERT_EQ(parsed.Status, SealedStatus::kOpened);
  EXPECT_EQ(parsed.Header.Version, kSealedVersion);
  EXPECT_EQ(parsed.Header.Params, header.Params);
  EXPECT_EQ(parsed.Header.Salt, header.Salt);
  EXPECT_EQ(parsed.Header.Nonce, header.Nonce);
}

TEST(SealedHeaderTest, CutAtEveryFieldIsTruncated) {
  const std::string whole = SerializeSealedHeader(SampleHeader());
  // Within and after the magic, the version, both parameters, the salt and the nonce.
  for (const std::size_t size : {0, 3, 8, 9, 10, 17, 18, 25, 26, 41, 42, 65}) {
    EXPECT_EQ(ParseSealedHeader(whole.substr(0, size)).Status, SealedStatus::kTruncated) << size;
  }
}

TEST(SealedHeaderTest, RecognisesTheFormatByItsMagic) {
  const std::string whole = SerializeSealedHeader(SampleHeader());
  EXPECT_TRUE(LooksSealed(whole));
  EXPECT_TRUE(LooksSealed(whole.substr(0, 8)));
  EXPECT_FALSE(LooksSealed(whole.substr(0, 7)));
  EXPECT_FALSE(LooksSealed("1\r\nM45000\r\n"));
  // Line ends converted on the way, as a text transfer does.
  EXPECT_FALSE(LooksSealed("TVKZ\n\x1a\n" + whole.substr(8)));
  EXPECT_EQ(ParseSealedHeader("1\r\nM45000\r\n").Status, SealedStatus::kNotSealed);
  EXPECT_EQ(ParseSealedHeader("TVX").Status, SealedStatus::kNotSealed);
  EXPECT_EQ(ParseSealedHeader("TVK").Status, SealedStatus::kTruncated);
}

TEST(SealedHeaderTest, LaterVersionIsRecognisedBeforeItsFields) {
  SealedHeader header = SampleHeader();
  header.Version = 2;
  // A later version may lay out the rest differently: a short rest is no truncation.
  EXPECT_EQ(ParseSealedHeader(SerializeSealedHeader(header).substr(0, 10)).Status,
            SealedStatus::kUnknownVersion);
  header.Version = 0x0100;
  EXPECT_EQ(ParseSealedHeader(SerializeSealedHeader(header)).Status, SealedStatus::kUnknownVersion);
}

TEST(SealedHeaderTest, ParametersWithinSaneLimitsOnly) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  struct Case {
    std::uint64_t ops;
    std::uint64_t mem;
    bool acceptable;
  };
  const Case cases[] = {
      {2, 64 * kMiB, true},       // libsodium's INTERACTIVE, the least
      {3, 256 * kMiB, true},      // the default
      {4, 1024 * kMiB, true},     // SENSITIVE, the most work
      {16, 256 * kMiB, true},     // more passes for less memory: the same work
      {1, 64 * kMiB, false},      // too few passes
      {2, 64 * kMiB - 1, false},  // too little memory
      {2, 0, false},
      {2, 1024 * kMiB + 1, false},  // beyond 1 GiB
      {2, std::uint64_t{1} << 40, false},
      {5, 1024 * kMiB, false},  // beyond SENSITIVE's work
      {65, 64 * kMiB, false},
      {0xffffffff, 64 * kMiB, false},
      {~std::uint64_t{0}, ~std::uint64_t{0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KdfParamsAcceptable({c.ops, c.mem}), c.acceptable) << c.ops << " " << c.mem;
    SealedHeader header = SampleHeader();
    header.Params = {c.ops, c.mem};
    EXPECT_EQ(ParseSealedHeader(SerializeSealedHeader(header)).Status,
              c.acceptable ? SealedStatus::kOpened : SealedStatus::kBadParameters)
        << c.ops << " " << c.mem;
  }
}

}  // namespace
}  // namespace quindra
