// Decoding an image list's pictures into pattern images.
#include "editor/ui/imagelist.h"

#include <algorithm>

#include "shared/dxg.h"
#include "shared/levelrecord.h"
#include "shared/fileerror.h"

// Turns each item of a loaded dxg list into an Entry, cutting picture items into equal pattern
// images in the pixel format that suits their transparency. entries_ and widths_ grow together, so
// one index serves both and matches the item's place in the file. The lookups hand out pointers
// into entries_, which hold only while the list lives and is not assigned anew. scaled builds a
// separate list from the decoded one and leaves its source untouched.
ImageList ImageList::load(const std::string& path) {
    const dxg::List list = dxg::List::load(path);
    ImageList out;
    out.entries_.reserve(list.size());
    for (const dxg::Item& item : list.items()) {
        Entry entry;
        entry.name = item.name;
        // An item of another kind still becomes an entry, with a name and no patterns, so that
        // later indices do not shift.
        if (item.kind == dxg::ItemKind::Image) {
            QImage picture;
            if (!picture.loadFromData(item.payload.data(), static_cast<int>(item.payload.size()),
                                      "PNG"))
                throw FormatError(path + ": the picture of \"" + item.name + "\" does not decode");
            const bool opaque = item.transparency == dxg::Transparency::None;
            picture = picture.convertToFormat(opaque ? QImage::Format_RGB32
                                                     : QImage::Format_ARGB32);
            if (item.transparency == dxg::Transparency::Key) {
                // Colour-keyed: a pixel is either drawn or left out.
                for (int y = 0; y < picture.height(); ++y) {
                    // After the conversion above each pixel is 32 bits, which this cast relies on.
                    // Alpha 127 becomes 0 and alpha 128 becomes 255 with its colour kept.
                    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                    for (int x = 0; x < picture.width(); ++x)
                        line[x] = qAlpha(line[x]) < 128 ? 0 : (line[x] | 0xff000000u);
                }
            }
            // Premultiplying comes last because the threshold above works on plain colour values.
            if (!opaque) picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            entry.width = item.width;
            entry.skipwidth = item.skipwidth;
            entry.skipheight = item.skipheight;
            const int pw = item.patternwidth;
            const int ph = item.patternheight;
            // Patterns are numbered left to right, then down, and a strip too small for a whole
            // pattern is dropped. A picture 100 wide with patterns 40 wide yields x = 0 and 40; 80
            // + 40 exceeds 100.
            for (int y = 0; y + ph <= picture.height(); y += ph)
                for (int x = 0; x + pw <= picture.width(); x += pw)
                    entry.patterns.push_back(picture.copy(x, y, pw, ph));
        }
        out.widths_.push_back(entry.patterns.empty() ? 0 : entry.width);
        out.entries_.push_back(std::move(entry));
    }
    return out;
}

const ImageList::Entry* ImageList::at(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

// The scan runs in file order, so the first of several equal names wins.
const ImageList::Entry* ImageList::find(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (dxg::sameletters(entry.name, name)) return &entry;
    return nullptr;
}

const QImage* ImageList::pattern(int index, int pattern) const {
    const Entry* entry = at(index);
    if (!entry || pattern < 0 || pattern >= static_cast<int>(entry->patterns.size()))
        return nullptr;
    return &entry->patterns[static_cast<size_t>(pattern)];
}

ImageList ImageList::scaled(int cellpixels) const {
    ImageList out;
    out.widths_ = widths_;
    out.entries_.reserve(entries_.size());
    // Rounds to the nearest pixel and never below 1, as a picture of size 0 would be null. With
    // 40-pixel cells drawn at 20, 5 pixels give (100 + 20) / 40 = 3.
    auto scale = [cellpixels](int pixels) {
        return std::max(1, (pixels * cellpixels + kCellPixels / 2) / kCellPixels);
    };
    for (const Entry& entry : entries_) {
        Entry small;
        small.name = entry.name;
        small.width = scale(entry.width);
        // Offsets may shrink to 0, so they are cut instead of rounded: 5 * 20 / 40 gives 2.
        small.skipwidth = entry.skipwidth * cellpixels / kCellPixels;
        small.skipheight = entry.skipheight * cellpixels / kCellPixels;
        small.patterns.reserve(entry.patterns.size());
        for (const QImage& pattern : entry.patterns)
            small.patterns.push_back(pattern.scaled(scale(pattern.width()),
                                                    scale(pattern.height()), Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation));
        out.entries_.push_back(std::move(small));
    }
    return out;
}
