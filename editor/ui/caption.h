// The window's caption: the open file's name and its unsaved mark before the editor's title.
#pragma once

#include <QString>

class LevelsDocument;

constexpr const char* kEditorTitle = "Quillnest Levels-Editor v1.2";

// "levels.lev* — Quillnest Levels-Editor v1.2", the title alone while no file is open, and
// " [Pause]" after it while the window is not active.
QString windowcaption(const LevelsDocument& doc, bool paused);
// The open file's name as the caption and the status bar give it.
QString documentname(const LevelsDocument& doc);
