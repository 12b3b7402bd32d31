/*
 * Seals a small calendar under a password and checks what opening gives back: the exact bytes and
 * a reusable key, or a status that says why not, with no content. Most tests share one sealed
 * string, made once because each key derivation costs time, and alter only copies of it. The
 * refusals follow the order of the checks: magic, version and cost parameters are judged from the
 * header alone, while everything else shows up only when the tag fails to authenticate. A key won
 * from opening can seal and open again without another derivation, as long as the salt stays the
 * same.
 */
#include "storage/sealed_calendar.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quindra {
namespace {

// The least cost a file may state keeps each derivation here short.
constexpr KdfParams kFast = kMinimumKdfParams;
// The word skrivnost is a marker: one test searches the sealed bytes for it to show that the
// content is not readable there.
const std::string kPlain = "1\r\nM45000\r\nM45028\r\no45014\r\nxskrivnost\r\n";

// The default ends in non-ASCII letters, so a near miss such as a final z for ž differs only in
// its last character.
SecretBytes Password(std::string_view text = "geslo čšž") { return SecretBytes::CopyOf(text); }

class SealedCalendarTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. A failed seal ends in value() here, before a
  // test could dereference the pointer.
  static void SetUpTestSuite() {
    sealed_ = new std::string(SealCalendar(kPlain, Password(), kFast).value());
  }
  static void TearDownTestSuite() {
    delete sealed_;
    sealed_ = nullptr;
  }
  static const std::string& Sealed() { return *sealed_; }

 private:
  static std::string* sealed_;
};

std::string* SealedCalendarTest::sealed_ = nullptr;

TEST_F(SealedCalendarTest, OpensToTheSameBytes) {
  const OpenedCalendar opened = OpenSealedCalendar(Sealed(), Password());
  ASSERT_EQ(opened.Status, SealedStatus::kOpened);
  EXPECT_EQ(opened.Plain.View(), kPlain);
  // Sealing adds a fixed amount and no padding, so the length of the calendar can be read off the
  // size of the file.
  EXPECT_EQ(Sealed().size(), kSealedHeaderSize + kPlain.size() + kTagSize);
  EXPECT_EQ(Sealed().find("skrivnost"), std::string::npos);
}

// The same content and password must still give a different file, since the fresh salt leads to a
// different key.
TEST_F(SealedCalendarTest, EverySealDrawsFreshSaltAndNonce) {
  const std::string again = SealCalendar(kPlain, Password(), kFast).value();
  const SealedHeader first = ParseSealedHeader(Sealed()).Header;
  const SealedHeader second = ParseSealedHeader(again).Header;
  EXPECT_NE(first.Salt, second.Salt);
  EXPECT_NE(first.Nonce, second.Nonce);
  EXPECT_EQ(second.Params, kFast);
  EXPECT_EQ(OpenSealedCalendar(again, Password()).Plain.View(), kPlain);
}

// Later saves of an opened calendar keep its key and salt and draw only a new nonce.
TEST_F(SealedCalendarTest, KeyFromOpeningSealsLaterSaves) {
  const OpenedCalendar opened = OpenSealedCalendar(Sealed(), Password());
  // Stops the test here if no key came back, because the lines below dereference it.
  ASSERT_TRUE(opened.Key);
  const std::string changed = kPlain + "i45020\r\n";
  const std::string resaved = SealWithKey(*opened.Key, changed);
  const SealedHeader before = ParseSealedHeader(Sealed()).Header;
  const SealedHeader after = ParseSealedHeader(resaved).Header;
  EXPECT_EQ(after.Salt, before.Salt);
  EXPECT_EQ(after.Params, before.Params);
  EXPECT_NE(after.Nonce, before.Nonce);
  // Even identical content sealed twice under one key must differ. Repeating a nonce with the same
  // key would break the encryption, so each call has to draw its own.
  EXPECT_NE(SealWithKey(*opened.Key, changed), resaved);
  EXPECT_EQ(OpenSealedCalendar(resaved, Password()).Plain.View(), changed);
  const OpenedCalendar reopened = OpenWithKey(resaved, *opened.Key);
  EXPECT_EQ(reopened.Status, SealedStatus::kOpened);
  EXPECT_EQ(reopened.Plain.View(), changed);
  // A file of another salt needs its own derivation.
  EXPECT_EQ(OpenWithKey(SealCalendar(changed, Password(), kFast).value(), *opened.Key).Status,
            SealedStatus::kWrongPasswordOrDamaged);
}

TEST_F(SealedCalendarTest, KeyRecognisesItsPassword) {
  const OpenedCalendar opened = OpenSealedCalendar(Sealed(), Password());
  ASSERT_TRUE(opened.Key);
  EXPECT_TRUE(opened.Key->Matches(Password()));
  EXPECT_FALSE(opened.Key->Matches(Password("geslo čšz")));
}

// The wrong passwords are a near miss, an empty one and the right one with a trailing space, which
// must not be trimmed away. The status cannot tell a wrong password from damage, as both only make
// authentication fail.
TEST_F(SealedCalendarTest, WrongPasswordOpensNothing) {
  for (const std::string_view wrong : {"geslo čšz", "", "geslo čšž "}) {
    const OpenedCalendar opened = OpenSealedCalendar(Sealed(), Password(wrong));
    EXPECT_EQ(opened.Status, SealedStatus::kWrongPasswordOrDamaged) << wrong;
    EXPECT_TRUE(opened.Plain.empty());
    EXPECT_FALSE(opened.Key);
  }
}

TEST_F(SealedCalendarTest, OneFlippedBitAnywhereIsRefused) {
  const std::size_t tag = Sealed().size() - kTagSize;
  struct Case {
    const char* field;
    std::size_t offset;
    unsigned char bit;
    SealedStatus status;
  };
  // Offsets follow the header: magic 0 to 7, version 8 and 9, opslimit 10 to 17, memlimit 18 to
  // 25, salt 26 to 41, nonce 42 to 65, then content and tag. Numbers are stored low byte first, so
  // bit 0x04 of byte 21 is 2^26 in memlimit; clearing it takes the least limit, 64 MiB, to zero. A
  // change to the layout has to be carried over here.
  const Case cases[] = {
      {"magic, first byte", 0, 0x01, SealedStatus::kNotSealed},
      {"magic, last byte", 7, 0x80, SealedStatus::kNotSealed},
      {"version", 8, 0x02, SealedStatus::kUnknownVersion},
      {"version, high byte", 9, 0x01, SealedStatus::kUnknownVersion},
      {"opslimit, still acceptable", 10, 0x01, SealedStatus::kWrongPasswordOrDamaged},
      {"opslimit, high byte", 17, 0x80, SealedStatus::kBadParameters},
      {"memlimit, still acceptable", 18, 0x01, SealedStatus::kWrongPasswordOrDamaged},
      {"memlimit, to zero", 21, 0x04, SealedStatus::kBadParameters},
      {"memlimit, high byte", 25, 0x01, SealedStatus::kBadParameters},
      {"salt, first byte", 26, 0x01, SealedStatus::kWrongPasswordOrDamaged},
      {"salt, last byte", 41, 0x80, SealedStatus::kWrongPasswordOrDamaged},
      {"nonce, first byte", 42, 0x01, SealedStatus::kWrongPasswordOrDamaged},
      {"nonce, last byte", 65, 0x80, SealedStatus::kWrongPasswordOrDamaged},
      {"content, first byte", 66, 0x01, SealedStatus::kWrongPasswordOrDamaged},
      {"content, last byte", tag - 1, 0x80, SealedStatus::kWrongPasswordOrDamaged},
      {"tag, first byte", tag, 0x01, SealedStatus::kWrongPasswordOrDamaged},
      {"tag, last byte", Sealed().size() - 1, 0x80, SealedStatus::kWrongPasswordOrDamaged},
  };
  for (const Case& c : cases) {
    std::string tampered = Sealed();
    tampered[c.offset] = static_cast<char>(tampered[c.offset] ^ c.bit);
    const OpenedCalendar opened = OpenSealedCalendar(tampered, Password());
    EXPECT_EQ(opened.Status, c.status) << c.field;
    EXPECT_TRUE(opened.Plain.empty()) << c.field;
  }
}

TEST_F(SealedCalendarTest, CutFileIsRefused) {
  // Most sizes end exactly at a field boundary, while 5 and 9 fall inside the magic and the
  // version. At 81 the 66-byte header is whole, but the 15 bytes left are too few for a tag.
  for (const std::size_t size : {0, 5, 8, 9, 10, 18, 26, 42, 66, 81}) {
    EXPECT_EQ(OpenSealedCalendar(Sealed().substr(0, size), Password()).Status,
              SealedStatus::kTruncated)
        << size;
  }
  // Cut within the content or the tag, the header whole: only authentication can tell.
  EXPECT_EQ(OpenSealedCalendar(Sealed().substr(0, Sealed().size() - 1), Password()).Status,
            SealedStatus::kWrongPasswordOrDamaged);
  // An added byte moves the place where the tag is read, so trailing data is refused instead of
  // ignored.
  EXPECT_EQ(OpenSealedCalendar(Sealed() + '\0', Password()).Status,
            SealedStatus::kWrongPasswordOrDamaged);
}

// A crafted header is refused before Argon2id runs: asking for 1 TiB would otherwise end in
// a failed allocation, and 2^32 passes in a derivation of hours.
TEST_F(SealedCalendarTest, HugeParametersAreRefusedBeforeDeriving) {
  for (const KdfParams huge :
       {KdfParams{2, std::uint64_t{1} << 40}, KdfParams{0xffffffff, kFast.MemLimit},
        KdfParams{~std::uint64_t{0}, ~std::uint64_t{0}}}) {
    // Only the parameters change and the rest stays genuine, so the refusal can come from nothing
    // else.
    SealedHeader header = ParseSealedHeader(Sealed()).Header;
    header.Params = huge;
    const std::string crafted = SerializeSealedHeader(header) + Sealed().substr(kSealedHeaderSize);
    EXPECT_EQ(OpenSealedCalendar(crafted, Password()).Status, SealedStatus::kBadParameters);
  }
  // When sealing, a cost below the minimum is an error of the caller and throws, whereas the same
  // fault in a file is reported as a status.
  EXPECT_THROW(SealCalendar(kPlain, Password(), {1, kFast.MemLimit}), std::invalid_argument);
}

TEST(SealedCalendarEdgeTest, EmptyContentRoundTrips) {
  const std::string sealed = SealCalendar("", Password(), kFast).value();
  ASSERT_EQ(sealed.size(), kSealedHeaderSize + kTagSize);
  const OpenedCalendar opened = OpenSealedCalendar(sealed, Password());
  // Plain is empty after a refusal too, so only the status shows that this opening succeeded.
  EXPECT_EQ(opened.Status, SealedStatus::kOpened);
  EXPECT_TRUE(opened.Plain.empty());
}

TEST(SealedStatusTest, EveryRefusalHasItsOwnReason) {
  const QString wrong = SealedStatusReason(SealedStatus::kWrongPasswordOrDamaged);
  EXPECT_EQ(wrong, QStringLiteral("napačno geslo ali poškodovana datoteka"));
  QStringList reasons;
  // The list is kept by hand: a new refusal status has to be added here, or a reason it shares
  // with another goes unnoticed.
  for (const SealedStatus status :
       {SealedStatus::kNotSealed, SealedStatus::kTruncated, SealedStatus::kUnknownVersion,
        SealedStatus::kBadParameters, SealedStatus::kWrongPasswordOrDamaged,
        SealedStatus::kOutOfMemory}) {
    const QString reason = SealedStatusReason(status);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reasons.contains(reason));
    reasons << reason;
  }
}

}  // namespace
}  // namespace quindra
