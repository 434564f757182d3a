// quillnest-contactsheet: pictures of ".dxg" lists for people to look at.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>

#include "shared/levelsfile.h"
#include "sheet.h"

namespace {

// Turns ".dxg" lists into PNG pictures through three commands that main picks from the argument
// count and the first word. Each command loads a list, has contactsheet, samplescene, levelview or
// wholelevel paint an image, and hands that to save, whose result becomes the exit status: 0 for
// success, 1 for a failure, 2 for wrong usage. The sprite list is loaded once per run and lent on
// as a plain pointer that may be null. The "all" command carries on past files that fail and
// gathers the results in one flag.
int usage() {
    std::fprintf(
        stderr,
        "usage:\n"
        "  quillnest-contactsheet sheet FILE.dxg OUT.png [FIRST LAST]\n"
        "                                                  every item (or items FIRST..LAST)\n"
        "  quillnest-contactsheet scene SET.dxg OUT.png    a sample scene of a graphics set\n"
        "  quillnest-contactsheet all FOLDER OUTFOLDER     a sheet of every .dxg in FOLDER,\n"
        "                                                  a scene of every graphics set and\n"
        "                                                  every standard level in its set\n");
    return 2;
}

// The format is PNG whatever the path's extension says. A failed write is reported here, so
// callers just pass the false on into their exit status.
bool save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// A graphics set has a 640 x 480 background and a picture for every code up to 81.
bool isgraphicsset(const dxg::List& list) {
    // The size test has to come first, as item(0) needs a list that isn't empty. Codes 0 to 81
    // make 82 items; the kinds of items 1 to 81 are not looked at.
    return list.size() >= 82 && list.item(0).kind == dxg::ItemKind::Image &&
           list.item(0).width == 640 && list.item(0).height == 480;
}

// Finds the file by comparing names without case. No such file gives null, which the drawing code
// accepts and then leaves the ball out, while a file that fails to load throws to the caller.
std::unique_ptr<dxg::List> loadsprites(const QString& folder) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.dxg"}, QDir::Files))
        if (f.fileName().compare("quillnest.dxg", Qt::CaseInsensitive) == 0)
            return std::make_unique<dxg::List>(dxg::List::load(f.filePath().toStdString()));
    return nullptr;
}

// The same levels drawn with each graphics set, side by side: the standard file's first level
// and its big mazes. Skipped when the folder holds no "Quillnest.lev".
bool comparesets(const QString& folder, const QString& out, const dxg::List* sprites) {
    QString levelsfile;
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.lev"}, QDir::Files))
        if (f.fileName().compare("Quillnest.lev", Qt::CaseInsensitive) == 0)
            levelsfile = f.filePath();
    // A folder without the levels file counts as success, so "all" still returns 0 for it.
    if (levelsfile.isEmpty()) return true;
    const char* sets[] = {"computer", "forest", "underground", "kitchen"};
    bool ok = true;
    try {
        LevelsFile file = readlevelsfile(levelsfile.toStdString(), kMaxLevels);
        for (int number : {1, 27, 29}) {
            // Level numbers count from 1, so a file of 20 levels gives a sheet for level 1 and
            // passes over 27 and 29.
            if (number > int(file.levels.size())) continue;
            // Four quarters, each a 20 pixel caption above a 640 x 400 view. The steps of 652 and
            // 424 used below leave a 12 pixel gutter between columns and 4 pixels between rows.
            QImage sheet(2 * 640 + 12, 2 * 420 + 8, QImage::Format_RGB32);
            sheet.fill(QColor(30, 30, 36));
            QPainter p(&sheet);
            p.setPen(Qt::white);
            for (int k = 0; k < 4; ++k) {
                QString path = folder + "/" + sets[k] + ".dxg";
                // A set that is absent leaves its quarter empty, and the others keep their places
                // because the position comes from k.
                if (!QFileInfo::exists(path)) continue;
                dxg::List set = dxg::List::load(path.toStdString());
                int x = (k % 2) * 652, y = (k / 2) * 424;
                p.drawText(x + 4, y + 14, QString("%1: level %2").arg(sets[k]).arg(number));
                p.drawImage(x, y + 20, levelview(set, sprites, file.levels[size_t(number - 1)]));
            }
            p.end();
            // The number is padded to two digits, so level 1 goes to "sets-level01.png". A failed
            // save clears ok but the remaining levels are still drawn.
            ok &= save(sheet, out + QString("/sets-level%1.png").arg(number, 2, 10, QChar('0')));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-contactsheet: %s\n", e.what());
        return false;
    }
    return ok;
}

// Every level of the standard file drawn whole in its own graphics set, six to a sheet, to
// check at a glance that the start, the exit and the infotrons read well.
bool levelsheets(const QString& folder, const QString& out, const dxg::List* sprites) {
    const QString levelsfile = folder + "/Quillnest.lev";
    if (!QFileInfo::exists(levelsfile)) return true;
    constexpr int kColumnsPerSheet = 3, kRowsPerSheet = 2, kThumbWidth = 420, kThumbHeight = 300;
    constexpr int kPerSheet = kColumnsPerSheet * kRowsPerSheet;
    try {
        LevelsFile file = readlevelsfile(levelsfile.toStdString(), kMaxLevels);
        // Lists already loaded, by file name, kept across all the sheets because levels can share
        // a set and loading one per level would repeat the work.
        std::map<std::string, std::unique_ptr<dxg::List>> sets;
        bool ok = true;
        const int count = int(file.levels.size());
        for (int first = 1; first <= count; first += kPerSheet) {
            // The last sheet may be short: 20 levels give 1-6, 7-12, 13-18 and 19-20.
            const int last = std::min(count, first + kPerSheet - 1);
            QImage sheet(kColumnsPerSheet * (kThumbWidth + 8), kRowsPerSheet * (kThumbHeight + 28),
                         QImage::Format_RGB32);
            sheet.fill(QColor(30, 30, 36));
            QPainter p(&sheet);
            p.setPen(Qt::white);
            for (int number = first; number <= last; ++number) {
                const LevelRecord& level = file.levels[size_t(number - 1)];
                // A reference into the map, so the list loaded below stays there for later levels.
                // A new name starts as null and remains null if its file doesn't exist.
                auto& set = sets[level.graphicsfile];
                const QString path = folder + "/" + QString::fromStdString(level.graphicsfile);
                if (!set && QFileInfo::exists(path))
                    set = std::make_unique<dxg::List>(dxg::List::load(path.toStdString()));
                // Place on the sheet, filled row by row. Level 11 on the sheet starting at 7 has k
                // = 4, which is column 1 of row 1, at x = 428 and y = 328.
                const int k = number - first;
                const int x = (k % kColumnsPerSheet) * (kThumbWidth + 8),
                          y = (k / kColumnsPerSheet) * (kThumbHeight + 28);
                p.drawText(
                    x + 4, y + 16,
                    QString("%1: %2 (%3, needs %4)")
                        .arg(number)
                        .arg(QString::fromStdString(level.levelname))
                        .arg(QString::fromStdString(level.graphicsfile))
                        .arg(level.needed == 0 ? QString("all") : QString::number(level.needed)));
                // The caption is already drawn by now, so a level whose set is missing still shows
                // up by name above an empty space.
                if (!set) continue;
                // Drawn at full size first and then shrunk. A 14 x 10 level is 640 x 480 with its
                // ring and becomes 400 x 300, the height being the tighter limit.
                QImage whole = wholelevel(*set, sprites, level);
                p.drawImage(x, y + 24,
                            whole.scaled(kThumbWidth, kThumbHeight, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));
            }
            p.end();
            ok &= save(sheet, out + QString("/levels-%1-%2.png")
                                        .arg(first, 2, 10, QChar('0'))
                                        .arg(last, 2, 10, QChar('0')));
        }
        return ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-contactsheet: %s\n", e.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before any text is painted, since Qt's fonts depend on it. It also removes Qt's
    // own options from argc and argv, so the count is checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 4 && !(argc == 6 && QString(argv[1]) == "sheet")) return usage();
    QString command = argv[1], in = QString::fromLocal8Bit(argv[2]),
            out = QString::fromLocal8Bit(argv[3]);
    try {
        if (command == "sheet") {
            dxg::List list = dxg::List::load(in.toStdString());
            // Both bounds are inclusive item indexes. Text that is not a number reads as 0, and
            // without bounds SIZE_MAX lets the sheet run to the end of the list.
            size_t first = argc == 6 ? std::strtoul(argv[4], nullptr, 10) : 0;
            size_t last = argc == 6 ? std::strtoul(argv[5], nullptr, 10) : SIZE_MAX;
            return save(contactsheet(list, QFileInfo(in).fileName(), first, last), out) ? 0 : 1;
        }
        if (command == "scene") {
            dxg::List list = dxg::List::load(in.toStdString());
            // The sprites are looked for beside the set itself. Here a sprite file that fails to
            // load ends the command with status 1.
            auto sprites = loadsprites(QFileInfo(in).absolutePath());
            return save(samplescene(list, sprites.get()), out) ? 0 : 1;
        }
        if (command == "all") {
            QDir().mkpath(out);
            std::unique_ptr<dxg::List> sprites;
            try {
                // A failure here just leaves the scenes without the ball. The same file comes up
                // again in the loop below, where a failed load does count against the exit status.
                sprites = loadsprites(in);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "quillnest-contactsheet: %s\n", e.what());
            }
            bool ok = true;
            for (const QFileInfo& f : QDir(in).entryInfoList({"*.dxg"}, QDir::Files, QDir::Name)) {
                // Caught per file, so one bad list is reported and the rest are still drawn.
                try {
                    dxg::List list = dxg::List::load(f.filePath().toStdString());
                    ok &= save(contactsheet(list, f.fileName()),
                               out + "/" + f.completeBaseName() + ".png");
                    if (isgraphicsset(list))
                        ok &= save(samplescene(list, sprites.get()),
                                   out + "/" + f.completeBaseName() + "-scene.png");
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "quillnest-contactsheet: %s\n", e.what());
                    ok = false;
                }
            }
            // The &= operator always evaluates its right side, so these sheets are made even after
            // an earlier failure.
            ok &= comparesets(in, out, sprites.get());
            ok &= levelsheets(in, out, sprites.get());
            return ok ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillnest-contactsheet: %s\n", e.what());
        return 1;
    }
    return usage();
}
