// Nearest-pixel scaling of the frame: each frame row converted once, the copies of it by memcpy.
#include "game/platform/scaler.h"

#include <cstddef>
#include <cstring>

namespace {
// Turns RGB565 pixels into 32-bit ones through the colours table while enlarging the frame to the
// view. setview must run first: it decides between a whole-number scale and a general one and
// precomputes the source column of each view column. scale then converts each needed frame row
// once and repeats it downwards by copying the finished output row.
template <int S>
void widenrow(const uint16_t* from, int width, const uint32_t* colours, uint32_t* to) {
    for (int x = 0; x < width; ++x) {
        const uint32_t c = colours[from[x]];
        for (int k = 0; k < S; ++k)
            to[S * x + k] = c;
    }
}

// Picks a version with the factor fixed at compile time for 1 to 4; larger factors take the loop
// with a run-time factor.
void widenrow(int scale, const uint16_t* from, int width, const uint32_t* colours, uint32_t* to) {
    switch (scale) {
    case 1:
        widenrow<1>(from, width, colours, to);
        break;
    case 2:
        widenrow<2>(from, width, colours, to);
        break;
    case 3:
        widenrow<3>(from, width, colours, to);
        break;
    case 4:
        widenrow<4>(from, width, colours, to);
        break;
    default:
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colours[from[x]];
            for (int k = 0; k < scale; ++k)
                to[scale * x + k] = c;
        }
    }
}

// The pitch counts bytes and may include padding, so the step is made on a byte pointer before
// casting back.
const uint16_t* rowof(const uint16_t* frame, int pitch, int y) {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(frame) +
                                             static_cast<ptrdiff_t>(y) * pitch);
}

uint32_t* rowof(uint32_t* out, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                       static_cast<ptrdiff_t>(y) * pitch);
}
} // namespace

void PixelScaler::setview(int width, int height, int vieww, int viewh) {
    if (width == width_ && height == height_ && vieww == vieww_ && viewh == viewh_) return;
    width_ = width;
    height_ = height;
    vieww_ = vieww;
    viewh_ = viewh;
    // 640x480 in 1280x960 gives 2; in 1280x900 the height does not divide evenly, so whole_
    // becomes 0 and scale takes the general path.
    const bool whole = width > 0 && height > 0 && vieww % width == 0 && viewh % height == 0 &&
                       vieww / width == viewh / height;
    whole_ = whole ? vieww / width : 0;
    column_.assign(static_cast<size_t>(vieww > 0 ? vieww : 0), 0);
    // Rounds down, so the index stays below width: 320 columns shown in 800 give 799 * 320 / 800 =
    // 319. The product is made in 64 bits to avoid overflow.
    for (int x = 0; x < vieww; ++x)
        column_[static_cast<size_t>(x)] = static_cast<uint16_t>(int64_t(x) * width / vieww);
}

void PixelScaler::scale(const uint16_t* frame, int framepitch, uint32_t* out, int outpitch) const {
    if (vieww_ <= 0 || viewh_ <= 0) return;
    const size_t rowbytes = static_cast<size_t>(vieww_) * sizeof(uint32_t);
    if (whole_ > 0) {
        for (int y = 0; y < height_; ++y) {
            uint32_t* first = rowof(out, outpitch, y * whole_);
            widenrow(whole_, rowof(frame, framepitch, y), width_, colours.data(), first);
            for (int k = 1; k < whole_; ++k)
                std::memcpy(rowof(out, outpitch, y * whole_ + k), first, rowbytes);
        }
        return;
    }
    // No source row is -1, so the first view row is always converted and never copied from above
    // the picture.
    int lastrow = -1;
    for (int y = 0; y < viewh_; ++y) {
        const int source = static_cast<int>(int64_t(y) * height_ / viewh_);
        uint32_t* to = rowof(out, outpitch, y);
        // At 240 rows shown in 600, view rows 0, 1 and 2 all come from frame row 0, so the last
        // two are copies.
        if (source == lastrow) {
            std::memcpy(to, rowof(out, outpitch, y - 1), rowbytes);
            continue;
        }
        const uint16_t* from = rowof(frame, framepitch, source);
        for (int x = 0; x < vieww_; ++x)
            to[x] = colours[from[column_[static_cast<size_t>(x)]]];
        lastrow = source;
    }
}
