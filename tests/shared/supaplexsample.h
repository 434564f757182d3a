// A made-up SupaPlex levels file for the import tests: 111 records with known tiles and titles.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/supaplexlevels.h"

// The file's records; level n starts at (n - 1) * 1536.
struct SupaplexSample {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kSupaplexFileBytes, 0);

    SupaplexSample() {
        for (int n = 1; n <= kSupaplexLevels; ++n) {
            // A wall ring round circuit, like the levels of the format, and a title with the
            // format's dashes around the words.
            for (int r = 0; r < kSupaplexRows; ++r)
                for (int c = 0; c < kSupaplexColumns; ++c) {
                    bool ring =
                        r == 0 || c == 0 || r == kSupaplexRows - 1 || c == kSupaplexColumns - 1;
                    settile(n, r, c, ring ? 6 : 2);
                }
            char title[kSupaplexTitleChars + 1];
            std::snprintf(title, sizeof title, "----- LEVEL %03d -------", n);
            settitle(n, title);
        }
    }
    static size_t at(int n) { return size_t(n - 1) * kSupaplexRecordBytes; }
    void settile(int n, int row, int column, uint8_t tile) {
        bytes.at(at(n) + size_t(kSupaplexColumns * row + column)) = tile;
    }
    // The 23 characters, padded with spaces.
    void settitle(int n, std::string title) {
        title.resize(kSupaplexTitleChars, ' ');
        std::copy(title.begin(), title.end(), bytes.begin() + std::ptrdiff_t(at(n) + 1446));
    }
};
