// The words of the information pages and the credits.
#pragma once

#include <vector>

namespace art {

// One line of a page: a row with tile pictures and a text, or a paragraph (no tiles), or a
// key and its meaning.
struct PageLine {
    std::vector<int> tiles; // cell codes drawn at the left
    const char* key = nullptr; // for the keys page
    const char* text = nullptr;
};

struct Page {
    const char* title = nullptr;
    std::vector<PageLine> lines;
};

const std::vector<Page>& infopages(); // seven pages

struct CreditsSection {
    const char* heading = nullptr;
    std::vector<const char*> names;
};

const std::vector<CreditsSection>& creditssections();

} // namespace art
