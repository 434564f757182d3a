// The clipboard forms of a block: the editor's own bytes keep every word, the text form reads
// back through the text-map reader, and damaged or unwritable blocks are refused.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/model/cellblock.h"

namespace {

CellBlock makeblock(int width, int height, const std::function<tcell(int)>& cellat) {
    CellBlock block{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        block.cells.push_back(cellat(i));
    return block;
}

void expectsamecells(const CellBlock& got, const CellBlock& want, bool spare) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    for (size_t i = 0; i < want.cells.size(); ++i) {
        EXPECT_EQ(got.cells[i].code, want.cells[i].code) << "cell " << i;
        EXPECT_EQ(got.cells[i].layer, want.cells[i].layer) << "cell " << i;
        EXPECT_EQ(got.cells[i].patternbase, want.cells[i].patternbase) << "cell " << i;
        if (spare) {
            EXPECT_EQ(got.cells[i].spare, want.cells[i].spare) << "cell " << i;
        }
    }
}

TEST(CellBlockText, ReadsBackThroughTheTextMapReader) {
    // Every code up to 47 in its plain form, and every fifth in another layer or pattern: the
    // default characters, cells that need legend lines, two empty cells (the first becomes the
    // start) and the eating codes whose printed '~' cannot be read.
    const CellBlock mixed = makeblock(8, 7, [](int i) {
        if (i >= 48) return tcell{i == 48 ? 70 : 15, 0, 100, 0};
        return tcell{i, 0, i % 5 == 0 ? 102 : 100, i % 10 == 0 ? 3 : 0};
    });
    // No empty cell, so no start: walls and a port.
    const CellBlock walls = makeblock(5, 2, [](int i) {
        return tcell{i == 7 ? 49 : 32, 0, i == 7 ? 102 : 100, 0};
    });

    for (const CellBlock* block : {&mixed, &walls}) {
        const std::string text = blocktextmap(*block);
        ASSERT_FALSE(text.empty());
        const std::optional<CellBlock> back = blockfromtextmap(text);
        ASSERT_TRUE(back.has_value()) << text;
        expectsamecells(*back, *block, false);
    }
    EXPECT_NE(blocktextmap(mixed).find("map:\n"), std::string::npos);
    EXPECT_EQ(blocktextmap(walls).find('@'), std::string::npos);
}

TEST(CellBlockText, BlocksAMapCannotHoldHaveNoTextForm) {
    const CellBlock badlayer = makeblock(2, 1, [](int i) { return tcell{32, 0, 100 + i * 7, 0}; });
    const CellBlock badcode = makeblock(2, 1, [](int) { return tcell{1001, 0, 100, 0}; });
    const CellBlock manykinds = makeblock(10, 10, [](int i) { return tcell{100 + i, 0, 100, 0}; });
    EXPECT_EQ(blocktextmap(badlayer), "");
    EXPECT_EQ(blocktextmap(badcode), "");
    EXPECT_EQ(blocktextmap(manykinds), "");
    EXPECT_EQ(blocktextmap(CellBlock{}), "");
    EXPECT_FALSE(blockfromtextmap("map:\n"));
    EXPECT_FALSE(blockfromtextmap("plain words"));
}

TEST(CellBlockBytes, KeepEveryWordAndRefuseDamage) {
    const CellBlock block = makeblock(3, 2, [](int i) {
        return tcell{30 + i, 1000 * i - 1, 100 + i % 3, i};
    });
    const std::vector<uint8_t> bytes = encodeblock(block);
    const std::optional<CellBlock> back = decodeblock(bytes);
    ASSERT_TRUE(back.has_value());
    expectsamecells(*back, block, true);

    auto withword = [&bytes](size_t at, int32_t value) {
        std::vector<uint8_t> changed = bytes;
        for (int k = 0; k < 4; ++k)
            changed[at + k] = static_cast<uint8_t>(value >> (8 * k));
        return changed;
    };
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<uint8_t> othermark = bytes;
    othermark[0] = 'X';
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
        longer,
        othermark,
        withword(4, 0),
        withword(4, 100),
        withword(8, -2),
        withword(8, 1 << 30),
    };
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_FALSE(decodeblock(damaged[i])) << i;
}

} // namespace
