// The list, extract and pack commands of quillnest-pack.
#include "tools/pack/commands.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "shared/atomicfile.h"
#include "shared/dxg.h"
#include "shared/filebytes.h"
#include "tools/pack/manifest.h"

namespace fs = std::filesystem;

namespace {

// A manifest line per item, each well under 1 KB.
constexpr uint64_t kMaxManifestBytes = uint64_t(dxg::kMaxItems) * 1024;

// A file name for an extracted payload: the index keeps names unique, the item's name keeps
// them readable.
std::string payloadfilename(size_t index, const dxg::Item& item) {
    // The index is padded to at least three digits: 7 gives "007", 1234 stays as it is. The
    // largest 64-bit index has 20 digits, so 24 characters also hold the terminator.
    char number[24];
    std::snprintf(number, sizeof number, "%03zu", index);
    std::string file = number;
    if (!item.name.empty()) {
        file += '-';
        // Works on bytes: item 3 named "a/b c" becomes "003-a_b_c", and a two-byte UTF-8 letter
        // becomes two underscores. No path separator or dot gets through, so the file stays
        // directly inside the target folder.
        for (unsigned char ch : item.name) {
            bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                         (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
            file += plain ? static_cast<char>(ch) : '_';
        }
    }
    return file + (item.kind == dxg::ItemKind::Wave ? ".wav" : ".png");
}

} // namespace

void listcommand(const std::string& dxgpath, std::ostream& out) {
    dxg::List list = dxg::List::load(dxgpath);
    char line[512];
    // The column widths here must match those of the row format in the loop, or the headings no
    // longer stand above their values.
    std::snprintf(line, sizeof line, "%5s  %-24s %-5s %9s %11s %9s %5s %11s  %s\n", "index", "name",
                  "kind", "bytes", "picture", "pattern", "count", "skip", "transparency");
    out << line;
    for (size_t i = 0; i < list.size(); ++i) {
        const dxg::Item& item = list.item(i);
        // A wave keeps these dashes, since the picture columns are filled for images only.
        std::string picture = "-", pattern = "-", skip = "-", transparency = "-";
        if (item.kind == dxg::ItemKind::Image) {
            picture = std::to_string(item.width) + "x" + std::to_string(item.height);
            pattern = std::to_string(item.patternwidth) + "x" + std::to_string(item.patternheight);
            skip = std::to_string(item.skipwidth) + "," + std::to_string(item.skipheight);
            transparency = dxg::transparencyname(item.transparency);
        }
        std::snprintf(line, sizeof line, "%5zu  %-24s %-5s %9zu %11s %9s %5d %11s  %s\n", i,
                      item.name.c_str(), dxg::kindname(item.kind), item.payload.size(),
                      picture.c_str(), pattern.c_str(), item.patterncount(), skip.c_str(),
                      transparency.c_str());
        out << line;
    }
    out << list.size() << " items\n";
}

void extractcommand(const std::string& dxgpath, const std::string& dir) {
    dxg::List list = dxg::List::load(dxgpath);
    std::error_code error;
    // The overload with an error code does not throw for a failed creation, so the failure can be
    // reported as a FileError that names the folder. A folder that already exists is not an error.
    fs::create_directories(dir, error);
    if (error) throw FileError("cannot create folder " + dir + ": " + error.message());
    // Both heading lines start with '#', so parsemanifest skips them when the folder is packed
    // again.
    std::string manifest = "# Extracted from " + fs::path(dxgpath).filename().string() +
                           ". One item per line, in list order:\n"
                           "# name|file.png|patternwidth|patternheight|skipwidth|skipheight|"
                           "transparency  or  name|file.wav\n";
    // The manifest is written after all payloads. If one of them cannot be written, the exception
    // leaves before a new manifest.txt could name a file that is not there.
    for (size_t i = 0; i < list.size(); ++i) {
        const dxg::Item& item = list.item(i);
        std::string file = payloadfilename(i, item);
        replacefileatomically((fs::path(dir) / file).string(), item.payload);
        manifest += manifestline(item, file) + "\n";
    }
    replacefileatomically((fs::path(dir) / "manifest.txt").string(), manifest);
}

size_t packcommand(const std::string& dir, const std::string& outpath) {
    std::string manifestpath = (fs::path(dir) / "manifest.txt").string();
    std::vector<uint8_t> text = readwholefile(manifestpath, kMaxManifestBytes);
    std::vector<ManifestEntry> entries = parsemanifest(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), manifestpath);
    dxg::List list;
    // The entry is taken by reference because its payload is filled in here and the finished item
    // is then moved into the list. The order of the list is the order of the manifest lines.
    for (ManifestEntry& entry : entries) {
        std::string where = manifestpath + ":" + std::to_string(entry.line);
        std::string payloadpath = (fs::path(dir) / entry.file).string();
        // Puts the manifest and its line in front of the message, for example "dir/manifest.txt:5:
        // ", so the user finds the entry that named the file.
        try {
            entry.item.payload = readwholefile(payloadpath, dxg::kMaxPayload);
        } catch (const FileError& e) {
            throw FileError(where + ": " + e.what());
        }
        // The manifest has no fields for the picture size, so it is taken from the PNG itself.
        // This has to happen before checkitem, which is to see the complete item.
        if (entry.item.kind == dxg::ItemKind::Image) {
            dxg::PictureSize size = dxg::pngsize(entry.item.payload, where + ": " + entry.file);
            entry.item.width = size.width;
            entry.item.height = size.height;
        }
        dxg::checkitem(entry.item, where + ": " + entry.file);
        list.add(std::move(entry.item));
    }
    // Reached only when every entry has been read and checked, so a bad entry leaves an existing
    // output file as it was.
    list.save(outpath);
    return list.size();
}
