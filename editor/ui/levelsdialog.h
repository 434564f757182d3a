// The "Levels" dialog: the list of the file's levels and the properties of one of them.
// Every button's change goes straight into the document as one undo step.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include <QDialog>

#include "editor/model/levelfields.h"

class LevelsDocument;
class Prompts;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class LevelsDialog : public QDialog {
    Q_OBJECT
public:
    LevelsDialog(LevelsDocument& doc, Prompts& prompts, QWidget* parent = nullptr);

    // Called with a graphics file name when Edit accepts a level whose set is not loaded.
    std::function<void(const std::string&)> loadgraphics;

    // What showing the dialog does: the current level's properties and the list.
    void prepare();
    int dialoglevel() const { return dialoglevel_; }
    LevelFields fields() const;
    void setfields(const LevelFields& fields);
    // Levels that Save it or Edit applied fields to while the dialog was open.
    const std::set<uint64_t>& applied() const { return applied_; }

public slots:
    void selectrow(int row); // a click on a level of the list
    void graphicsleft();
    void saveit();
    void moveup();
    void movedown();
    void deletelevel();
    void edit();

private:
    void showproperties();
    void filllist();
    int selectedlevel() const;
    // Converts and checks the fields, then the graphics file; false when a message stopped it.
    bool checkfields();
    void applyfields();
    void graphicsmissing();
    void enablebuttons();

    LevelsDocument& doc_;
    Prompts& prompts_;
    int dialoglevel_ = 0;
    std::set<uint64_t> applied_;
    bool filling_ = false; // filllist is changing the list's current row

    QTableWidget* list_;
    QLineEdit* namel_;
    QComboBox* dxgl_;
    QLineEdit* nrxl_;
    QLineEdit* nryl_;
    QLineEdit* nril_;
    QLineEdit* sxl_;
    QLineEdit* syl_;
    QPushButton* saveit_;
    QPushButton* moveup_;
    QPushButton* movedown_;
    QPushButton* delete_;
    QPushButton* edit_;
    QPushButton* cancel_;
};
