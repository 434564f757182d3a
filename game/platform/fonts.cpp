// Opening the "Arial" fonts (Liberation Sans, metric-compatible) through SDL2_ttf.
#include "game/platform/fonts.h"

#include <stdexcept>
#include <sys/stat.h>

namespace {
// Finds the Liberation Sans files in a fixed list of directories and keeps opened fonts in a small
// cache. A request is answered from the cache if it can be; otherwise the file is located and
// opened, and the oldest entry makes room when the cache is full.
bool isfile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

std::string liberationsanspath(bool bold) {
    const char* file = bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
    static const char* const dirs[] = {
        "/usr/share/fonts/truetype/liberation/",
        "/usr/share/fonts/truetype/liberation2/",
        "/usr/share/fonts/liberation/",
        "/usr/share/fonts/liberation-sans/",
        "/usr/local/share/fonts/",
    };
    // The first directory that has the file wins.
    for (const char* dir : dirs) {
        std::string path = std::string(dir) + file;
        if (isfile(path)) return path;
    }
    return {};
}

FontCache::FontCache() {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("Cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (int k = 0; k < count_; ++k)
        TTF_CloseFont(entries_[k].font);
    TTF_Quit();
}

// The cache owns the font: callers must not close it, nor keep it across later calls, which may
// evict it.
TTF_Font* FontCache::get(int size, bool bold) {
    for (int k = 0; k < count_; ++k)
        if (entries_[k].size == size && entries_[k].bold == bold) return entries_[k].font;
    std::string path = liberationsanspath(bold);
    if (path.empty())
        throw std::runtime_error(
            std::string("Cannot find the font file ") +
            (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf") +
            " (package fonts-liberation) in /usr/share/fonts/truetype/liberation/");
    // At 96 DPI size 12 is 16 pixels.
    TTF_Font* font = TTF_OpenFontDPI(path.c_str(), size, 96, 96);
    if (!font)
        throw std::runtime_error("Cannot open the font file " + path + ": " + TTF_GetError());
    if (count_ == static_cast<int>(entries_.size())) {
        // Sizes are a handful of constants; reuse the oldest slot rather than grow.
        TTF_CloseFont(entries_[0].font);
        // Shifting keeps the entries in order of opening, so slot 0 stays the oldest.
        for (int k = 1; k < count_; ++k)
            entries_[k - 1] = entries_[k];
        --count_;
    }
    entries_[count_++] = Entry{size, bold, font};
    return font;
}
