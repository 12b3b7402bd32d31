#include "import/zip_source.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace quindra {
namespace {

struct NameRank {
  std::string_view Ending;
  int Rank;
};

// Lower ranks are tried first.
constexpr std::array<NameRank, 9> kNameRanks = {{
    {"/export.xml", 0},
    {"/measurements.json", 0},
    {".cluedata", 1},
    {".json", 2},
    {".json.gz", 2},
    {".csv", 3},
    {".txt", 4},
    {".gz", 4},
    {".xml", 5},
}};
constexpr int kUnknownRank = 6;

int RankOf(const std::string& name) {
  const std::string path = "/" + name;
  for (const NameRank& rank : kNameRanks) {
    if (path.ends_with(rank.Ending)) return rank.Rank;
  }
  return kUnknownRank;
}

bool IsCandidate(const std::string& name) {
  if (name.empty() || name.ends_with('/') || name.starts_with("__MACOSX/")) return false;
  const std::size_t slash = name.rfind('/');
  const std::string_view base =
      std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  return !base.starts_with("._");
}

QString ZipReason(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

ImportError ErrorOfCode(const QString& file_name, int code, bool encrypted) {
  switch (code) {
    case ZIP_ER_NOPASSWD:
      return PasswordError(file_name, ImportErrorKind::kPasswordRequired);
    case ZIP_ER_WRONGPASSWD:
      return PasswordError(file_name, ImportErrorKind::kWrongPassword);
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      // A wrong password can slip past the short check value and shows only in the data.
      if (encrypted) return PasswordError(file_name, ImportErrorKind::kWrongPassword);
      [[fallthrough]];
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
      return BrokenError(file_name, QStringLiteral("arhiv ZIP: %1").arg(ZipReason(code)));
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_COMPNOTSUPP:
      return UnknownFormatError(file_name);
    default:
      return UnreadableError(file_name, ZipReason(code));
  }
}

}  // namespace

ZipMemberDevice::ZipMemberDevice(zip_file_t* file, bool encrypted, zip_uint64_t size)
    : file_(file), encrypted_(encrypted), size_(size) {
  open(QIODevice::ReadOnly);
}

ZipMemberDevice::~ZipMemberDevice() { zip_fclose(file_); }

double ZipMemberDevice::Progress() const {
  return size_ == 0 ? 1.0 : static_cast<double>(read_) / static_cast<double>(size_);
}

qint64 ZipMemberDevice::readData(char* data, qint64 max_size) {
  if (error_code_ != 0) return -1;
  const zip_int64_t read = zip_fread(file_, data, static_cast<zip_uint64_t>(max_size));
  if (read < 0) {
    error_code_ = zip_error_code_zip(zip_file_get_error(file_));
    if (error_code_ == 0) error_code_ = ZIP_ER_READ;
    return -1;
  }
  read_ += static_cast<zip_uint64_t>(read);
  return read;
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::variant<std::unique_ptr<ZipArchive>, ImportError> ZipArchive::Open(int fd,
                                                                        const QString& file_name) {
  int code = 0;
  zip_t* archive = zip_fdopen(fd, ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    close(fd);
    return ErrorOfCode(file_name, code, false);
  }
  return std::unique_ptr<ZipArchive>(new ZipArchive(archive, file_name));
}

std::vector<ZipMember> ZipArchive::Candidates() const {
  std::vector<ZipMember> members;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    if (!(stat.valid & ZIP_STAT_NAME) || !IsCandidate(stat.name)) continue;
    members.push_back(
        {static_cast<zip_uint64_t>(i), stat.name, (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0,
         (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE});
  }
  std::stable_sort(members.begin(), members.end(), [](const ZipMember& a, const ZipMember& b) {
    return RankOf(a.Name) < RankOf(b.Name);
  });
  return members;
}

std::variant<std::unique_ptr<ZipMemberDevice>, ImportError> ZipArchive::OpenMember(
    const ZipMember& member, const std::optional<std::string>& password) const {
  if (member.Encrypted && !password) {
    return PasswordError(file_name_, ImportErrorKind::kPasswordRequired);
  }
  zip_file_t* file = zip_fopen_index_encrypted(archive_, member.Index, 0,
                                               member.Encrypted ? password->c_str() : nullptr);
  if (file == nullptr) {
    return ErrorOfCode(file_name_, zip_error_code_zip(zip_get_error(archive_)), member.Encrypted);
  }
  return std::make_unique<ZipMemberDevice>(file, member.Encrypted, member.Size);
}

ImportError ZipArchive::ReadError(const ZipMemberDevice& device) const {
  return ErrorOfCode(file_name_, device.ErrorCode(), device.Encrypted());
}

}  // namespace quindra
