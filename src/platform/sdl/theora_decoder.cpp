#include "platform/sdl/theora_decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace dicedare {

namespace {

// Time comparisons allow for the rounding of summed frame times, as the routines do.
constexpr double time_slack = 1e-7;
// Anything larger comes from damaged headers, not from a clip of this game.
constexpr std::uint64_t max_pixels = 4096ull * 4096ull;

}  // namespace

struct TheoraDecoder::Codec {
  std::FILE* file = nullptr;
  ogg_sync_state sync;
  ogg_stream_state stream;
  bool stream_ready = false;
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_dec_ctx* dec = nullptr;

  Codec() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~Codec() {
    if (dec) th_decode_free(dec);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (stream_ready) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    if (file) std::fclose(file);
  }

  // Hands the next chunk of the file to the Ogg layer; false at the end of the file.
  bool read_more() {
    constexpr long chunk = 16384;
    char* buffer = ogg_sync_buffer(&sync, chunk);
    if (!buffer) return false;
    std::size_t n = std::fread(buffer, 1, chunk, file);
    if (n == 0) return false;
    ogg_sync_wrote(&sync, static_cast<long>(n));
    return true;
  }

  // The next intact page; damaged bytes between pages are passed over.
  bool next_page(ogg_page& page) {
    for (;;) {
      int r = ogg_sync_pageout(&sync, &page);
      if (r == 1) return true;
      if (r == 0 && !read_more()) return false;
    }
  }

  // Feeds the next page of the video stream (pages of other streams are dropped).
  bool feed_stream() {
    ogg_page page;
    if (!next_page(page)) return false;
    ogg_stream_pagein(&stream, &page);  // refuses pages of other streams
    return true;
  }

  void forget_stream() {
    ogg_stream_clear(&stream);
    stream_ready = false;
    th_setup_free(setup);
    setup = nullptr;
    th_comment_clear(&comment);
    th_comment_init(&comment);
    th_info_clear(&info);
    th_info_init(&info);
  }
};

TheoraDecoder::TheoraDecoder() = default;
TheoraDecoder::~TheoraDecoder() = default;

bool TheoraDecoder::is_open() const {
  return index_ >= 0;
}

double TheoraDecoder::fps() const {
  return fps_;
}

double TheoraDecoder::frame_time(std::int64_t n) const {
  return fps_ > 0 ? static_cast<double>(n) / fps_ : 0;
}

bool TheoraDecoder::fail(std::string message) {
  error_ = std::move(message);
  codec_.reset();
  frame_ = {};
  index_ = -1;
  fps_ = 0;
  return false;
}

bool TheoraDecoder::open(const std::string& path) {
  codec_.reset();
  frame_ = {};
  index_ = -1;
  fps_ = 0;
  ended_ = false;
  decoded_ = skipped_ = 0;
  error_.clear();
  codec_ = std::make_unique<Codec>();
  Codec& c = *codec_;

  c.file = std::fopen(path.c_str(), "rb");
  if (!c.file) return fail(std::string("cannot open the file (") + std::strerror(errno) + ")");
  char magic[4] = {};
  const std::size_t got = std::fread(magic, 1, sizeof magic, c.file);
  if (got == 0) return fail("the file is empty");
  if (got < sizeof magic || std::memcmp(magic, "OggS", sizeof magic) != 0)
    return fail("not an Ogg file");
  std::rewind(c.file);

  // The first pages of an Ogg file open its streams, one each; the Theora one is ours.
  ogg_page page;
  bool found = false;
  for (;;) {
    if (!c.next_page(page))
      return fail(found ? "the file ends inside the video headers" : "no Theora video stream");
    if (!ogg_page_bos(&page)) {
      if (!found) return fail("no Theora video stream");
      ogg_stream_pagein(&c.stream, &page);
      break;
    }
    if (found) continue;  // a sound stream beside the video
    ogg_stream_init(&c.stream, ogg_page_serialno(&page));
    c.stream_ready = true;
    ogg_stream_pagein(&c.stream, &page);
    ogg_packet op;
    if (ogg_stream_packetout(&c.stream, &op) == 1 &&
        th_decode_headerin(&c.info, &c.comment, &c.setup, &op) > 0)
      found = true;
    else
      c.forget_stream();
  }

  // Two more headers follow: comments and codec setup.
  for (int headers = 1; headers < 3;) {
    ogg_packet op;
    int r = ogg_stream_packetout(&c.stream, &op);
    if (r < 0) return fail("the video headers are damaged");
    if (r == 0) {
      if (!c.feed_stream()) return fail("the file ends inside the video headers");
      continue;
    }
    if (th_decode_headerin(&c.info, &c.comment, &c.setup, &op) <= 0)
      return fail("the video headers are damaged");
    ++headers;
  }

  const th_info& i = c.info;
  // The codec trusts these sizes; a damaged header could make it allocate past its means.
  if (i.pic_width == 0 || i.pic_height == 0 ||
      static_cast<std::uint64_t>(i.frame_width) * i.frame_height > max_pixels)
    return fail("the video headers give an unusable picture size");
  c.dec = th_decode_alloc(&c.info, c.setup);
  th_setup_free(c.setup);
  c.setup = nullptr;
  if (!c.dec) return fail("the video headers describe no usable video");
  const double fps = i.fps_numerator != 0 && i.fps_denominator != 0
                         ? static_cast<double>(i.fps_numerator) / i.fps_denominator
                         : 25;

  Packet first;
  if (!next_packet(first)) return fail("the clip has no frames");
  if (!decode(first)) return fail("the first frame cannot be decoded");
  index_ = 0;
  fps_ = fps;
  copy_picture();
  return true;
}

bool TheoraDecoder::next_packet(Packet& out) {
  Codec& c = *codec_;
  for (;;) {
    ogg_packet op;
    int r = ogg_stream_packetout(&c.stream, &op);
    if (r == 1) {
      if (op.bytes > 0 && (op.packet[0] & 0x80)) continue;  // a stray header, not a frame
      out.data.assign(op.packet, op.packet + op.bytes);
      out.keyframe = th_packet_iskeyframe(&op) == 1;
      return true;
    }
    // r < 0: pages were lost; the packets after the gap are still good.
    if (r == 0 && !c.feed_stream()) return false;
  }
}

bool TheoraDecoder::decode(const Packet& p) {
  ogg_packet op{};
  op.packet = const_cast<unsigned char*>(p.data.data());
  op.bytes = static_cast<long>(p.data.size());
  op.granulepos = -1;
  ++decoded_;
  // 0: a new picture; TH_DUPFRAME: the same one again; below 0: a damaged frame, skipped.
  return th_decode_packetin(codec_->dec, &op, nullptr) == 0;
}

bool TheoraDecoder::advance_to(double seconds) {
  if (!is_open() || ended_ || !(seconds >= 0)) return false;
  const double due_frame = std::floor((seconds + time_slack) * fps_);
  if (due_frame <= static_cast<double>(index_)) return false;
  const std::int64_t due = due_frame > 9e15 ? INT64_MAX : static_cast<std::int64_t>(due_frame);

  // Collect the frames that are due; a keyframe makes everything before it unnecessary.
  due_.clear();
  std::int64_t n = index_;
  Packet p;
  while (n < due) {
    if (!next_packet(p)) {
      ended_ = true;
      break;
    }
    ++n;
    if (p.keyframe) {
      skipped_ += static_cast<std::int64_t>(due_.size());
      due_.clear();
    }
    due_.push_back(std::move(p));
  }
  index_ = n;

  bool changed = false;
  for (const Packet& q : due_) changed |= decode(q);
  due_.clear();
  if (changed) copy_picture();
  // Nothing comes after the last frame: the codec's reference frames and the file go, the
  // picture stays.
  if (ended_) codec_.reset();
  return changed;
}

void TheoraDecoder::copy_picture() {
  const th_info& i = codec_->info;
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(codec_->dec, planes) != 0) return;

  const int w = static_cast<int>(i.pic_width), h = static_cast<int>(i.pic_height);
  const int x0 = static_cast<int>(i.pic_x), y0 = static_cast<int>(i.pic_y);
  frame_.width = w;
  frame_.height = h;
  frame_.planes.resize(frame_.luma_size() + 2 * frame_.chroma_size());
  std::uint8_t* out = frame_.planes.data();
  // Strides may be negative: the codec hands out its frames bottom-up.
  auto row = [](const th_img_plane& plane, int y) {
    return plane.data + static_cast<std::ptrdiff_t>(y) * plane.stride;
  };
  for (int y = 0; y < h; ++y, out += w)
    std::memcpy(out, row(planes[0], y0 + y) + x0, static_cast<std::size_t>(w));

  // Chroma comes at 4:2:0, 4:2:2 or 4:4:4; the picture always leaves at 4:2:0, taking the
  // sample that covers the top-left luma pixel of each 2x2 block.
  const int xshift = (i.pixel_fmt & 1) ? 0 : 1;
  const int yshift = (i.pixel_fmt & 2) ? 0 : 1;
  const int cw = frame_.chroma_width(), ch = frame_.chroma_height();
  for (int k = 1; k <= 2; ++k) {
    for (int cy = 0; cy < ch; ++cy, out += cw) {
      const unsigned char* src = row(planes[k], (y0 + 2 * cy) >> yshift);
      // 4:2:0 and 4:2:2 with the picture on an even column: the row's samples lie side by side.
      if (xshift == 1 && x0 % 2 == 0)
        std::memcpy(out, src + x0 / 2, static_cast<std::size_t>(cw));
      else
        for (int cx = 0; cx < cw; ++cx) out[cx] = src[(x0 + 2 * cx) >> xshift];
    }
  }
}

}  // namespace dicedare
