// Draws the four graphics sets: per set a folder of PNG pictures and a manifest for quillnest-pack.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <cstdio>

#include "theme.h"

namespace {

// Saves each theme's pictures as numbered PNG files with a manifest beside them, in a subfolder of
// the folder given on the command line. main runs the four theme makers in turn and hands each
// result to writeset, which builds the items, saves them one by one while collecting manifest
// rows, and writes the manifest last. A failure is reported on stderr and returned as false, which
// ends the whole run.
bool writeset(const Theme& theme, const QString& root) {
    QString dir = root + "/" + theme.file();
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return false;
    }
    std::vector<TileItem> items = buildset(theme);
    QString manifest = "# " + theme.file() +
                       ".dxg: item n is the picture of cell code n; item 0 the background.\n"
                       "# name|file.png|patternwidth|patternheight|skipwidth|skipheight|"
                       "transparency\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const TileItem& t = items[i];
        // The index is padded to two digits, so item 7 named x becomes 07-x.png and sorts before
        // item 10.
        QString file = QString("%1-%2.png").arg(i, 2, 10, QChar('0')).arg(t.name);
        QImageWriter writer(dir + "/" + file, "png");
        if (!writer.write(t.picture)) {
            std::fprintf(stderr, "cannot write %s/%s: %s\n", qPrintable(dir), qPrintable(file),
                         qPrintable(writer.errorString()));
            return false;
        }
        // Each further arg fills the lowest marker left, so the calls must keep the column order
        // of the header row.
        manifest += QString("%1|%2|%3|%4|%5|%6|%7\n")
                        .arg(t.name, file)
                        .arg(t.patternwidth)
                        .arg(t.patternheight)
                        .arg(t.skipwidth)
                        .arg(t.skipheight)
                        .arg(t.keyed ? "key" : "none");
    }
    QFile out(dir + "/manifest.txt");
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(manifest.toUtf8()) != manifest.toUtf8().size()) {
        std::fprintf(stderr, "cannot write %s/manifest.txt\n", qPrintable(dir));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Qt takes its own options, such as -platform, out of argc here, so the argument count is
    // tested afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillnest-tiles OUTPUT-FOLDER\n"
                             "writes computer/, forest/, underground/ and kitchen/ with their "
                             "pictures and manifest.txt\n");
        return 2;
    }
    QString root = QString::fromLocal8Bit(argv[1]);
    for (auto make : {makecomputer, makeforest, makeunderground, makekitchen})
        if (!writeset(*make(), root)) return 1;
    return 0;
}
