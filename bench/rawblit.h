// The platform's limit: the frame's own pictures blitted straight from SDL surfaces of their own,
// the older sheet blit beside it, and copying one whole frame.
#pragma once

#include <memory>

class ImageList;
struct BlitCount;

class RawBlit {
  public:
    // Surfaces built here from the lists' pictures, independent of the game's own: the set's
    // background, every pattern of a colour-keyed item as a colour-keyed RLE RGB565 surface,
    // every pattern of an alpha item as an RLE ARGB8888 surface; a sheet of 16 tiles copied from
    // the first patterns of the set's 40 x 40 items; two 640 x 480 RGB565 frames.
    RawBlit(const ImageList& tiles, const ImageList& sprites);
    ~RawBlit();
    RawBlit(const RawBlit&) = delete;
    RawBlit& operator=(const RawBlit&) = delete;

    // The set's background copied over the whole frame.
    void background();
    // The frame's visible pictures first..last - 1, each from its own surface.
    void pictures(const BlitCount& frame, int first, int last);
    // Blits `count` tiles over the frame, row by row, cycling through the sheet.
    void sheet(int count);
    // Copies one whole frame onto the other.
    void copyframe();

  private:
    std::unique_ptr<struct RawBlitData> data_;
};
