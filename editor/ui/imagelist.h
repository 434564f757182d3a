// An image list (".dxg") decoded once into one image per pattern, for the editor's drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QImage>

class ImageList {
public:
    struct Entry {
        std::string name;
        int width = 0; // of the whole picture
        int skipwidth = 0;
        int skipheight = 0;
        std::vector<QImage> patterns; // premultiplied ARGB, or RGB32 when opaque
    };

    // Throws FileError / FormatError naming the file and the fault (also for a picture that
    // does not decode).
    static ImageList load(const std::string& path);

    // Every picture drawn at cellpixels / 40 of its size, smoothly, with its skip offsets scaled
    // alike; widths() stay those of the loaded set, which the stamp rules measure.
    ImageList scaled(int cellpixels) const;

    bool empty() const { return entries_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }
    const Entry* at(int index) const;
    const Entry* find(std::string_view name) const; // letter case ignored
    // Pattern of an item, nullptr when either is missing.
    const QImage* pattern(int index, int pattern) const;
    // Pixel widths by index: what the stamp rules measure.
    const std::vector<int>& widths() const { return widths_; }

private:
    std::vector<Entry> entries_;
    std::vector<int> widths_;
};
