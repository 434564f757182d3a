// The start-up's check that the two picture lists hold every picture the game looks up.
#include "game/screens/requiredpictures.h"

#include "game/core/pictures.h"
#include "game/platform/image_list.h"
#include "shared/fileerror.h"
#include "shared/printable.h"

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw FormatError(printable(path + ": " + what));
}

// Found as the game finds it: by name, ignoring letter case, among the list's pictures only.
template <class Id, size_t N>
void checknamed(const ImageList& list, const std::string& path,
                const RequiredPicture<Id> (&table)[N]) {
    for (const RequiredPicture<Id>& p : table) {
        const int item = list.find(p.name);
        if (item < 0) fail(path, "no picture \"" + std::string(p.name) + "\"");
        const int count = list.patterncount(item);
        if (count < p.patterns)
            fail(path, "picture \"" + std::string(p.name) + "\" has " + std::to_string(count) +
                           (count == 1 ? " pattern" : " patterns") + ", the game draws " +
                           std::to_string(p.patterns));
    }
}

} // namespace

void checkgamepictures(const ImageList& list, const std::string& path) {
    checknamed(list, path, kGamePictures);
    for (const IndexedPicture& p : kGameItems)
        if (p.index >= list.itemcount())
            fail(path, "no picture at index " + std::to_string(p.index) + " (" + p.what + ")");
}

void checkmenupictures(const ImageList& list, const std::string& path) {
    checknamed(list, path, kMenuPictures);
}
