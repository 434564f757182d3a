// The main window's file commands: the unsaved-changes question, open, save and their failures.
#include <QDialog>
#include <QApplication>
#include <QTest>

#include "window_fixture.h"

namespace {

// Runs the window's commands on files in a temporary directory, with dialog handlers, file names
// and answers queued in prompts beforehand and the questions and errors read back from it
// afterwards. The first test crosses four commands with the document's states and the possible
// answers; the later ones follow single paths through open, save, configuration and menu state.
// Queues have to be filled before the command runs, and clearing prompts.shown keeps earlier
// prompts out of a check.
enum class Command { New, Open, Close, Exit };
// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added one; the last return covers values outside the enum.
const char* nameof(Command c) {
    switch (c) {
    case Command::New: return "New";
    case Command::Open: return "Open";
    case Command::Close: return "Close";
    case Command::Exit: return "Exit";
    }
    return "";
}

// prepare brings the window into one starting state and run issues the command. The commands
// differ in what follows the question, so run looks for a different sign of having got past it in
// each case.
class AskToSave : public WindowTest {
protected:
    // A file on the canvas: named (opened from disk) or new and never saved.
    void prepare(bool named, bool changed, bool confirmations) {
        prompts = FakePrompts{};
        if (named) {
            openwithedit(dir.path("Quillnest.lev"), 2);
        } else {
            // Handlers are taken in order: the first accepts creating a file, the second leaves
            // the levels dialog with Edit.
            prompts.dialogs.push_back([](QDialog*) { return int(QDialog::Accepted); });
            prompts.dialogs.push_back([](QDialog* d) {
                static_cast<LevelsDialog*>(d)->edit();
                return d->result();
            });
            window->newfile();
        }
        ASSERT_TRUE(doc().editing);
        // Both ways in count as saved, so the changed flag alone decides whether there is unsaved
        // work.
        ASSERT_TRUE(doc().saved());
        if (changed) {
            // Earlier rounds may have saved a change into the same file: change it again.
            tcell cell = doc().record(1).cells[2][2];
            cell.code = cell.code == 20 ? 21 : 20;
            doc().begin();
            doc().setcell(1, 2, 2, cell);
            doc().commit();
        }
        doc().askconfirmations = confirmations;
        prompts.shown.clear();
    }

    // Runs the command; true when it went past the question.
    bool run(Command command) {
        bool reached = false;
        switch (command) {
        case Command::New:
            // Put at the front so that it answers the next dialog New shows, the one after the
            // question. Rejecting it ends the command there.
            prompts.dialogs.push_front([&reached](QDialog*) {
                reached = true;
                return int(QDialog::Rejected);
            });
            window->newfile();
            return reached;
        case Command::Open: {
            // Saving an unnamed file asks for a file name too, so a new prompt alone is no proof:
            // its kind must be "open".
            const size_t before = prompts.shown.size();
            window->openfile();
            for (size_t i = before; i < prompts.shown.size(); ++i)
                if (prompts.shown[i].kind == "open") return true;
            return false;
        }
        case Command::Close: window->closefile(); return !doc().editing;
        // QWidget::close returns false when the close event is ignored, which is how a cancelled
        // exit shows.
        case Command::Exit: return window->close();
        }
        return false;
    }
};

TEST_F(AskToSave, AsksOnlyForUnsavedWorkAndStopsOnCancelOrAFailedSave) {
    using A = Prompts::Answer;
    for (Command command : {Command::New, Command::Open, Command::Close, Command::Exit})
        for (bool confirmations : {true, false})
            for (bool changed : {true, false})
                for (bool named : {true, false})
                    for (A answer : {A::Yes, A::No, A::Cancel})
                        for (bool savecancelled : {false, true}) {
                            // Cancelling the save's file prompt matters just for Yes on an unnamed
                            // file. That leaves 3 rounds for a named file and 4 for an unnamed
                            // one, so 4 * 2 * 2 * 7 = 112 altogether.
                            if (savecancelled && (named || answer != A::Yes)) continue;
                            SCOPED_TRACE(std::string(nameof(command)) + " confirm " +
                                         std::to_string(confirmations) + " changed " +
                                         std::to_string(changed) + " named " +
                                         std::to_string(named) + " answer " +
                                         std::to_string(int(answer)) + " savecancelled " +
                                         std::to_string(savecancelled));
                            // A new window for each round, since Exit may have closed the last
                            // one; the directory keeps the files as earlier rounds left them.
                            makewindow();
                            prepare(named, changed, confirmations);
                            const std::string unnamedsave = dir.path("new.lev");
                            // An earlier round's save has to go, or exists() below would report
                            // that one. Removing a missing file is no error.
                            std::filesystem::remove(unnamedsave);
                            prompts.answers = {answer};
                            prompts.files.clear();
                            if (!named) prompts.files.push_back(savecancelled ? QString() : QString::fromStdString(unnamedsave));

                            const bool asks = confirmations && changed;
                            // With the question off, the answer has no effect. With it on, Yes and
                            // a cancelled save give false || false || (true && false), so the
                            // command must stop just as for Cancel.
                            const bool goeson =
                                !asks || answer == A::No || (answer == A::Yes && !savecancelled);
                            EXPECT_EQ(run(command), goeson);
                            const auto messages = prompts.messages();
                            if (asks) {
                                ASSERT_FALSE(messages.empty());
                                EXPECT_EQ(messages.front(),
                                          named ? "Save changes to " + dir.path("Quillnest.lev") + "?"
                                                : "This levels file is unsaved.Would you like to save it?");
                            } else {
                                // rfind with position 0 tests for a prefix. Other messages may
                                // appear: Open on an unnamed file is handed new.lev, which was
                                // just removed, so the load itself can fail.
                                EXPECT_TRUE(messages.empty() || messages.front().rfind("Save", 0) != 0);
                            }
                            if (asks && answer == A::Yes && !named) {
                                EXPECT_EQ(std::filesystem::exists(unnamedsave), !savecancelled);
                            }
                            if (!goeson) {
                                EXPECT_TRUE(doc().editing);
                            }
                        }
}

TEST_F(WindowTest, OpenAndSaveAsRoundTripByteForByte) {
    openwithedit(dir.path("Quillnest.lev"));
    ASSERT_EQ(prompts.shown.at(0).kind, "open");
    EXPECT_EQ(prompts.shown.at(0).request.title.toStdString(), "Open levels file");
    EXPECT_EQ(prompts.shown.at(0).request.directory.toStdString(), dir.path(""));
    EXPECT_TRUE(window->canvas()->running());
    EXPECT_EQ(doc().loadedgraphics, "computer.dxg");
    prompts.files.push_back(QString::fromStdString(dir.path("copy.lev")));
    EXPECT_TRUE(window->saveas());
    EXPECT_EQ(prompts.shown.back().request.filename.toStdString(), "Quillnest.lev"); // its name
    EXPECT_EQ(readbytes(dir.path("copy.lev")), readbytes(dir.path("Quillnest.lev")));
    EXPECT_EQ(doc().levelsfilename, dir.path("copy.lev"));
}

TEST_F(WindowTest, ADamagedFileLeavesTheOpenOneAsItWas) {
    openwithedit(dir.path("Quillnest.lev"), 3);
    const int shipped = doc().levelcount();
    std::vector<uint8_t> damaged = readbytes(dir.path("Quillnest.lev"));
    damaged.resize(damaged.size() / 2);
    writebytes(dir.path("damaged.lev"), damaged);
    prompts.shown.clear();
    prompts.files.push_back(QString::fromStdString(dir.path("damaged.lev")));
    // No dialog handler is queued: the load has to fail before it replaces anything in the open
    // document.
    window->openfile();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("damaged.lev"), std::string::npos);
    EXPECT_EQ(doc().levelsfilename, dir.path("Quillnest.lev"));
    EXPECT_EQ(doc().currentlevel, 3);
    EXPECT_EQ(doc().levelcount(), shipped);
    EXPECT_TRUE(window->canvas()->running());
}

TEST_F(WindowTest, AFailedSaveKeepsTheFileAndTheChanges) {
    openwithedit(dir.path("Quillnest.lev"));
    const int shipped = doc().levelcount();
    const std::vector<uint8_t> before = readbytes(dir.path("Quillnest.lev"));
    window->addlevel(); // the levels dialog is cancelled: the level is taken back
    EXPECT_EQ(doc().levelcount(), shipped);
    prompts.dialogs.push_back([](QDialog* d) {
        static_cast<LevelsDialog*>(d)->edit();
        return d->result();
    });
    window->addlevel();
    EXPECT_EQ(doc().levelcount(), shipped + 1);
    EXPECT_FALSE(doc().saved());
    // A directory where the file should be: the write fails.
    std::filesystem::create_directory(dir.path("blocked.lev"));
    prompts.shown.clear();
    prompts.files.push_back(QString::fromStdString(dir.path("blocked.lev")));
    EXPECT_FALSE(window->saveas());
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("blocked.lev"), std::string::npos);
    EXPECT_FALSE(doc().saved());
    // The name may change just after a successful write; otherwise the next save would go to
    // blocked.lev.
    EXPECT_EQ(doc().levelsfilename, dir.path("Quillnest.lev"));
    EXPECT_EQ(readbytes(dir.path("Quillnest.lev")), before);
    // Save, then undo the add: the file counts as changed again.
    EXPECT_TRUE(window->save());
    EXPECT_TRUE(doc().saved());
    // Being saved belongs to a point in the history: undoing past it makes the document differ
    // from the disk, though nothing new was edited.
    window->undo();
    EXPECT_FALSE(doc().saved());
}

TEST_F(WindowTest, TheTwoHundredthLevelIsTheLast) {
    openwithedit(dir.path("Quillnest.lev"));
    // Fills the file through the model, since the window's command would open a dialog for each
    // level.
    doc().begin();
    while (doc().levelcount() < kEditorMaxLevels) addlevelrecord(doc());
    doc().commit();
    prompts.shown.clear();
    window->addlevel();
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{kTooManyLevels});
    EXPECT_EQ(doc().levelcount(), kEditorMaxLevels);
}

TEST_F(WindowTest, ConfigurationIsWrittenBackAtCloseOnlyWhenItWasRead) {
    const std::vector<uint8_t> shipped = readbytes(dir.path("Quillnest.cfg"));
    ASSERT_TRUE(window->configurationread());
    // Closing must come before the damaged bytes are written below, because this window has read
    // its configuration and writes it back on close.
    EXPECT_TRUE(window->close());
    Configuration config;
    readconfiguration(dir.path("Quillnest.cfg"), config);
    EXPECT_EQ(config.levelsfile, "Quillnest.lev");

    // A damaged configuration: named in the error box, the command disabled, never overwritten.
    std::vector<uint8_t> damaged = {'x', ';'};
    writebytes(dir.path("Quillnest.cfg"), damaged);
    prompts.shown.clear();
    // The configuration is read while the window is built, so it takes a new window to notice the
    // damage.
    makewindow();
    EXPECT_FALSE(window->configurationread());
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_NE(prompts.messages()[0].find("Quillnest.cfg"), std::string::npos);
    EXPECT_FALSE(window->action("&Curent Leves-File")->isEnabled());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readbytes(dir.path("Quillnest.cfg")), damaged);
    (void)shipped;
}

TEST_F(WindowTest, MissingPicturesStopTheEditor) {
    std::filesystem::remove(dir.path("Editor.dxg"));
    // The constructor throws before makewindow can assign, so window still holds the one from
    // SetUp.
    EXPECT_THROW(makewindow(), std::runtime_error);
}

TEST_F(WindowTest, MenuStateFollowsTheFile) {
    // These commands need an open file. They are looked up by their menu text, ampersands
    // included.
    const char* filecommands[] = {"&Save", "Save &as...", "&Close Levels File", "Add &Level",
                                  "&Delete curent Level", "&Import Level", "&Edit Levels"};
    for (const char* item : filecommands) EXPECT_FALSE(window->action(item)->isEnabled()) << item;
    EXPECT_EQ(window->action("&Save")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window->action("Add &Level")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(window->action("&Edit Levels")->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_TRUE(window->action("Ask Confirmations")->isChecked());
    // Open whose levels dialog is cancelled: a file is open, the canvas is not started.
    prompts.files.push_back(QString::fromStdString(dir.path("Quillnest.lev")));
    window->openfile();
    for (const char* item : filecommands) EXPECT_TRUE(window->action(item)->isEnabled()) << item;
    EXPECT_FALSE(window->canvas()->running());
    window->closefile();
    for (const char* item : filecommands) EXPECT_FALSE(window->action(item)->isEnabled()) << item;
    prompts.shown.clear();
    // Called directly, past the disabled menu item, so the command has to check for an open file
    // itself.
    window->editlevels();
    EXPECT_EQ(prompts.messages(),
              std::vector<std::string>{"You must first open or create a new levels file"});
}

} // namespace

namespace {

TEST_F(WindowTest, EscapeClosesThroughTheQuestionAndAltEnterStaysWindowed) {
    window->show();
    // Qt matches shortcuts against the active window, so the key presses have to wait for
    // activation.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(prompts.messages(),
              std::vector<std::string>{"Quillnest Editor cannot run in full screen mode."});
    openwithedit(dir.path("Quillnest.lev"));
    // The deletion is the unsaved change that Escape has to ask about; whatever it shows itself is
    // cleared.
    window->deletelevel();
    prompts.shown.clear();
    prompts.answers = {Prompts::Answer::Cancel};
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompts.messages().size(), 1u);
    prompts.answers = {Prompts::Answer::No};
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
