#include "import/zip_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "storage/system_error_text.h"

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

// libzip's reasons in Slovenian; its own texts are English.
QString ZipReason(int code) {
  switch (code) {
    case ZIP_ER_MULTIDISK:
      return QStringLiteral("arhiv je razdeljen na več delov");
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
      return QStringLiteral("po datoteki se ni mogoče premikati");
    case ZIP_ER_READ:
      return QStringLiteral("napaka pri branju");
    case ZIP_ER_CRC:
      return QStringLiteral("kontrolna vsota se ne ujema");
    case ZIP_ER_NOENT:
      return QStringLiteral("datoteke v arhivu ni");
    case ZIP_ER_OPEN:
      return QStringLiteral("arhiva ni mogoče odpreti");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return QStringLiteral("stisnjeni podatki so poškodovani");
    case ZIP_ER_MEMORY:
      return QStringLiteral("ni dovolj pomnilnika");
    case ZIP_ER_COMPNOTSUPP:
      return QStringLiteral("način stiskanja ni podprt");
    case ZIP_ER_EOF:
      return QStringLiteral("arhiv se prezgodaj konča");
    case ZIP_ER_NOZIP:
      return QStringLiteral("to ni arhiv ZIP");
    case ZIP_ER_INCONS:
      return QStringLiteral("kazalo arhiva se ne ujema z vsebino");
    case ZIP_ER_ENCRNOTSUPP:
      return QStringLiteral("način šifriranja ni podprt");
    case ZIP_ER_NOPASSWD:
      return QStringLiteral("potrebno je geslo");
    case ZIP_ER_WRONGPASSWD:
      return QStringLiteral("geslo ni pravo");
    case ZIP_ER_CANCELLED:
      return QStringLiteral("branje je preklicano");
    default:
      // Codes that only writing or a misuse of the library gives.
      return QStringLiteral("notranja napaka knjižnice libzip (%1)").arg(code);
  }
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
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_NOENT:
      return BrokenError(file_name, QStringLiteral("arhiv ZIP: %1").arg(ZipReason(code)));
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_COMPNOTSUPP:
      return UnknownFormatError(file_name);
    case ZIP_ER_CANCELLED:
      return CancelledError();
    default:
      return UnreadableError(file_name, ZipReason(code));
  }
}

// The password with a NUL after it, as libzip takes it.
SecretBytes NullTerminated(const SecretBytes& password) {
  SecretBytes terminated(password.size() + 1);
  std::copy(password.data(), password.data() + password.size(), terminated.data());
  return terminated;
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
  // One byte beyond the declared size is asked for, so that a member giving more is noticed.
  const zip_uint64_t wanted =
      std::min<zip_uint64_t>(static_cast<zip_uint64_t>(max_size), size_ - read_ + 1);
  const zip_int64_t read = zip_fread(file_, data, wanted);
  if (read < 0) {
    error_code_ = zip_error_code_zip(zip_file_get_error(file_));
    if (error_code_ == 0) error_code_ = ZIP_ER_READ;
    return -1;
  }
  read_ += static_cast<zip_uint64_t>(read);
  if (read_ > size_) {
    error_code_ = ZIP_ER_INCONS;
    return -1;
  }
  return read;
}

ZipArchive::~ZipArchive() {
  zip_discard(archive_);
  if (layout_fd_ >= 0) close(layout_fd_);
}

std::variant<std::unique_ptr<ZipArchive>, ImportError> ZipArchive::Open(int fd,
                                                                        const QString& file_name) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    const int error = errno;
    close(fd);
    return UnreadableError(file_name, SystemErrorText(error));
  }
  // Not ZIP_CHECKCONS: it refuses archives whose local headers leave the sizes to a data
  // descriptor, as Apple Health's own export does. Each member is checked before it is read
  // (Implausible) and its CRC when it has been read to its end.
  const auto file_size = static_cast<zip_uint64_t>(status.st_size);
  std::optional<std::vector<ZipMemberPlace>> layout = ReadZipLayout(fd, file_size);
  const int layout_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  int code = 0;
  zip_t* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
  if (archive == nullptr) {
    close(fd);
    if (layout_fd >= 0) close(layout_fd);
    return ErrorOfCode(file_name, code, false);
  }
  // The layout serves only when it names the members libzip sees.
  if (layout && static_cast<zip_int64_t>(layout->size()) != zip_get_num_entries(archive, 0))
    layout.reset();
  return std::unique_ptr<ZipArchive>(
      new ZipArchive(archive, file_name, file_size, layout_fd, std::move(layout)));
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
         (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0,
         (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE,
         (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE});
  }
  std::stable_sort(members.begin(), members.end(), [](const ZipMember& a, const ZipMember& b) {
    return RankOf(a.Name) < RankOf(b.Name);
  });
  return members;
}

std::optional<ImportError> ZipArchive::Implausible(const ZipMember& member) const {
  const QString name = QString::fromUtf8(member.Name);
  // A local header of 30 bytes and the name come before the data.
  const zip_uint64_t header = 30 + member.Name.size();
  const bool outside = layout_ && layout_fd_ >= 0 && member.Index < layout_->size() &&
                       !ZipMemberInsideFile(layout_fd_, file_size_, (*layout_)[member.Index]);
  if (outside || member.CompressedSize > file_size_ ||
      file_size_ - member.CompressedSize < header) {
    return BrokenError(file_name_,
                       QStringLiteral("arhiv ZIP: »%1« sega čez konec datoteke").arg(name));
  }
  const zip_uint64_t ratio_cap = member.CompressedSize * kMaxZipRatio;
  if (member.Size > kMaxZipMemberSize || (member.Compressed && member.Size > ratio_cap)) {
    return BrokenError(file_name_,
                       QStringLiteral("arhiv ZIP: »%1« bi se razširil v %2 MB, več, kot je "
                                      "mogoče za zgodovino")
                           .arg(name)
                           .arg(member.Size / (1024 * 1024)));
  }
  return std::nullopt;
}

std::variant<std::unique_ptr<ZipMemberDevice>, ImportError> ZipArchive::OpenMember(
    const ZipMember& member, const std::optional<SecretBytes>& password) const {
  if (auto refusal = Implausible(member)) return *refusal;
  if (member.Encrypted && !password) {
    return PasswordError(file_name_, ImportErrorKind::kPasswordRequired);
  }
  // libzip takes the password as a C string, ended here in locked memory wiped on return.
  // libzip keeps a copy of its own, and the keys it derives, in its ordinary heap while the
  // member is open: that copy is beyond our reach, neither locked nor wiped by us.
  const SecretBytes terminated = member.Encrypted ? NullTerminated(*password) : SecretBytes();
  zip_file_t* file = zip_fopen_index_encrypted(
      archive_, member.Index, 0,
      member.Encrypted ? reinterpret_cast<const char*>(terminated.data()) : nullptr);
  if (file == nullptr) {
    return ErrorOfCode(file_name_, zip_error_code_zip(zip_get_error(archive_)), member.Encrypted);
  }
  return std::make_unique<ZipMemberDevice>(file, member.Encrypted, member.Size);
}

ImportError ZipArchive::ReadError(const ZipMemberDevice& device) const {
  return ErrorOfCode(file_name_, device.ErrorCode(), device.Encrypted());
}

}  // namespace quindra
