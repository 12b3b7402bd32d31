#pragma once

#include <QString>

namespace quindra {

// Why a locked calendar (.tvkz) was not opened. Authentication cannot tell a wrong password
// from a changed byte, so both are one status; the others are recognised before any key is
// derived.
enum class SealedStatus {
  kOpened,
  kNotSealed,       // the file does not begin with the magic
  kTruncated,       // it ends within the header or before the tag
  kUnknownVersion,  // written by a later format version
  kBadParameters,   // key parameters outside what this program accepts
  kWrongPasswordOrDamaged,
  kOutOfMemory,  // the key derivation could not get its memory
};

// The reason in Slovenian, to follow "Datoteke »…« ni mogoče prebrati: ".
QString SealedStatusReason(SealedStatus status);

// The sentence for a password that could not be set: the key derivation had no memory.
QString CannotLockMessage();

}  // namespace quindra
