// quillnest-pack: the command-line lister, extractor and packer of ".dxg" lists.
#include <exception>
#include <iostream>
#include <string>

#include "tools/pack/commands.h"

namespace {

// Chooses listcommand, extractcommand or packcommand by the command word and the exact argument
// count. argc includes the program's name and the command, so "list FILE.dxg" has an argc of 3.
// Anything else prints the usage on the error stream and exits with 2; an exception from a command
// prints its message and exits with 1.
int usage() {
    std::cerr << "usage:\n"
                 "  quillnest-pack list FILE.dxg        print the items of a list\n"
                 "  quillnest-pack extract FILE.dxg DIR  write every item and DIR/manifest.txt\n"
                 "  quillnest-pack pack DIR OUT.dxg      pack DIR/manifest.txt into a list\n"
                 "\n"
                 "manifest.txt: one item per line, '#' starts a comment line:\n"
                 "  name|file.png|patternwidth|patternheight|skipwidth|skipheight|none|key|alpha\n"
                 "  name|file.wav\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    try {
        if (command == "list" && argc == 3) {
            listcommand(argv[2], std::cout);
        } else if (command == "extract" && argc == 4) {
            extractcommand(argv[2], argv[3]);
        } else if (command == "pack" && argc == 4) {
            // The count is printed only after packcommand has returned, so this line means that
            // the list was saved.
            size_t count = packcommand(argv[2], argv[3]);
            std::cout << argv[3] << ": " << count << " items\n";
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "quillnest-pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
