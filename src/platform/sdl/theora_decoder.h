#pragma once
// Theora video in an Ogg file, decoded frame by frame into planar Y'CbCr 4:2:0 pictures. It
// knows nothing of windows or textures: the video service uploads the pictures, tests read them.
//
// Frame n of a clip is shown from n / fps seconds on. The decoder only ever moves forward and
// only decodes frames that are due; when several are due at once it starts from the last
// keyframe among them, so a long frame of the game costs at most one keyframe interval.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dicedare {

// One picture, cropped to the visible area, in one buffer laid out as SDL_PIXELFORMAT_IYUV: the
// luma plane, then Cb, then Cr, each with its rows packed tightly. The chroma planes have half
// the width and height of the luma plane, rounded up.
struct YuvFrame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> planes;

  int chroma_width() const { return (width + 1) / 2; }
  int chroma_height() const { return (height + 1) / 2; }
  std::size_t luma_size() const { return static_cast<std::size_t>(width) * height; }
  std::size_t chroma_size() const {
    return static_cast<std::size_t>(chroma_width()) * chroma_height();
  }

  std::span<const std::uint8_t> y() const { return plane(0, luma_size()); }
  std::span<const std::uint8_t> cb() const { return plane(luma_size(), chroma_size()); }
  std::span<const std::uint8_t> cr() const {
    return plane(luma_size() + chroma_size(), chroma_size());
  }

 private:
  std::span<const std::uint8_t> plane(std::size_t at, std::size_t n) const {
    return planes.size() < at + n ? std::span<const std::uint8_t>{}
                                  : std::span<const std::uint8_t>(planes).subspan(at, n);
  }
};

class TheoraDecoder {
 public:
  TheoraDecoder();
  ~TheoraDecoder();
  TheoraDecoder(const TheoraDecoder&) = delete;
  TheoraDecoder& operator=(const TheoraDecoder&) = delete;

  // Opens the clip, reads its headers and decodes its first frame. On failure it returns false,
  // error() says what is wrong, and the decoder stays without a picture. Once the clip has
  // ended the codec is released; the decoder stays open with the last picture.
  bool open(const std::string& path);
  const std::string& error() const { return error_; }
  bool is_open() const;

  // Brings the picture to the frame due `seconds` after the start of the clip: the last frame
  // whose time is not after it. Never goes back. True when the picture changed.
  bool advance_to(double seconds);
  // The picture of the current frame; empty before a successful open().
  const YuvFrame& frame() const { return frame_; }
  // Number of the current frame, from 0; -1 before a successful open().
  std::int64_t frame_index() const { return index_; }
  // The time at which frame `n` is shown.
  double frame_time(std::int64_t n) const;
  double fps() const;
  // True once the clip turned out to have no frame after the current one.
  bool ended() const { return ended_; }

  // Frames handed to the codec, and frames passed over because a later keyframe was due too.
  std::int64_t frames_decoded() const { return decoded_; }
  std::int64_t frames_skipped() const { return skipped_; }

 private:
  struct Codec;
  struct Packet {
    std::vector<unsigned char> data;
    bool keyframe = false;
  };
  bool fail(std::string message);
  bool next_packet(Packet& out);
  bool decode(const Packet& p);
  void copy_picture();

  std::unique_ptr<Codec> codec_;
  std::string error_;
  YuvFrame frame_;
  std::int64_t index_ = -1;
  double fps_ = 0;
  bool ended_ = false;
  std::int64_t decoded_ = 0, skipped_ = 0;
  std::vector<Packet> due_;  // reused between calls
};

}  // namespace dicedare
