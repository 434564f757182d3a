// A program directory with the editor's pictures, a flat-colour graphics set, the shipped
// levels file and configuration, and a main window on it whose prompts a test answers.
#pragma once

#include <filesystem>
#include <memory>

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "editor/ui/canvas.h"
#include "editor/ui/levelsdialog.h"
#include "editor/ui/mainwindow.h"
#include "fakeprompts.h"
#include "shared/dxg.h"
#include "shared/config.h"
#include "shared/testfiles.h"

// The colour of tile code n in the flat set: distinct for every code.
inline QRgb flatcolour(int code) { return qRgb(code * 3 % 256, 255 - code * 3 % 256, 40 + code); }

inline std::vector<uint8_t> pngof(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Codes 0..72, each a 40 x 40 square of its own colour; 29 is two patterns wide, 40 a 6 x 3
// block, and 20 is drawn 5 px left and 7 px above its cell.
inline void writeflatset(const std::string& path) {
    dxg::List list;
    for (int code = 0; code <= 72; ++code) {
        int columns = 1, rows = 1;
        if (code == 29) columns = 2;
        if (code == 40) columns = 6, rows = 3;
        QImage image(40 * columns, 40 * rows, QImage::Format_RGB32);
        image.fill(flatcolour(code));
        for (int p = 1; p < columns * rows; ++p) // later patterns a shade darker
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    image.setPixel((p % columns) * 40 + x, (p / columns) * 40 + y,
                                   qRgb(p * 10, 0, code));
        dxg::Item item;
        item.name = "tile" + std::to_string(code);
        item.width = image.width();
        item.height = image.height();
        item.patternwidth = 40;
        item.patternheight = 40;
        if (code == 20) {
            item.skipwidth = 5;
            item.skipheight = 7;
        }
        item.payload = pngof(image);
        list.add(std::move(item));
    }
    list.save(path);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The tests run in the output folder beside the real data files.
        fs::copy_file("Editor.dxg", dir.path("Editor.dxg"));
        fs::copy_file("Quillnest.cfg", dir.path("Quillnest.cfg"));
        fs::copy_file("Quillnest.lev", dir.path("Quillnest.lev"));
        writeflatset(dir.path("computer.dxg"));
        for (const char* set : {"forest.dxg", "underground.dxg", "kitchen.dxg"})
            fs::copy_file(dir.path("computer.dxg"), dir.path(set));
        makewindow();
    }

    void makewindow() {
        EditorSetup setup;
        setup.exedir = dir.path("");
        setup.settingsfile = QString::fromStdString(dir.path("editor.ini"));
        window = std::make_unique<MainWindow>(setup, prompts);
    }

    LevelsDocument& doc() { return window->document(); }

    // Opens a file through the menu's command, leaving its levels dialog with Edit on level k.
    void openwithedit(const std::string& path, int k = 1) {
        prompts.files.push_back(QString::fromStdString(path));
        prompts.dialogs.push_back([k](QDialog* d) {
            auto* levels = static_cast<LevelsDialog*>(d);
            levels->selectrow(k - 1);
            levels->edit();
            return d->result();
        });
        window->openfile();
    }

    TempDir dir;
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;
};
