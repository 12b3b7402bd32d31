#pragma once

#include <zlib.h>

#include <QIODevice>
#include <vector>

namespace quindra {

// Reads the uncompressed bytes of a gzip stream from another device, a piece at a time, so a
// large file never sits in memory whole. Members written one after another read as one
// stream; bytes after the last member are ignored, as gzip itself does.
class GzipDevice : public QIODevice {
 public:
  explicit GzipDevice(QIODevice& compressed);
  ~GzipDevice() override;
  GzipDevice(const GzipDevice&) = delete;
  GzipDevice& operator=(const GzipDevice&) = delete;

  bool isSequential() const override { return true; }
  // The compressed data was damaged or ended before the stream did.
  bool Failed() const { return failed_; }

  static bool HasGzipMagic(QIODevice& device);

 protected:
  qint64 readData(char* data, qint64 max_size) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  bool FillInput();
  // After a member's end: true when another member follows.
  bool NextMember();

  QIODevice& compressed_;
  z_stream stream_{};
  std::vector<unsigned char> input_;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace quindra
