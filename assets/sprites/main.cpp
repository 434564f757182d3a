// Draws the picture lists of the game and the editor into folders that the packer turns into
// ".dxg" files; with --sheets also draws contact sheets and mock screens to look at. With
// --icons alone it draws the programs' desktop icons instead.
#include "appicon.h"
#include "kit.h"
#include "lists.h"
#include "pictures.h"
#include "preview.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    std::string out;
    std::string tiles;
    std::string sheets;
    std::string icons;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tiles" && i + 1 < argc) {
            tiles = argv[++i];
        } else if (arg == "--icons" && i + 1 < argc) {
            icons = argv[++i];
        } else if (arg == "--sheets" && i + 1 < argc) {
            sheets = argv[++i];
        } else if (out.empty() && arg.rfind("--", 0) != 0) {
            out = arg;
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty() == icons.empty()) {
        std::fprintf(stderr,
                     "usage: quillnest-sprites <output folder> [--tiles <computer set folder>] "
                     "[--sheets <folder>]\n"
                     "       quillnest-sprites --icons <folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    art::loadfonts();
    try {
        if (!icons.empty()) {
            art::writeappicons(icons);
            return 0;
        }
        if (!tiles.empty()) art::usetileset(tiles);
        const art::ListWriter lists[] = {art::gamelist(), art::menulist(), art::editorlist()};
        const char* folders[] = {"quillnest", "meniu", "Editor"};
        for (int i = 0; i < 3; ++i) lists[i].write(out + "/" + folders[i]);
        if (!sheets.empty()) art::writesheets(lists[0], lists[1], lists[2], sheets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-sprites: %s\n", e.what());
        return 1;
    }
    return 0;
}
