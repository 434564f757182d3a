// quillnest-levels: compiles text maps into a levels file and prints a level back as a text map.
#include <array>
#include <charconv>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levelmaps.h"

namespace {

constexpr const char* kUsage = "usage: quillnest-levels compile OUT.lev MAP...\n"
                               "       quillnest-levels print FILE.lev N\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int compile(const std::vector<std::string>& args) {
    if (args.size() < 2) throw UsageError("compile needs the levels file and at least one map");
    const std::vector<std::string> maps(args.begin() + 1, args.end());
    const LevelsFile file = compilemaps(maps);
    writelevelsfile(args[0], file);
    return 0;
}

int print(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("print needs the levels file and a level number");
    int number = 0;
    const std::string& text = args[1];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < 1)
        throw UsageError("\"" + text + "\" is not a level number");
    auto levels = std::make_unique<Tlevels>();
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    readlevelsdirectory(args[0], *levels, *names);
    if (number > levels->levelcount)
        throw std::runtime_error(args[0] + " has " + std::to_string(levels->levelcount) +
                                 " levels, not " + std::to_string(number));
    auto level = std::make_unique<LevelRecord>();
    readlevel(args[0], *levels, number, *level);
    std::vector<std::string> warnings;
    const std::string map = printlevel(*level, warnings);
    for (const std::string& w : warnings)
        std::cerr << "quillnest-levels: " << args[0] << ", level " << number << ": " << w << '\n';
    std::cout << map;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc < 2) throw UsageError("no command given");
        const std::string_view command = argv[1];
        const std::vector<std::string> args(argv + 2, argv + argc);
        if (command == "compile") return compile(args);
        if (command == "print") return print(args);
        throw UsageError("unknown command \"" + std::string(command) + "\"");
    } catch (const UsageError& e) {
        std::cerr << "quillnest-levels: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillnest-levels: " << e.what() << '\n';
        return 1;
    }
}
