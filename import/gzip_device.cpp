/*
 * Unpacks gzip data on demand. Each readData call runs inflate into the caller's buffer, with
 * FillInput fetching compressed chunks and NextMember deciding at a member's end whether to go on.
 * The zlib stream keeps its state between calls, and the source device must outlive this one.
 */
#include "import/gzip_device.h"

#include <algorithm>
#include <climits>

namespace quindra {
namespace {

constexpr std::size_t kInputChunk = 64 * 1024;
// 16 added to the window bits asks zlib for the gzip wrapper.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

}  // namespace

GzipDevice::GzipDevice(QIODevice& compressed) : compressed_(compressed), input_(kInputChunk) {
  failed_ = inflateInit2(&stream_, kGzipWindowBits) != Z_OK;
  open(QIODevice::ReadOnly);
}

GzipDevice::~GzipDevice() { inflateEnd(&stream_); }

// Peeking leaves the two bytes in the device for the real read.
bool GzipDevice::HasGzipMagic(QIODevice& device) {
  return device.peek(2) == QByteArray("\x1f\x8b", 2);
}

bool GzipDevice::FillInput() {
  const qint64 read =
      compressed_.read(reinterpret_cast<char*>(input_.data()), static_cast<qint64>(input_.size()));
  if (read <= 0) return false;
  stream_.next_in = input_.data();
  stream_.avail_in = static_cast<uInt>(read);
  return true;
}

bool GzipDevice::NextMember() {
  if (stream_.avail_in == 0 && !FillInput()) return false;
  // Looks without consuming, so inflate still gets the whole header.
  if (stream_.next_in[0] != 0x1f) return false;
  return inflateReset(&stream_) == Z_OK;
}

qint64 GzipDevice::readData(char* data, qint64 max_size) {
  if (failed_) return -1;
  qint64 produced = 0;
  while (produced < max_size && !ended_) {
    if (stream_.avail_in == 0 && !FillInput()) {
      failed_ = true;  // the compressed data ends inside the stream
      break;
    }
    // zlib counts room in a uInt, so larger requests go in pieces.
    const qint64 room = std::min<qint64>(max_size - produced, UINT_MAX);
    stream_.next_out = reinterpret_cast<Bytef*>(data + produced);
    stream_.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream_, Z_NO_FLUSH);
    produced += room - stream_.avail_out;
    if (status == Z_STREAM_END) {
      ended_ = !NextMember();
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      failed_ = true;
      break;
    }
  }
  // Bytes unpacked before a failure are handed out first; the next call returns -1.
  if (produced == 0 && failed_) return -1;
  return produced;
}

}  // namespace quindra
