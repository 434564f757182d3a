// Image lists: ".dxg" items decoded once into surfaces ready for fast blits.
#include "game/platform/image_list.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "game/platform/image_item.h"
#include "shared/dxg.h"

// Builds drawable picture items, either from the images of a list file or from raw pixels handed
// in, and answers queries about them by index. Both ways bring the picture to ARGB8888 and pass it
// to makeitem, which checks the pattern grid, converts the picture to the format its transparency
// needs and cuts transparent ones into separate patterns. Each item owns its SDL surfaces and
// frees them, so items can be moved but not copied.
struct ImageListData {
    std::vector<ImageList::Item> items;
};

// Frees what this item owns, then takes over the other's surfaces and leaves it with none, so its
// destructor frees nothing twice. The move constructor relies on this too, starting from empty
// members.
ImageList::Item& ImageList::Item::operator=(Item&& other) noexcept {
    // Moving an item onto itself would otherwise free the surface it is about to keep.
    if (this != &other) {
        if (surface) SDL_FreeSurface(surface);
        name = std::move(other.name);
        width = other.width;
        height = other.height;
        patternwidth = other.patternwidth;
        patternheight = other.patternheight;
        skipwidth = other.skipwidth;
        skipheight = other.skipheight;
        columns = other.columns;
        patterncount = other.patterncount;
        transparency = other.transparency;
        surface = std::exchange(other.surface, nullptr);
        // The old patterns are freed before the vector is replaced, because it holds bare pointers
        // that free nothing themselves.
        for (SDL_Surface* p : patterns)
            SDL_FreeSurface(p);
        patterns = std::exchange(other.patterns, {});
    }
    return *this;
}

ImageList::Item::~Item() {
    if (surface) SDL_FreeSurface(surface);
    for (SDL_Surface* p : patterns)
        SDL_FreeSurface(p);
}

namespace {
// Frees its surface on every way out of a scope, including the exceptions thrown between the
// loading steps.
struct SurfaceHolder {
    SDL_Surface* s = nullptr;
    ~SurfaceHolder() {
        if (s) SDL_FreeSurface(s);
    }
    SDL_Surface* release() { return std::exchange(s, nullptr); }
};

// Keeps the top 5, 6 and 5 bits of red, green and blue and drops alpha: 0xFFFF8040 becomes 0xF800
// | 0x0400 | 0x0008 = 0xFC08.
uint16_t to565(uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                                 ((argb >> 3) & 0x001F));
}

// Opaque pixels of a colour-keyed picture must never equal the key: pick a colour none of them
// uses.
uint16_t choosekey(const SDL_Surface* argb) {
    constexpr uint16_t preferred = 0xF81F; // magenta
    // One flag for each possible 16-bit colour. Pixels with alpha below 128 are not counted, since
    // convert replaces them with the key. Colours are compared after reduction to 565, where
    // different originals may coincide.
    std::vector<bool> used(65536, false);
    for (int y = 0; y < argb->h; ++y) {
        auto row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                     y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) >= 128) used[to565(row[x])] = true;
    }
    if (!used[preferred]) return preferred;
    // Magenta is taken, so the lowest unused colour serves.
    for (uint32_t k = 0; k < 65536; ++k)
        if (!used[k]) return static_cast<uint16_t>(k);
    return preferred; // every colour used: impossible below 65536 opaque pixels
}

// Takes an ARGB8888 surface and returns the surface the item draws from.
SDL_Surface* convert(SDL_Surface* argb, Transparency transparency, const std::string& where) {
    SDL_Surface* out = nullptr;
    switch (transparency) {
    case Transparency::Alpha:
        out = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ARGB8888, 0);
        if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
        break;
    case Transparency::None:
        // This format has no alpha, so an opaque item ignores whatever alpha the picture had.
        out = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB565, 0);
        if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
        break;
    case Transparency::Key: {
        out = SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 16, SDL_PIXELFORMAT_RGB565);
        if (!out) break;
        uint16_t key = choosekey(argb);
        for (int y = 0; y < argb->h; ++y) {
            auto src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                         y * argb->pitch);
            auto dst =
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            // The threshold of 128 must stay the same as in choosekey, or a pixel drawn as opaque
            // could equal the key and vanish.
            for (int x = 0; x < argb->w; ++x)
                dst[x] = (src[x] >> 24) >= 128 ? to565(src[x]) : key;
        }
        SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(out, SDL_TRUE, key);
        // This only asks for run-length encoding, which SDL does at the first blit; cutpatterns
        // can therefore still read plain pixels.
        SDL_SetSurfaceRLE(out, 1);
        break;
    }
    }
    if (!out) throw std::runtime_error(where + ": cannot convert the picture: " + SDL_GetError());
    return out;
}

// SDL's blend without runs copies a pixel from alpha 248 on, the run-length one only at 255:
// those pixels are made fully opaque in the patterns so both paths give the same picture.
void opaquefrom248(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        auto row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) >= 248) row[x] |= 0xFF000000u;
    }
}

// Each pattern of a transparent item copied into a run-length surface of its own, from the item's
// surface before any run-length encoding, while its pixels are plain.
void cutpatterns(ImageList::Item& item, const std::string& where) {
    SDL_Surface* sheet = item.surface;
    const int bytes = sheet->format->BytesPerPixel;
    // SDL_GetColorKey fails when the surface has no key, so keyed is false for alpha pictures.
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(sheet, &key) == 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(sheet, &mode);
    item.patterns.reserve(static_cast<size_t>(item.patterncount));
    for (int p = 0; p < item.patterncount; ++p) {
        // The result needs no check, as p stays below patterncount.
        SDL_Rect r;
        item.patternrect(p, r);
        // The same pixel format as the sheet, so that rows can be copied as raw bytes.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, sheet->format->BitsPerPixel,
                                                        sheet->format->format);
        if (!s) throw std::runtime_error(where + ": cannot cut the patterns: " + SDL_GetError());
        // Stored at once, so that the item's destructor frees it if a later pattern fails.
        item.patterns.push_back(s);
        // Copied row by row because the sheet's rows are longer and either surface may pad its
        // own. With 4 columns of 32 x 32 patterns, pattern 5 starts at x 32, y 32: in a 16-bit
        // sheet that is 32 rows plus 64 bytes in.
        for (int y = 0; y < r.h; ++y)
            SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                       static_cast<const uint8_t*>(sheet->pixels) + (r.y + y) * sheet->pitch +
                           r.x * bytes,
                       static_cast<size_t>(r.w * bytes));
        if (item.transparency == Transparency::Alpha) opaquefrom248(s);
        // Set explicitly to match the sheet, since SDL gives a new surface with an alpha channel
        // blending by default.
        SDL_SetSurfaceBlendMode(s, mode);
        if (keyed) SDL_SetColorKey(s, SDL_TRUE, key);
        // Comes after all pixel writes, because once encoded the pixels can no longer be accessed
        // directly.
        SDL_SetSurfaceRLE(s, 1);
    }
}

// Guarantees at least one whole pattern and keeps makeitem from dividing by zero.
void checkgeometry(int width, int height, int pw, int ph, const std::string& where) {
    if (width <= 0 || height <= 0 || pw <= 0 || ph <= 0 || pw > width || ph > height)
        throw std::runtime_error(where + ": pattern size " + std::to_string(pw) + " x " +
                                 std::to_string(ph) + " does not fit the picture of " +
                                 std::to_string(width) + " x " + std::to_string(height));
}

// The shared last step of loading; argb remains the caller's. If anything throws, the half-built
// item frees the surfaces it already has.
ImageList::Item makeitem(std::string_view name, SDL_Surface* argb, int pw, int ph, int skipw,
                         int skiph, Transparency transparency, const std::string& where) {
    checkgeometry(argb->w, argb->h, pw, ph, where);
    ImageList::Item item;
    item.name = std::string(name);
    item.width = argb->w;
    item.height = argb->h;
    item.patternwidth = pw;
    item.patternheight = ph;
    item.skipwidth = skipw;
    item.skipheight = skiph;
    // Only whole patterns count: a picture of 100 x 70 with 32 x 32 patterns has 3 columns and 3 *
    // 2 = 6 patterns, and the strips left at the right and bottom belong to none.
    item.columns = argb->w / pw;
    item.patterncount = (argb->w / pw) * (argb->h / ph);
    item.transparency = transparency;
    item.surface = convert(argb, transparency, where);
    // Opaque items need no runs, so they keep only the whole picture.
    if (transparency != Transparency::None) cutpatterns(item, where);
    return item;
}

// Values other than Key and Alpha end as None, so such a picture is drawn opaque.
Transparency fromdxg(dxg::Transparency t) {
    switch (t) {
    case dxg::Transparency::Key:
        return Transparency::Key;
    case dxg::Transparency::Alpha:
        return Transparency::Alpha;
    case dxg::Transparency::None:
        break;
    }
    return Transparency::None;
}
} // namespace

ImageList::ImageList() : data_(std::make_unique<ImageListData>()) {}
// Defaulted here because deleting the data needs the complete ImageListData type.
ImageList::~ImageList() = default;

// Collects the new items in a local vector and puts them in place only at the end, so a failure on
// any image leaves the previous list as it was.
void ImageList::loadfromfile(const std::string& path) {
    dxg::List list = dxg::List::load(path);
    std::vector<Item> items;
    items.reserve(list.size());
    for (const dxg::Item& d : list.items()) {
        // Entries of other kinds are skipped, so an item's index counts images only and can differ
        // from its place in the file.
        if (d.kind != dxg::ItemKind::Image) continue;
        std::string where = path + ", image \"" + d.name + "\"";
        // Reads straight from the payload without a copy, so the list must outlive the decoding.
        // The stream is closed right after, before any error can throw.
        SDL_RWops* rw = SDL_RWFromConstMem(d.payload.data(), static_cast<int>(d.payload.size()));
        SurfaceHolder decoded{rw ? IMG_LoadPNG_RW(rw) : nullptr};
        if (rw) SDL_RWclose(rw);
        if (!decoded.s)
            throw std::runtime_error(where + ": cannot decode the PNG picture: " + IMG_GetError());
        SurfaceHolder argb{SDL_ConvertSurfaceFormat(decoded.s, SDL_PIXELFORMAT_ARGB8888, 0)};
        if (!argb.s)
            throw std::runtime_error(where + ": cannot convert the picture: " + SDL_GetError());
        // The pattern sizes were given for the size stated in the list, so a picture of another
        // size is refused rather than cut wrongly.
        if (argb.s->w != d.width || argb.s->h != d.height)
            throw std::runtime_error(where + ": the picture is " + std::to_string(argb.s->w) +
                                     " x " + std::to_string(argb.s->h) + ", the list says " +
                                     std::to_string(d.width) + " x " + std::to_string(d.height));
        items.push_back(makeitem(d.name, argb.s, d.patternwidth, d.patternheight, d.skipwidth,
                                 d.skipheight, fromdxg(d.transparency), where));
    }
    // Frees the previous items; pointers from item() are no longer valid.
    data_->items = std::move(items);
}

void ImageList::clear() {
    data_->items.clear();
}

// Expects width * height pixels packed without gaps, copies them and appends one item. Growing the
// vector may move the items, so pointers from item() must not be kept across this call.
void ImageList::additem(std::string_view name, int width, int height, int patternwidth,
                        int patternheight, int skipwidth, int skipheight, Transparency transparency,
                        const uint32_t* argb) {
    std::string where = "image \"" + std::string(name) + "\"";
    // Checked before the surface is created and the caller's pixels are read, not only later in
    // makeitem.
    checkgeometry(width, height, patternwidth, patternheight, where);
    SurfaceHolder src{
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!src.s) throw std::runtime_error(where + ": " + SDL_GetError());
    // The source rows are exactly width * 4 bytes, while SDL may pad its own, hence one copy for
    // each row.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(src.s->pixels) + y * src.s->pitch,
                   argb + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    data_->items.push_back(makeitem(name, src.s, patternwidth, patternheight, skipwidth, skipheight,
                                    transparency, where));
}

int ImageList::itemcount() const {
    return static_cast<int>(data_->items.size());
}

// A linear search that returns the first match when names repeat, and -1 when none fits.
int ImageList::find(std::string_view name) const {
    for (size_t k = 0; k < data_->items.size(); ++k)
        if (dxg::sameletters(data_->items[k].name, name)) return static_cast<int>(k);
    return -1;
}

// The one place where an index is checked: the getters below go through it and turn null into 0 or
// an empty name, so callers may pass the -1 of a failed find.
const ImageList::Item* ImageList::item(int index) const {
    if (index < 0 || index >= static_cast<int>(data_->items.size())) return nullptr;
    return &data_->items[static_cast<size_t>(index)];
}

namespace {
// Lives as long as the program, so name can return a reference to it for a bad index.
const std::string kNoName;
}

const std::string& ImageList::name(int index) const {
    const Item* it = item(index);
    return it ? it->name : kNoName;
}
int ImageList::patterncount(int index) const {
    const Item* it = item(index);
    return it ? it->patterncount : 0;
}
int ImageList::patternwidth(int index) const {
    const Item* it = item(index);
    return it ? it->patternwidth : 0;
}
int ImageList::patternheight(int index) const {
    const Item* it = item(index);
    return it ? it->patternheight : 0;
}
int ImageList::width(int index) const {
    const Item* it = item(index);
    return it ? it->width : 0;
}
int ImageList::height(int index) const {
    const Item* it = item(index);
    return it ? it->height : 0;
}
int ImageList::skipwidth(int index) const {
    const Item* it = item(index);
    return it ? it->skipwidth : 0;
}
int ImageList::skipheight(int index) const {
    const Item* it = item(index);
    return it ? it->skipheight : 0;
}
