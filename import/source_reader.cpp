#include "import/source_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <memory>
#include <variant>

#include "import/apple_health_parser.h"
#include "import/broken_source.h"
#include "import/clue_json_parser.h"
#include "import/date_list_parser.h"
#include "import/drip_csv_parser.h"
#include "import/flo_json_parser.h"
#include "import/format_recognition.h"
#include "import/gzip_device.h"
#include "import/json_source.h"
#include "import/periodical_json_parser.h"
#include "import/quindra_csv_parser.h"
#include "import/zip_source.h"
#include "storage/system_error_text.h"

namespace quindra {
namespace {

// A ZIP of a phone's export may hold thousands of small files; only this many are looked into.
constexpr std::size_t kMaxMembersTried = 32;
constexpr qint64 kReadChunk = 64 * 1024;

// The layers between the file and the history: the file, a ZIP member, a gzip stream.
struct OpenedSource {
  std::unique_ptr<QFile> File;
  std::unique_ptr<ZipArchive> Archive;
  std::unique_ptr<ZipMemberDevice> Member;
  std::unique_ptr<GzipDevice> Gzip;

  QIODevice& Device() const {
    if (Gzip) return *Gzip;
    if (Member) return *Member;
    return *File;
  }

  double Progress() const {
    if (Member) return Member->Progress();
    const qint64 size = File->size();
    return size > 0 ? static_cast<double>(File->pos()) / static_cast<double>(size) : 0.0;
  }

  // A failure of a layer below the parser, which the parser sees only as a short text.
  std::optional<ImportError> LayerError(const QString& file_name) const {
    if (Member && Member->ErrorCode() != 0) return Archive->ReadError(*Member);
    if (Gzip && Gzip->Failed()) {
      return BrokenError(file_name,
                         QStringLiteral("stisnjeni podatki (gzip) so poškodovani ali prekratki"));
    }
    if (File && File->error() != QFileDevice::NoError) {
      return UnreadableError(file_name, SystemErrorText(EIO));
    }
    return std::nullopt;
  }

  void WrapGzip() {
    if (GzipDevice::HasGzipMagic(Device())) Gzip = std::make_unique<GzipDevice>(Device());
  }
};

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

int YearOf(DayCount32 day) { return ToCivilDate(day).year; }

bool Recognised(const QByteArray& head, const ImportOptions& options) {
  return LooksLikeJson(View(head)) || RecogniseHead(View(head), YearOf(options.Today));
}

using Opened = std::variant<std::unique_ptr<OpenedSource>, ImportError>;

// The first member, by rank, whose start reads as a history.
Opened OpenZipMember(std::unique_ptr<OpenedSource> source, const ImportOptions& options,
                     const QString& file_name) {
  std::vector<ZipMember> candidates = source->Archive->Candidates();
  if (candidates.size() > kMaxMembersTried) candidates.resize(kMaxMembersTried);
  for (const ZipMember& member : candidates) {
    auto opened = source->Archive->OpenMember(member, options.ZipPassword);
    if (auto* error = std::get_if<ImportError>(&opened)) return *error;
    source->Member = std::move(std::get<std::unique_ptr<ZipMemberDevice>>(opened));
    source->Gzip.reset();
    source->WrapGzip();
    const QByteArray head = source->Device().peek(kHeadSize);
    if (auto error = source->LayerError(file_name)) return *error;
    if (options.Format || Recognised(head, options)) return source;
  }
  return UnknownFormatError(file_name);
}

// Why a file that is no regular file is refused: a pipe or a device could block the import for
// ever, or give endless bytes.
QString NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return SystemErrorText(EISDIR);
  if (S_ISFIFO(mode)) {
    return QStringLiteral(
        "to je cev (tudi zamenjava procesa, kot <(…), je cev), uvoz pa bere le "
        "navadne datoteke");
  }
  return QStringLiteral("to ni navadna datoteka, uvoz pa bere le navadne datoteke");
}

Opened OpenSource(const QString& file_name, const ImportOptions& options) {
  const QByteArray name = QFile::encodeName(file_name);
  // Non-blocking, so that opening a pipe with no writer returns at once; checked before a
  // byte is read.
  const int fd = open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return UnreadableError(file_name, SystemErrorText(errno));
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    const int error = errno;
    close(fd);
    return UnreadableError(file_name, SystemErrorText(error));
  }
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    return UnreadableError(file_name, NotRegularReason(status.st_mode));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto source = std::make_unique<OpenedSource>();
  source->File = std::make_unique<QFile>();
  if (!source->File->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(fd);
    return UnreadableError(file_name, SystemErrorText(EIO));
  }
  const QByteArray magic = source->File->peek(4);
  if (magic == QByteArray("PK\x03\x04", 4) || magic == QByteArray("PK\x05\x06", 4)) {
    auto archive = ZipArchive::Open(dup(fd), file_name);
    if (auto* error = std::get_if<ImportError>(&archive)) return *error;
    source->Archive = std::move(std::get<std::unique_ptr<ZipArchive>>(archive));
    return OpenZipMember(std::move(source), options, file_name);
  }
  source->WrapGzip();
  return source;
}

// The whole (uncompressed) text, or nothing when it is larger than the limit.
std::optional<QByteArray> ReadText(const OpenedSource& source, const ImportOptions& options) {
  QByteArray text;
  QByteArray chunk(kReadChunk, Qt::Uninitialized);
  QIODevice& device = source.Device();
  for (;;) {
    const qint64 read = device.read(chunk.data(), kReadChunk);
    if (read <= 0) break;
    if (text.size() + read > options.MaxTextSize) return std::nullopt;
    text.append(chunk.constData(), read);
    if (options.Progress && !options.Progress(source.Progress())) throw ImportCancelled{};
  }
  return text;
}

Observations ParseText(SourceFormat format, const QByteArray& text, const ImportOptions& options) {
  switch (format) {
    case SourceFormat::kDrip:
      return ParseDripCsv(View(text));
    case SourceFormat::kQuindraCsv:
      return ParseQuindraCsv(View(text));
    case SourceFormat::kDateList:
      return ParseDateList(View(text), YearOf(options.Today));
    case SourceFormat::kClue:
      return ParseClueJson(ParseJsonText(text));
    case SourceFormat::kFlo:
      return ParseFloJson(ParseJsonText(text));
    case SourceFormat::kPeriodical:
      return ParsePeriodicalJson(ParseJsonText(text));
    case SourceFormat::kAppleHealth:
      break;
  }
  return {};
}

// The format, forced or told from the content (nothing when it is none we know), and what the
// source holds; or the error that ended the reading. JSON is parsed once to tell its format.
struct Reading {
  std::optional<SourceFormat> Format;
  Observations Found;
  std::optional<ImportError> Error;
};

// Reads what the parser left to the end, so that the layers below check what they can only
// check there (a ZIP member's CRC, a gzip stream's length and CRC).
void ReadToEnd(const OpenedSource& source) {
  QByteArray chunk(kReadChunk, Qt::Uninitialized);
  while (source.Device().read(chunk.data(), kReadChunk) > 0) {
  }
}

Reading ReadSource(const OpenedSource& source, const ImportOptions& options,
                   const QString& file_name) {
  const QByteArray head = source.Device().peek(kHeadSize);
  std::optional<SourceFormat> format =
      options.Format ? options.Format : RecogniseHead(View(head), YearOf(options.Today));
  if (format == SourceFormat::kAppleHealth) {
    const KeepGoingFn keep_going = [&] {
      return !options.Progress || options.Progress(source.Progress());
    };
    return {format, ParseAppleHealth(source.Device(), keep_going), std::nullopt};
  }
  if (!format && !LooksLikeJson(View(head))) return {};
  const std::optional<QByteArray> text = ReadText(source, options);
  if (!text) return {{}, {}, TooLargeError(file_name, options.MaxTextSize)};
  if (auto error = source.LayerError(file_name)) return {{}, {}, error};
  if (format) return {format, ParseText(*format, *text, options), std::nullopt};
  const QJsonDocument document = ParseJsonText(*text);
  format = RecogniseJson(document);
  if (format == SourceFormat::kFlo) return {format, ParseFloJson(document), std::nullopt};
  if (format == SourceFormat::kPeriodical)
    return {format, ParsePeriodicalJson(document), std::nullopt};
  if (format == SourceFormat::kClue) return {format, ParseClueJson(document), std::nullopt};
  return {};
}

}  // namespace

ImportReading ReadImportFile(const QString& file_name, const ImportOptions& options) {
  ImportReading result;
  Opened opened = OpenSource(file_name, options);
  if (auto* error = std::get_if<ImportError>(&opened)) {
    result.Error = *error;
    return result;
  }
  const OpenedSource& source = *std::get<std::unique_ptr<OpenedSource>>(opened);
  try {
    Reading reading = ReadSource(source, options, file_name);
    if (!reading.Error && reading.Format) ReadToEnd(source);
    if (reading.Error) {
      result.Error = reading.Error;
    } else if (auto error = source.LayerError(file_name)) {
      result.Error = error;
    } else if (!reading.Format) {
      result.Error = UnknownFormatError(file_name);
    } else {
      result.Format = *reading.Format;
      result.Marks = ApplyImportRules(reading.Found, options.Today);
    }
  } catch (const BrokenSource& broken) {
    result.Error = source.LayerError(file_name).value_or(BrokenError(
        file_name, QString::fromStdString(broken.Text()), broken.Line(), broken.Column()));
  } catch (const ImportCancelled&) {
    result.Error = CancelledError();
  }
  return result;
}

}  // namespace quindra
