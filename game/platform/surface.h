// The 640 x 480 16-bit drawing surface: image patterns, fills and text, in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class ImageList;

// Colours are 0xRRGGBB; the surface stores them as RGB565.
struct TextStyle {
    int size = 12;            // points at 96 DPI, font "Arial" (Liberation Sans)
    uint32_t colour = 0xFFFFFF;
    bool bold = false;
};

class Surface {
public:
    Surface(int width = 640, int height = 480);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const;
    int height() const;

    void fill(uint32_t rgb);
    void fillrect(int x, int y, int w, int h, uint32_t rgb);
    // Draws one pattern of an item with its top-left corner at (x, y), clipped to the surface.
    // An item or pattern out of range draws nothing.
    void draw(const ImageList& list, int item, int pattern, int x, int y);
    // The same, blended with opacity 0..255 and stretched to w x h.
    void drawstretchalpha(const ImageList& list, int item, int pattern, int x, int y, int w, int h,
                          int opacity);
    // Text in 8-bit Latin-1 on a clear background; with clipwidth >= 0 only its first clipwidth
    // pixels are drawn.
    void drawtext(int x, int y, std::string_view latin1, const TextStyle& style, int clipwidth = -1);
    int textwidth(std::string_view latin1, const TextStyle& style) const;
    // Renders a text that is about to be drawn for many frames, so drawing it does not.
    void preparetext(std::string_view latin1, const TextStyle& style);

    uint32_t pixel(int x, int y) const; // 0xRRGGBB of the stored RGB565 pixel
    const uint16_t* pixels() const;
    int pitch() const; // bytes per row
    void* native() const; // the platform's own surface, for the presenter

private:
    std::unique_ptr<struct SurfaceData> data_;
};
