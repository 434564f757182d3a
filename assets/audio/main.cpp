// Command-line entry of the audio generator: sound effects with their manifest, one song, or the
// shipped configuration.
#include "audiofiles.h"
#include "shared/config.h"
#include "shippedconfig.h"
#include "song.h"
#include "soundeffects.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// Used both for rendering a song and for encoding it; if the two differed, speed and pitch would
// be off.
constexpr int kMusicRate = 44100;
constexpr float kMusicQuality = 0.3f;

// Writes one WAV per effect and the manifest last, so an exception on the way leaves no new
// manifest naming files that were not written. The folder is created along with its parents, and
// an existing one is fine.
void makesounds(const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::string manifest = "# Sound effects of the game: name|file\n";
    for (const auto& effect : audio::soundeffects()) {
        auto samples = effect.make();
        audio::finishwave(samples, 0.002, 0.01);
        std::string file = std::string(effect.name) + ".wav";
        audio::writewav(dir + "/" + file, samples, audio::kEffectRate);
        // Lists the bare file name without the folder, so an effect named "pop" gives the line
        // "pop|pop.wav".
        manifest += std::string(effect.name) + "|" + file + "\n";
    }
    audio::writetext(dir + "/manifest.txt", manifest);
}

// Renders the first song whose name matches exactly and returns; running off the end of the list
// means the name is unknown.
void makesong(const std::string& name, const std::string& path) {
    for (const auto& score : audio::songlist()) {
        if (score.name != name) continue;
        auto begin = std::chrono::steady_clock::now();
        auto buffer = audio::rendersong(score, kMusicRate);
        auto rendered = std::chrono::steady_clock::now();
        audio::writeogg(path, buffer.left, buffer.right, kMusicRate, kMusicQuality, score.title);
        auto encoded = std::chrono::steady_clock::now();
        using ms = std::chrono::milliseconds;
        std::printf(
            "%s: %.1f s of music, rendered in %lld ms, encoded in %lld ms\n", name.c_str(),
            audio::songseconds(score),
            static_cast<long long>(std::chrono::duration_cast<ms>(rendered - begin).count()),
            static_cast<long long>(std::chrono::duration_cast<ms>(encoded - rendered).count()));
        return;
    }
    throw std::runtime_error("no song named " + name);
}

void makeconfig(const std::string& path) {
    std::vector<std::string> files;
    // The order of the song list decides the numbers: the first entry becomes song 1, which is
    // also passed as the menu song.
    for (const auto& score : audio::songlist())
        files.push_back(score.name + ".ogg");
    writeconfiguration(path, audio::shippedconfiguration(files, 1));
}

int usage() {
    std::fprintf(
        stderr,
        "usage: quillnest-audio sounds <folder> | song <name> <file.ogg> | config <file>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before argv[1] is read. Wrong usage exits with 2, a failure during the work with
    // 1.
    if (argc < 3) return usage();
    std::string command = argv[1];
    try {
        if (command == "sounds" && argc == 3)
            makesounds(argv[2]);
        else if (command == "song" && argc == 4)
            makesong(argv[2], argv[3]);
        else if (command == "config" && argc == 3)
            makeconfig(argv[2]);
        else
            return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-audio: %s\n", e.what());
        return 1;
    }
    return 0;
}
