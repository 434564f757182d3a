// quillnest-editor-bench: the editor's canvas frame of a 70 x 70 level, at 100 % and zoomed out to
// 25 %, against the raw cost of drawing the same visible tiles with QPainter, and the frames the
// idle window draws.
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include "editor/model/document.h"
#include "editor/ui/canvas.h"
#include "editor/ui/framedraw.h"
#include "editor/ui/imagelist.h"
#include "editor/ui/mainwindow.h"
#include "editor/ui/prompts.h"
#include "timing.h"

namespace {

// Answers nothing: the benchmark's window opens no dialog.
class SilentPrompts : public Prompts {
public:
    // The message goes to stderr, so a run without anyone at the screen is not held up by a box.
    void error(QWidget*, const QString& text, Button, int) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    void information(QWidget*, const QString&) override {}
    // This and the answers below return at once with the refusing value: No, false, an empty path,
    // or 0, which is QDialog's Rejected.
    Answer question(QWidget*, const QString&) override { return Answer::No; }
    bool saveanyway(QWidget*, const QString&) override { return false; }
    QString openfile(QWidget*, const FileDialogRequest&) override { return {}; }
    QString savefile(QWidget*, const FileDialogRequest&) override { return {}; }
    int rundialog(QDialog*) override { return 0; }
};

// A 70 x 70 level of every paintable code, a fifth of it on the top layer.
void fillstresslevel(LevelsDocument& doc) {
    reseteditor(doc);
    addlevelrecord(doc);
    // The edit is made on a copy of the current record, so fields not set here keep their values,
    // and it is handed back through replacerecord below.
    auto level = std::make_unique<LevelRecord>(*doc.current());
    level->width = 70;
    level->height = 70;
    // The seed is fixed and the output of mt19937 is defined by the standard, so each call builds
    // the same level and runs can be compared.
    std::mt19937 random(7);
    for (int r = 1; r <= 70; ++r)
        for (int c = 1; c <= 70; ++c) {
            tcell& cell = level->cells[size_t(r)][size_t(c)];
            // The remainder is 0 to 56, which gives codes 12 to 68.
            cell.code = 12 + int(random() % 57);
            cell.layer = random() % 5 == 0 ? 102 : 100;
            cell.patternbase = 0;
        }
    doc.replacerecord(1, *level);
    doc.canvasrunning = true;
    // At 40 pixels a cell this starts the view in the middle of a cell: column 18 begins at 17 *
    // 40 - 700 = -20, before its picture's own offset. Partly visible cells at the edges are
    // therefore part of the measure.
    doc.scrollx = 700;
    doc.scrolly = 900;
    doc.cursorx = 300;
    doc.cursory = 200;
}

// The image is borrowed from an ImageList, so the lists must outlive the blits and stay unchanged
// while they are used.
struct Blit {
    const QImage* image;
    int x, y;
};

// The pictures a frame puts on the surface, as a plain list: what any drawing must at least do.
// celltiles: the tiles at the size cells are drawn, cellpixels wide.
std::vector<Blit> visiblepictures(const LevelsDocument& doc, const ImageList& tiles,
                                  const ImageList& celltiles, const ImageList& menu,
                                  int cellpixels) {
    std::vector<Blit> blits;
    // The order of the list is the order of painting, so this picture comes first and everything
    // later covers it.
    blits.push_back({tiles.pattern(0, 0), 0, 0});
    const LevelRecord& level = *doc.current();
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 1; r <= level.height; ++r)
            for (int c = 1; c <= level.width; ++c) {
                const tcell& cell = level.cells[size_t(r)][size_t(c)];
                // Pass 0 takes the cells that are not on layer 102 and pass 1 those that are, so
                // the top layer is painted over all the others, whatever its row.
                if ((cell.layer == 102) != (pass == 1)) continue;
                const ImageList::Entry* e = celltiles.at(cell.code);
                const QImage* image = celltiles.pattern(cell.code, 0);
                // A code without a picture is skipped here, before the entry's offsets are read.
                if (!image) continue;
                // Column 20 at 40 pixels a cell with scrollx 700 gives 19 * 40 - 700 = 60, less
                // the picture's skipwidth.
                const int x = (c - 1) * cellpixels - int(doc.scrollx) - e->skipwidth;
                const int y = (r - 1) * cellpixels - int(doc.scrolly) - e->skipheight;
                // Only pictures wholly outside the 784 x 480 surface are dropped. One 40 pixels
                // wide is dropped at x = -40 but kept at x = -39, where one column of it still
                // shows.
                if (x >= 784 || y >= 480 || x + image->width() <= 0 || y + image->height() <= 0)
                    continue;
                blits.push_back({image, x, y});
            }
    const ImageList::Entry* frame = menu.find("p");
    for (int i = 0; i < 8; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Each of the 24 palette places adds two blits, the frame and then its tile. The tile
            // comes from the unscaled list, so the palette keeps its size when the cells are
            // zoomed.
            blits.push_back({&frame->patterns[0], palettex(j), palettey(i)});
            blits.push_back({tiles.pattern(palettecode(0, i, j), 0), palettex(j), palettey(i)});
        }
    blits.push_back({&menu.find("fondtop")->patterns[0], 640, 0});
    // The selected tile follows the cell size, unlike the palette, and the mousex picture goes
    // last so that it lies on top.
    blits.push_back({celltiles.pattern(doc.selectedcode(), 0), doc.cursorx, doc.cursory});
    blits.push_back({&menu.find("mousex")->patterns[0], doc.cursorx - 1, doc.cursory - 1});
    return blits;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string datadir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) quick = true;
        else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) datadir = argv[++i];
        else {
            std::fprintf(stderr, "usage: quillnest-editor-bench [--quick] [--data DIR]\n");
            return 2;
        }
    }
    // Qt chooses its platform while QApplication is constructed, so this has to come first. A
    // platform already set in the environment is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // applicationDirPath needs the QApplication made above. The closing slash matters because file
    // names are appended directly to the folder.
    if (datadir.empty()) datadir = QApplication::applicationDirPath().toStdString();
    if (datadir.back() != '/') datadir.push_back('/');

    const ImageList tiles = ImageList::load(datadir + "computer.dxg");
    const ImageList menu = ImageList::load(datadir + "Editor.dxg");
    auto doc = std::make_unique<LevelsDocument>();
    fillstresslevel(*doc);
    QImage surface(784, 480, QImage::Format_RGB32);
    const int reps = quick ? 50 : 1000;

    // The view is scrolled once, outside the timing, and the cursor kind it returns serves all the
    // repetitions.
    const CursorKind kind = scrollview(*doc, 0);
    const double frame = timing::medianof(reps, [&] {
        // The painter is created and ended inside each sample, here and in the raw loop, so both
        // figures carry the same set-up cost and their ratio compares the drawing.
        QPainter painter(&surface);
        drawframe(painter, *doc, tiles, menu, kind);
    });
    // The list is built before the clock starts, so the raw figure holds no culling or look-up,
    // only drawImage calls.
    const std::vector<Blit> blits = visiblepictures(*doc, tiles, tiles, menu, 40);
    const double raw = timing::medianof(reps, [&] {
        QPainter painter(&surface);
        for (const Blit& b : blits) painter.drawImage(b.x, b.y, *b.image);
    });

    // Zoomed out to 25 %: the whole level on the surface at once.
    CanvasView quarter;
    quarter.cellpixels = kMinCellPixels;
    const ImageList small = tiles.scaled(quarter.cellpixels);
    // Scroll offsets are subtracted in surface pixels. With 700 kept and 10-pixel cells, even
    // column 70 would start at 690 - 700 = -10 and a 10-pixel tile would end at the edge, out of
    // view.
    doc->scrollx = 0;
    doc->scrolly = 0;
    const CursorKind smallkind = scrollview(*doc, 0, quarter);
    const double smallframe = timing::medianof(reps, [&] {
        QPainter painter(&surface);
        // The scene takes both lists, the full-size tiles and the scaled ones, and the pointer is
        // drawn afterwards so that it lies on top.
        drawscene(painter, *doc, tiles, small, menu, nullptr, quarter);
        drawpointer(painter, *doc, small, menu, smallkind, true, quarter);
    });
    const std::vector<Blit> smallblits = visiblepictures(*doc, tiles, small, menu, 10);
    const double smallraw = timing::medianof(reps, [&] {
        QPainter painter(&surface);
        for (const Blit& b : smallblits) painter.drawImage(b.x, b.y, *b.image);
    });

    // The idle window: a level on the canvas, the pointer at rest in its middle.
    SilentPrompts prompts;
    EditorSetup setup;
    setup.exedir = datadir;
    // The window gets a settings file of its own, which is deleted once the idle measure is over.
    setup.settingsfile = QString::fromStdString(datadir + ".editor-bench.ini");
    MainWindow window(setup, prompts);
    fillstresslevel(window.document());
    window.show();
    window.canvas()->start();
    const int idlems = quick ? 1000 : 5000;
    // Events left over from showing the window are handled before the first count is read, so its
    // opening frames are not taken for idle ones.
    QApplication::processEvents();
    const long long before = window.canvas()->framesdrawn();
    // The timer can only fire inside exec below, and its quit is what makes exec return.
    QTimer::singleShot(idlems, &app, &QApplication::quit);
    QApplication::exec();
    const long long idleframes = window.canvas()->framesdrawn() - before;
    std::remove(setup.settingsfile.toLocal8Bit().constData());

    std::printf("| %-44s | %-40s |\n", "editor row", "figure");
    std::printf("| %-44s | %-40s |\n", "--------------------------------------------",
                "----------------------------------------");
    char text[120];
    std::snprintf(text, sizeof text, "%.1f us (%zu pictures)", frame, blits.size());
    std::printf("| %-44s | %-40s |\n", "canvas frame, 70 x 70 level", text);
    std::snprintf(text, sizeof text, "%.1f us", raw);
    std::printf("| %-44s | %-40s |\n", "raw QPainter blits of the same pictures", text);
    // A raw time of zero prints 0.00 instead of dividing by it.
    std::snprintf(text, sizeof text, "%.2f x", raw > 0 ? frame / raw : 0.0);
    std::printf("| %-44s | %-40s |\n", "frame / raw", text);
    std::snprintf(text, sizeof text, "%.1f us (%zu pictures)", smallframe, smallblits.size());
    // The label is an argument and not part of the format, so its per cent sign needs no doubling.
    std::printf("| %-44s | %-40s |\n", "canvas frame at 25 %, whole 70 x 70 level", text);
    std::snprintf(text, sizeof text, "%.1f us", smallraw);
    std::printf("| %-44s | %-40s |\n", "raw QPainter blits of the scaled pictures", text);
    std::snprintf(text, sizeof text, "%.2f x", smallraw > 0 ? smallframe / smallraw : 0.0);
    std::printf("| %-44s | %-40s |\n", "25 % frame / raw", text);
    std::snprintf(text, sizeof text, "%lld frames in %d ms", idleframes, idlems);
    std::printf("| %-44s | %-40s |\n", "idle window", text);
    return 0;
}
