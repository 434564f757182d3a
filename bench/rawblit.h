// The platform's limit: colour-keyed RLE blits of 40 x 40 tiles, and copying one whole frame.
#pragma once

#include <memory>

class ImageList;

class RawBlit {
public:
    // A sheet of 16 tiles copied from the first patterns of the set's 40 x 40 items, colour-keyed
    // RGB565 with RLE, and two 640 x 480 RGB565 frames.
    explicit RawBlit(const ImageList& tiles);
    ~RawBlit();
    RawBlit(const RawBlit&) = delete;
    RawBlit& operator=(const RawBlit&) = delete;

    int sheettiles() const;
    // Blits `count` tiles over the frame, row by row, cycling through the sheet.
    void blit(int count);
    // Copies one whole frame onto the other.
    void copyframe();

private:
    std::unique_ptr<struct RawBlitData> data_;
};
