#pragma once

#include <zip.h>

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "import/import_error.h"
#include "import/zip_layout.h"
#include "storage/secret_bytes.h"

namespace quindra {

// One member of a ZIP read as a stream, decrypted when it is protected (traditional PKWARE or
// WinZip AES; libzip checks the password and the data).
class ZipMemberDevice : public QIODevice {
 public:
  ZipMemberDevice(zip_file_t* file, bool encrypted, zip_uint64_t size);
  ~ZipMemberDevice() override;
  ZipMemberDevice(const ZipMemberDevice&) = delete;
  ZipMemberDevice& operator=(const ZipMemberDevice&) = delete;

  bool isSequential() const override { return true; }
  // libzip's error code after a failed read, 0 while none.
  int ErrorCode() const { return error_code_; }
  bool Encrypted() const { return encrypted_; }
  double Progress() const;

 protected:
  qint64 readData(char* data, qint64 max_size) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  zip_file_t* file_;
  bool encrypted_;
  zip_uint64_t size_;
  zip_uint64_t read_ = 0;
  int error_code_ = 0;
};

struct ZipMember {
  zip_uint64_t Index = 0;
  std::string Name;
  zip_uint64_t Size = 0;
  zip_uint64_t CompressedSize = 0;
  bool Compressed = false;
  bool Encrypted = false;
};

// A member larger than this, or compressed more strongly than any history is, is refused before
// a byte of it is inflated: a crafted archive could otherwise keep the import busy for hours.
inline constexpr zip_uint64_t kMaxZipMemberSize = 32ULL * 1024 * 1024 * 1024;
inline constexpr zip_uint64_t kMaxZipRatio = 500;

// An open ZIP archive. Opening and reading report failures as ImportError.
class ZipArchive {
 public:
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  ~ZipArchive();

  // Takes over the descriptor (also on failure).
  static std::variant<std::unique_ptr<ZipArchive>, ImportError> Open(int fd,
                                                                     const QString& file_name);

  // The members that may hold a history, the likeliest first: known names (export.xml,
  // measurements.json), then by extension; folders and macOS's resource forks left out.
  std::vector<ZipMember> Candidates() const;

  std::variant<std::unique_ptr<ZipMemberDevice>, ImportError> OpenMember(
      const ZipMember& member, const std::optional<SecretBytes>& password) const;

  // The error of a member that failed while it was read, or that gave more than it declared.
  ImportError ReadError(const ZipMemberDevice& device) const;

 private:
  ZipArchive(zip_t* archive, QString file_name, zip_uint64_t file_size, int layout_fd,
             std::optional<std::vector<ZipMemberPlace>> layout)
      : archive_(archive),
        file_name_(std::move(file_name)),
        file_size_(file_size),
        layout_fd_(layout_fd),
        layout_(std::move(layout)) {}

  // Why the member is refused before it is read: it reaches past the end of the file, or would
  // grow beyond the caps.
  std::optional<ImportError> Implausible(const ZipMember& member) const;

  zip_t* archive_;
  QString file_name_;
  zip_uint64_t file_size_;
  // A descriptor of our own and the places of the members, to check each before it is read.
  int layout_fd_;
  std::optional<std::vector<ZipMemberPlace>> layout_;
};

}  // namespace quindra
