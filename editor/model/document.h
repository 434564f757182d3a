// The levels file being edited: its header, up to 200 level records, the editing state and the
// undo history through which every change goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/model/history.h"
#include "shared/datadirs.h"
#include "shared/levelrecord.h"
#include "shared/levelsfile.h"
#include "shared/newlevel.h"

constexpr int kEditorGridSide = 100; // rows and columns 1..100 can hold painted cells
constexpr const char* kTooManyLevels = "A levels file can hold at most 200 levels.";


class LevelsDocument {
public:
    LevelsDocument();

    // The header; levels.levelcount is the number of levels held.
    Tlevels levels;

    // Editing state.
    DataDirs dirs; // where graphics sets are looked up
    int currentlevel = 0;
    int previouslevel = 0;
    std::string levelsfilename;
    std::string levelsfiletitle;
    bool editing = false;
    bool askconfirmations = true;
    bool dialogok = false;
    std::string loadedgraphics;
    double scrollx = 0;
    double scrolly = 0;
    int cursorx = 0;
    int cursory = 0;
    int palettetop = 0;
    int palettecol = 0;
    int paletterow = 0;
    bool painting = false;
    bool canvasrunning = false; // the canvas shows currentlevel and takes painting
    uint64_t shownlevel = 0;    // recordid of the level the view last showed; 0: none

    int selectedcode() const { return paletterow * 3 + palettecol + 12; }
    int levelcount() const { return levels.levelcount; }
    // Level k, 1..levelcount.
    const LevelRecord& record(int k) const { return *records_[static_cast<size_t>(k)]; }
    // The record on the canvas, or nullptr when currentlevel is not a level of the file.
    const LevelRecord* current() const;
    // An identity that follows a record through moves, so a command can find "its" level.
    uint64_t recordid(int k) const { return ids_[static_cast<size_t>(k)]; }
    int findrecord(uint64_t id) const; // 0 when it is no longer in the file

    // Changes. Each is recorded in the open step of the history (see begin/commit).
    void insertrecord(int k, const LevelRecord& level); // k in 1..levelcount + 1
    void removerecord(int k);
    void swaprecords(int a, int b);
    void replacerecord(int k, const LevelRecord& level);
    void setcell(int k, int row, int column, const tcell& cell);
    void setauthor(const std::string& author);

    // Steps: every change between begin() and commit() is one undo step. Nested pairs join the
    // outer step. A step that changed nothing is dropped.
    void begin();
    void commit();
    // Takes back the open step's changes (a cancelled command that had already begun).
    void rollback();
    // The changes recorded so far in the open step (0 when none is open).
    size_t openchanges() const { return history_.openchanges(); }
    // Forgets every step; the document counts as saved (a new file's starting point).
    void resethistory() { history_.clear(); }
    bool canundo() const { return history_.canundo(); }
    bool canredo() const { return history_.canredo(); }
    void undo();
    void redo();

    // The file counts as unchanged exactly when the history stands where it stood at the last
    // open, create or save.
    bool saved() const { return history_.atsaved(); }
    void marksaved() { history_.marksaved(); }

    // Replaces the whole content (open, new); the history starts afresh and counts as saved.
    void replacecontent(LevelsFile&& file);
    // Header and levels 1..levelcount as a levels file.
    LevelsFile content() const;

private:
    friend class History;
    std::array<std::unique_ptr<LevelRecord>, kEditorMaxLevels + 2> records_;
    std::array<uint64_t, kEditorMaxLevels + 2> ids_{};
    uint64_t nextid_ = 1;
    History history_;

    void rawinsert(int k, const LevelRecord& level, uint64_t id);
    void rawremove(int k);
    void rawswap(int a, int b);
    LevelRecord& slot(int k); // the record of slot k, made on first use
    LevelRecord& mutablerecord(int k) { return *records_[static_cast<size_t>(k)]; }
};

// The operations the editor's commands are made of.
void addlevelrecord(LevelsDocument& doc);
void droplevelrecord(LevelsDocument& doc);
void reseteditor(LevelsDocument& doc);
