// The generated sounds, songs and shipped configuration: every wave and song decodes and loops
// cleanly.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shared/config.h"
#include "shared/dxg.h"
#include "shared/levelsfile.h"

namespace {

// The names the game plays its effects by.
const char* const kSoundNames[] = {"aparemesaj", "explozie", "infotron",  "manancacircuit",
                                   "impinge",    "termina",  "picabomba", "click",
                                   "ok",         "vantreo"};

// Low byte first: 2C 01 gives 300. The caller makes sure that two bytes are there.
uint32_t le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
// le16 returns an unsigned value, so the shift into the top bit is well defined. Bytes 44 AC 00 00
// give 44100.
uint32_t le32(const uint8_t* p) {
    return le16(p) | (le16(p + 2) << 16);
}

// What parsewav has gathered. The numbers stay 0 and the samples empty when it stops before their
// chunks.
struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks; fails the test with the reason when the layout is not a plain PCM WAV.
Wave parsewav(const std::vector<uint8_t>& b, const std::string& name) {
    Wave w;
    EXPECT_GE(b.size(), 44u) << name;
    // EXPECT_GE records a failure but does not leave the function, and the ASSERT macros need a
    // void function, so the size is tested again before the header is read. 44 bytes are the
    // 12-byte RIFF header, a 24-byte fmt chunk and the data chunk's 8-byte header.
    if (b.size() < 44) return w;
    EXPECT_EQ(0, std::memcmp(b.data(), "RIFF", 4)) << name;
    EXPECT_EQ(0, std::memcmp(b.data() + 8, "WAVE", 4)) << name;
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(le32(b.data() + 4), b.size() - 8)
        << name << ": RIFF size disagrees with the item length";
    bool fmt = false, data = false;
    // The first chunk follows "RIFF", the size and "WAVE", four bytes each.
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = le32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        EXPECT_LE(pos + 8 + size, b.size()) << name << ": chunk runs past the end";
        // Stops before a body that is not wholly there is read; the caller gets what was gathered
        // so far.
        if (pos + 8 + size > b.size()) return w;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            EXPECT_GE(size, 16u) << name;
            EXPECT_EQ(le16(body), 1u) << name << ": not PCM";
            w.channels = static_cast<int>(le16(body + 2));
            w.rate = static_cast<int>(le32(body + 4));
            w.bits = static_cast<int>(le16(body + 14));
            // Bytes a second, and below it bytes a sample frame, must agree with the other fields:
            // 22050 Hz mono at 16 bits gives 44100 and 2.
            EXPECT_EQ(le32(body + 8), static_cast<uint32_t>(w.rate * w.channels * w.bits / 8))
                << name;
            EXPECT_EQ(le16(body + 12), static_cast<uint32_t>(w.channels * w.bits / 8)) << name;
            fmt = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            EXPECT_TRUE(fmt) << name << ": data before fmt";
            EXPECT_EQ(size % 2, 0u) << name;
            for (size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<int16_t>(le16(body + i)));
            data = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a chunk of
        // size 5 moves pos on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1u);
    }
    EXPECT_TRUE(fmt && data) << name << ": missing fmt or data chunk";
    return w;
}

// Binary mode keeps CR LF as two bytes, which the layout test relies on. A file that cannot be
// opened gives an empty string.
std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundList, HoldsEveryEffectAsAShortCleanPcmWave) {
    dxg::List list = dxg::List::load("sounds.dxg");
    // Together with the lookups below, the equal count shows that the list holds no further items.
    ASSERT_EQ(list.size(), std::size(kSoundNames));
    for (const char* name : kSoundNames) {
        SCOPED_TRACE(name);
        const dxg::Item* item = list.findbyname(name);
        // Fatal, because the item is dereferenced next.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, dxg::ItemKind::Wave);
        Wave w = parsewav(item->payload, name);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        // Fatal as well: front() and back() below need at least one sample. With one channel,
        // samples divided by rate is the length, so 11025 samples at 22050 Hz last 0.5 s.
        ASSERT_FALSE(w.samples.empty());
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 0.02);
        EXPECT_LE(seconds, 5.0);
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The peak must lie above 26213.6 and below 32767; reaching full scale counts as clipped.
        EXPECT_GT(peak, 32767 * 0.8) << "not normalised";
        EXPECT_LT(peak, 32767) << "clipped";
        // faded edges: starting or stopping on a loud sample clicks
        EXPECT_LT(std::abs(w.samples.front()), 330);
        EXPECT_LT(std::abs(w.samples.back()), 330);
    }
}

TEST(SoundList, FindsEffectsWithoutRegardToCase) {
    dxg::List list = dxg::List::load("sounds.dxg");
    EXPECT_EQ(list.find("EXPLOZIE"), list.find("explozie"));
    EXPECT_GE(list.find("ManancaCircuit"), 0);
}

// Whole song decoded to float channels.
struct Song {
    int channels = 0;
    long rate = 0;
    // One vector a channel, all equally long, since decode appends the same number of samples to
    // each.
    std::vector<std::vector<float>> pcm;
    // The empty case is handled first, because there is then no pcm[0] to measure and the rate may
    // still be 0.
    double seconds() const { return pcm.empty() ? 0.0 : static_cast<double>(pcm[0].size()) / rate; }
};

// Decodes the file block by block into memory. A file that does not open is recorded as a failure
// and returned with no channels, so the callers' check for empty pcm ends their test.
Song decode(const std::string& path) {
    Song song;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        ADD_FAILURE() << path << ": not an OGG Vorbis file";
        return song;
    }
    vorbis_info* vi = ov_info(&vf, -1);
    // Copied out now because vi points to data that ov_clear releases.
    song.channels = vi->channels;
    song.rate = vi->rate;
    song.pcm.resize(static_cast<size_t>(song.channels));
    int section = 0;
    for (;;) {
        float** data = nullptr;
        // Returns the samples read for each channel, at most 4096 here, 0 at the end and a
        // negative number on an error. The buffers belong to the decoder and last only until the
        // next call, so they are copied below.
        long n = ov_read_float(&vf, &data, 4096, &section);
        if (n < 0) {
            ADD_FAILURE() << path << ": decoding error " << n;
            // Leaves the loop rather than the function so that ov_clear still runs; the part
            // decoded so far is returned.
            break;
        }
        if (n == 0) break;
        for (int c = 0; c < song.channels; ++c)
            song.pcm[static_cast<size_t>(c)].insert(song.pcm[static_cast<size_t>(c)].end(), data[c],
                                                    data[c] + n);
    }
    ov_clear(&vf);
    return song;
}

// Root mean square of the samples from `from` up to but not including `to`. The range must not be
// empty, as its length is the divisor. The values 0.3 and -0.4 give sqrt(0.25 / 2), about 0.35.
double rms(const std::vector<float>& v, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(v[i]) * v[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

class ShippedSongs : public ::testing::Test {
  protected:
    // Runs before each test on a new fixture, so every test starts from a freshly read
    // configuration.
    void SetUp() override { readconfiguration(kConfigurationFile, config); }
    Configuration config;
};

TEST_F(ShippedSongs, DecodeToOneOrTwoMinutesOfSound) {
    // Without a minimum, a configuration that lists no songs would pass, as the loop would have
    // nothing to check.
    ASSERT_GE(config.songcount, 5);
    for (int k = 1; k <= config.songcount; ++k) {
        SCOPED_TRACE(config.songs[k]);
        ASSERT_TRUE(std::filesystem::exists(config.songs[k]));
        Song song = decode(config.songs[k]);
        ASSERT_FALSE(song.pcm.empty());
        EXPECT_GE(song.seconds(), 60.0);
        EXPECT_LE(song.seconds(), 120.0);
        for (const auto& ch : song.pcm)
            EXPECT_GT(rms(ch, 0, ch.size()), 0.05) << "too quiet to be music";
    }
}

// The song restarts when it ends: the last samples must run into the first ones as if the song went
// on, and the end must not fade to silence.
TEST_F(ShippedSongs, LoopWithoutClickOrFade) {
    for (int k = 1; k <= config.songcount; ++k) {
        SCOPED_TRACE(config.songs[k]);
        Song song = decode(config.songs[k]);
        ASSERT_FALSE(song.pcm.empty());
        for (const auto& ch : song.pcm) {
            const size_t n = ch.size();
            // Keeps n - 2048 from wrapping below zero and the two windows of 2048 samples from
            // overlapping.
            ASSERT_GT(n, 8192u);
            // the steps between neighbouring samples around the seam, on both sides of it
            std::vector<float> steps;
            // Each window gives 2047 steps, 4094 in all. The step across the seam is left out,
            // because it is the one being judged.
            for (size_t i = n - 2048; i + 1 < n; ++i)
                steps.push_back(std::fabs(ch[i + 1] - ch[i]));
            for (size_t i = 0; i + 1 < 2048; ++i)
                steps.push_back(std::fabs(ch[i + 1] - ch[i]));
            std::sort(steps.begin(), steps.end());
            // The 99th percentile, index 4094 * 99 / 100 = 4053 of the sorted steps, so about 40
            // rare large steps do not set the measure. It follows the song's own sound: a typical
            // step of 0.04 allows a seam of 0.06.
            float typical = steps[steps.size() * 99 / 100];
            float seam = std::fabs(ch.front() - ch.back());
            EXPECT_LE(seam, 1.5f * typical) << "jump at the loop point";
            // a fade-out or a silent bar at the end would leave a gap every time the song repeats
            double whole = rms(ch, 0, n);
            // As many samples as the rate make one second, so the song's last and first seconds
            // are each held against the whole.
            double last = rms(ch, n - static_cast<size_t>(song.rate), n);
            double first = rms(ch, 0, static_cast<size_t>(song.rate));
            EXPECT_GT(last, 0.25 * whole);
            EXPECT_GT(first, 0.25 * whole);
        }
    }
}

// Songs are mastered below the effects: about -18 dBFS RMS with peaks under -3 dBFS, so an
// explosion over the music does not clip.
TEST_F(ShippedSongs, LeaveHeadroomForTheEffects) {
    for (int k = 1; k <= config.songcount; ++k) {
        SCOPED_TRACE(config.songs[k]);
        Song song = decode(config.songs[k]);
        ASSERT_FALSE(song.pcm.empty());
        // The squares of all channels go into one sum, so the level is that of the whole song and
        // not of a single channel.
        double sum = 0.0;
        size_t count = 0;
        float peak = 0.0f;
        for (const auto& ch : song.pcm)
            for (float x : ch) {
                sum += double(x) * x;
                peak = std::max(peak, std::fabs(x));
                ++count;
            }
        // The factor is 10 because the mean square goes in without its root: 0.0158 gives about
        // -18 dB. The peak is an amplitude and takes 20: 0.7 gives about -3.1 dB.
        double rmsdb = 10.0 * std::log10(sum / double(count));
        double peakdb = 20.0 * std::log10(double(peak));
        // Kept in the test report, to follow the levels from build to build.
        RecordProperty(config.songs[k] + " rms dBFS", std::to_string(rmsdb));
        RecordProperty(config.songs[k] + " peak dBFS", std::to_string(peakdb));
        EXPECT_NEAR(rmsdb, -18.0, 1.0);
        EXPECT_LT(peakdb, -3.0);
    }
}

// The levels of the shipped levels file: the configuration has a song for each, no more, no fewer.
int shippedlevels() {
    Tlevels levels;
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    readlevelsdirectory("Quillnest.lev", levels, *names);
    return levels.levelcount;
}

TEST(ShippedConfiguration, HasTheExactLineLayout) {
    std::string text = readall(kConfigurationFile);
    ASSERT_FALSE(text.empty());
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        // Fatal, because end is used for the substring and the next position. The last line needs
        // its CR LF too.
        ASSERT_NE(end, std::string::npos) << "the last line has no CR LF";
        std::string line = text.substr(pos, end - pos);
        // The split is made at the pair only, so a CR or LF standing alone stays inside the line
        // and is found here.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in: " << line;
        lines.push_back(line);
        pos = end + 2;
    }
    const std::vector<std::string> head = {
        "- Quillnest configuration - this is an internal configuration file -",
        "------------------ Please be carefull if modify! -------------------",
        "",
        "Character = Murphy;",
        "Show tips = true;",
        "Music enabled = true;",
        "Sounds enabled = true;",
        "Speed = 300;",
        "Levels File = Quillnest.lev;",
        "",
        "------------------------ Music configuration -----------------------",
        "",
    };
    // Also covers the next two lines, the song count and the blank one, which are read without a
    // check of their own.
    ASSERT_GT(lines.size(), head.size() + 2);
    for (size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;

    // The index of the line being checked. From the song entries on, it is raised and tested
    // against the end in one step before the line is read.
    size_t at = head.size();
    int songs = 0;
    ASSERT_EQ(std::sscanf(lines[at].c_str(), "Number of songs = %d;", &songs), 1) << lines[at];
    // sscanf stops caring after the number, so a missing semicolon or a leading zero would get
    // past it. Building the line again from the number and comparing catches both.
    EXPECT_EQ(lines[at], "Number of songs = " + std::to_string(songs) + ";");
    EXPECT_EQ(lines[++at], "");
    for (int k = 1; k <= songs; ++k) {
        ASSERT_LT(++at, lines.size());
        std::string prefix = "Song" + std::to_string(k) + " = ";
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(lines[at].rfind(prefix, 0), 0u) << lines[at];
        EXPECT_EQ(lines[at].back(), ';');
        // Cuts off the prefix and the semicolon: "Song1 = menu.ogg;" has 17 characters, less 8 and
        // 1 leaves the 8 of the file name.
        std::string file = lines[at].substr(prefix.size(), lines[at].size() - prefix.size() - 1);
        EXPECT_EQ(file.find_first_of("; "), std::string::npos) << file;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    const std::vector<std::string> middle = {
        "",
        "------------------------ Levels songs ------------------------------",
        "------------- At every level will be a song number -----------------",
        "----- 0 means random, the game will choose one of the songs --------",
        "",
        "Number of levels = " + std::to_string(shippedlevels()) + ";",
        "",
    };
    for (const auto& expected : middle) {
        ASSERT_LT(++at, lines.size());
        EXPECT_EQ(lines[at], expected) << "line " << at + 1;
    }
    int menu = 0;
    ASSERT_LT(++at, lines.size());
    ASSERT_EQ(std::sscanf(lines[at].c_str(), "Menu = %d;", &menu), 1) << lines[at];
    EXPECT_EQ(lines[at], "Menu = " + std::to_string(menu) + ";");
    // The menu entry must name a listed song, so 0 is refused here.
    EXPECT_GE(menu, 1);
    EXPECT_LE(menu, songs);
    // The count comes from the levels file and not from the configuration, so a missing entry
    // fails.
    for (int k = 1; k <= shippedlevels(); ++k) {
        ASSERT_LT(++at, lines.size());
        int song = 0;
        std::string prefix = "Level" + std::to_string(k) + " = ";
        ASSERT_EQ(lines[at].rfind(prefix, 0), 0u) << lines[at];
        ASSERT_EQ(std::sscanf(lines[at].c_str() + prefix.size(), "%d;", &song), 1) << lines[at];
        EXPECT_EQ(lines[at], prefix + std::to_string(song) + ";");
        // Stricter than the format, in which 0 stands for a random song.
        EXPECT_GE(song, 1) << "every shipped level has its own song";
        EXPECT_LE(song, songs);
        EXPECT_NE(song, menu) << "levels play level songs";
    }
    // at is still on the last level entry, so exactly a blank line and the closing line may
    // follow. Fatal, because both are read next.
    ASSERT_EQ(lines.size(), at + 3) << "lines after the level entries";
    EXPECT_EQ(lines[at + 1], "");
    EXPECT_EQ(lines[at + 2],
              "--------------------- End of configuration file --------------------");
}

TEST(ShippedConfiguration, ReadsBackThroughTheProgramsReader) {
    Configuration config;
    // These five fields start with values other than the expected ones, so one that the reader
    // leaves untouched shows up as a failure.
    config.ballcharacter = true;
    config.showtips = false;
    config.musicenabled = false;
    config.soundsenabled = false;
    config.speed = 0;
    readconfiguration(kConfigurationFile, config);
    EXPECT_FALSE(config.ballcharacter);
    EXPECT_TRUE(config.showtips);
    EXPECT_TRUE(config.musicenabled);
    EXPECT_TRUE(config.soundsenabled);
    EXPECT_EQ(config.speed, 300);
    EXPECT_EQ(config.levelsfile, "Quillnest.lev");
    EXPECT_GE(config.songcount, 5);
    EXPECT_EQ(config.levelsongcount, shippedlevels());
    // Looks the menu song up by its number, which ties the number to the right entry of the song
    // list.
    EXPECT_EQ(config.songs[config.menusong], "menu.ogg");
    // what the programs write back is what was shipped, byte for byte
    EXPECT_EQ(formatconfiguration(config), readall(kConfigurationFile));
}

} // namespace
