// The 16-bit frame scaled into a 32-bit picture by nearest pixel: the presenter's own copy when
// there is no GPU, as SDL's software scaling costs several times the memory traffic.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class PixelScaler {
  public:
    // The output's pixel for each RGB565 value.
    std::array<uint32_t, 65536> colours{};

    // A width x height frame shown as a vieww x viewh picture.
    void setview(int width, int height, int vieww, int viewh);
    // Writes the view: out points at its top-left pixel; pitches are in bytes.
    void scale(const uint16_t* frame, int framepitch, uint32_t* out, int outpitch) const;

  private:
    int width_ = 0, height_ = 0, vieww_ = 0, viewh_ = 0;
    int whole_ = 0;                // the scale when it is a whole number in both directions, else 0
    std::vector<uint16_t> column_; // the frame's column of each column of the view
};
