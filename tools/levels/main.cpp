// quillnest-levels: compiles text maps into a levels file, prints a level back as a text map and
// imports levels of a SupaPlex levels file.
#include <array>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levelimport.h"
#include "levelmaps.h"

namespace {

// Takes the first argument as the command and hands it the remaining ones, so inside compile,
// print and import args[0] is the first operand, not the program's name. Each command checks its
// operands, throws UsageError when they do not fit and returns 0 when its work is done. main
// answers a UsageError with its message, this text and exit code 2, and any other std::exception
// with the message alone and exit code 1.
constexpr const char* kUsage = "usage: quillnest-levels compile OUT.lev MAP...\n"
                               "       quillnest-levels print FILE.lev N\n"
                               "       quillnest-levels import SOURCE TARGET.lev [N...]\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int compile(const std::vector<std::string>& args) {
    if (args.size() < 2) throw UsageError("compile needs the levels file and at least one map");
    const std::vector<std::string> maps(args.begin() + 1, args.end());
    // All maps are compiled before the output is touched, so a map that cannot be read throws here
    // and writelevelsfile is not reached.
    const LevelsFile file = compilemaps(maps);
    writelevelsfile(args[0], file);
    return 0;
}

// The whole text as a decimal number, or nothing.
std::optional<int> number(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so end has to reach the end of
    // the text: "12x" is refused, and so are "+5" and " 5". "-5" passes, so a caller that needs a
    // positive number must test for it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

int print(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("print needs the levels file and a level number");
    const std::string& text = args[1];
    const std::optional<int> parsed = number(text);
    if (!parsed || *parsed < 1) throw UsageError("\"" + text + "\" is not a level number");
    // From here on this name hides the parsing function, so number(text) has to be called above.
    const int number = *parsed;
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
    // Warnings go to the error stream, which leaves only the map on standard output, ready to be
    // redirected into a file.
    for (const std::string& w : warnings)
        std::cerr << "quillnest-levels: " << args[0] << ", level " << number << ": " << w << '\n';
    std::cout << map;
    return 0;
}

int import(const std::vector<std::string>& args) {
    if (args.size() < 2)
        throw UsageError("import needs the SupaPlex levels file and the target levels file");
    std::vector<int> numbers;
    // With no numbers on the command line the list stays empty and is passed on that way.
    for (size_t k = 2; k < args.size(); ++k) {
        const std::optional<int> n = number(args[k]);
        if (!n) throw UsageError("\"" + args[k] + "\" is not a level number of " + args[0]);
        numbers.push_back(*n);
    }
    std::cout << importlevels(args[0], args[1], numbers) << '\n';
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
        if (command == "import") return import(args);
        throw UsageError("unknown command \"" + std::string(command) + "\"");
    } catch (const UsageError& e) {
        // UsageError is itself a std::exception, so this handler must stay ahead of the general
        // one or the usage text would not be printed.
        std::cerr << "quillnest-levels: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillnest-levels: " << e.what() << '\n';
        return 1;
    }
}
