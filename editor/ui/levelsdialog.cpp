// The levels dialog's controls and the rules of its buttons.
#include "editor/ui/levelsdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/model/datafiles.h"
#include "editor/model/document.h"
#include "editor/ui/filetext.h"
#include "editor/ui/prompts.h"

namespace {

// Shows the document's levels in a table beside editable fields for one of them, and applies the
// buttons' changes to the document. prepare must run before each showing; it takes over the
// document's current level and refills everything. dialoglevel_ is the level whose fields are
// shown, while the document's currentlevel follows only when a button changes something. Save it
// and Edit send the fields through checkfields and then applyfields; the move and delete buttons
// skip the fields and reread them from the record afterwards. MainWindow learns the outcome from
// the document's dialogok and from applied().
const char* const kGraphicsMissing = "The dxg graphics file you choosed dose'nt exist!";

QLineEdit* field(const QString& text, const QString& hint) {
    auto* edit = new QLineEdit(text);
    edit->setToolTip(hint);
    return edit;
}

// Qt makes a dialog's buttons auto-default, so the focused one would take the Enter key. Switching
// that off leaves Enter to Edit, the explicit default.
QPushButton* button(const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QString qs(const std::string& s) {
    return fromfiletext(s);
}
// Only for texts that tofiletext has accepted (or plain digits).
std::string ss(const QString& s) { return s.toLatin1().toStdString(); }

} // namespace

LevelsDialog::LevelsDialog(LevelsDocument& doc, Prompts& prompts, QWidget* parent)
    : QDialog(parent), doc_(doc), prompts_(prompts) {
    setWindowTitle("Levels");
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    list_ = new QTableWidget(0, 2);
    list_->horizontalHeader()->hide();
    list_->verticalHeader()->hide();
    list_->setColumnWidth(0, 27);
    list_->setColumnWidth(1, 170);
    list_->verticalHeader()->setDefaultSectionSize(18);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setShowGrid(false);
    // The two columns and 22 pixels for the scroll bar and frame, 219 in all; the minimum height
    // below shows 14 rows of 18 pixels.
    list_->setFixedWidth(27 + 170 + 22);
    list_->setMinimumHeight(18 * 14);
    // A click on the row that is already current changes no current cell, so this signal is needed
    // as well. Such a click rereads the record and replaces unsaved typing.
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { selectrow(row); });
    // The keyboard selects as a click does; the list's own refills don't count.
    connect(list_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // A move between the two columns of one row is no new choice.
                if (!filling_ && row != previous) selectrow(row);
            });

    namel_ = new QLineEdit;
    namel_->setObjectName("namel");
    dxgl_ = new QComboBox;
    dxgl_->setEditable(true);
    dxgl_->addItems({"computer.dxg", "forest.dxg", "underground.dxg", "kitchen.dxg"});
    dxgl_->setEditText("computer.dxg");
    // lineEdit() exists only once the combo box is editable, so this must follow setEditable.
    connect(dxgl_->lineEdit(), &QLineEdit::editingFinished, this, &LevelsDialog::graphicsleft);
    nrxl_ = field("40", "The number of horizontal squares");
    nryl_ = field("40", "The number of vertical squares");
    nril_ = field("0", "Number of infotrons needed to finish the level");
    sxl_ = field("2", "");
    syl_ = field("2", "");

    auto* properties = new QFormLayout;
    properties->addRow("Level name:", namel_);
    properties->addRow("Graphics file:", dxgl_);
    properties->addRow("Width:", nrxl_);
    properties->addRow("Height:", nryl_);
    properties->addRow("Needed infotrons:", nril_);
    auto* start = new QGroupBox("Divaz start position:");
    auto* startrow = new QHBoxLayout(start);
    startrow->addWidget(new QLabel("X:"));
    startrow->addWidget(sxl_);
    startrow->addWidget(new QLabel("Y:"));
    startrow->addWidget(syl_);
    properties->addRow(start);

    saveit_ = button("Save it", "Save the level settings");
    moveup_ = button("Move Up", "Move this level up with one position");
    movedown_ = button("Move Down", "Move this level down with one position");
    delete_ = button("Delete", "Delete this level");
    edit_ = button("Edit", "");
    edit_->setDefault(true);
    cancel_ = button("Cancel", "");
    connect(saveit_, &QPushButton::clicked, this, &LevelsDialog::saveit);
    connect(moveup_, &QPushButton::clicked, this, &LevelsDialog::moveup);
    connect(movedown_, &QPushButton::clicked, this, &LevelsDialog::movedown);
    connect(delete_, &QPushButton::clicked, this, &LevelsDialog::deletelevel);
    connect(edit_, &QPushButton::clicked, this, &LevelsDialog::edit);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Levels list:"));
    left->addWidget(list_);
    auto* right = new QVBoxLayout;
    right->addLayout(properties);
    auto* order = new QGridLayout;
    order->addWidget(saveit_, 0, 0);
    order->addWidget(delete_, 0, 1);
    order->addWidget(moveup_, 1, 0);
    order->addWidget(movedown_, 1, 1);
    right->addLayout(order);
    right->addStretch();
    auto* leave = new QHBoxLayout;
    leave->addStretch();
    leave->addWidget(edit_);
    leave->addWidget(cancel_);
    right->addLayout(leave);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right);
}

// dialoglevel_ has to be set before showproperties, which reads it. The applied levels are counted
// afresh for each showing.
void LevelsDialog::prepare() {
    dialoglevel_ = doc_.currentlevel;
    applied_.clear();
    showproperties();
    filllist();
    enablebuttons();
}

void LevelsDialog::enablebuttons() {
    // A file with no level offers nothing to show or change.
    const bool any = doc_.levelcount() > 0;
    for (QPushButton* b : {saveit_, moveup_, movedown_, delete_, edit_}) b->setEnabled(any);
}

// Returns the raw texts unchecked. ss cannot carry characters outside Latin-1, so the texts have
// to pass checkfields before the result is stored.
LevelFields LevelsDialog::fields() const {
    return {ss(namel_->text()), ss(dxgl_->currentText()), ss(nrxl_->text()), ss(nryl_->text()),
            ss(nril_->text()),  ss(sxl_->text()),         ss(syl_->text())};
}

void LevelsDialog::setfields(const LevelFields& f) {
    namel_->setText(qs(f.name));
    dxgl_->setEditText(qs(f.graphics));
    nrxl_->setText(qs(f.width));
    nryl_->setText(qs(f.height));
    nril_->setText(qs(f.needed));
    sxl_->setText(qs(f.startcolumn));
    syl_->setText(qs(f.startrow));
}

// With no valid level, as in a file without levels, the fields are blanked instead of keeping
// those of a level that is gone.
void LevelsDialog::showproperties() {
    if (dialoglevel_ < 1 || dialoglevel_ > doc_.levelcount()) {
        setfields({});
        return;
    }
    // The leading colons pick the free function that turns a record into field texts; without them
    // the name would mean this method.
    setfields(::showproperties(doc_.record(dialoglevel_)));
}

// Rebuilds the whole table from the document and marks the document's current level, not
// dialoglevel_. Callers that change levels therefore set currentlevel first.
void LevelsDialog::filllist() {
    // Changing the rows or the selection can signal a new current cell. The flag keeps that from
    // reaching selectrow, which would change dialoglevel_ and overwrite the fields.
    filling_ = true;
    const int count = doc_.levelcount();
    list_->setRowCount(count);
    for (int k = 1; k <= count; ++k) {
        // The table owns its items and deletes the one that setItem replaces.
        list_->setItem(k - 1, 0, new QTableWidgetItem(QString::number(k)));
        list_->setItem(k - 1, 1, new QTableWidgetItem(qs(doc_.record(k).levelname)));
    }
    if (doc_.currentlevel >= 1 && doc_.currentlevel <= count) {
        list_->selectRow(doc_.currentlevel - 1);
        list_->scrollToItem(list_->item(doc_.currentlevel - 1, 0));
    }
    filling_ = false;
}

// Falls back to dialoglevel_ when the table has no usable current row.
int LevelsDialog::selectedlevel() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= doc_.levelcount()) return dialoglevel_;
    return row + 1;
}

// selectRow may signal back into this method through currentCellChanged. The nested call finds the
// row already current, so it ends there.
void LevelsDialog::selectrow(int row) {
    if (row < 0 || row >= doc_.levelcount()) return;
    list_->selectRow(row);
    dialoglevel_ = row + 1;
    showproperties();
}

void LevelsDialog::graphicsmissing() {
    prompts_.error(this, kGraphicsMissing, Prompts::Button::Cancel);
}

// Only reports the missing file; the typed name stays, and checkfields refuses it again when a
// button is pressed.
void LevelsDialog::graphicsleft() {
    if (!finddatafile(doc_.dirs, ss(dxgl_->currentText()))) graphicsmissing();
}

// Runs in stages, each relying on the one before: the two free texts must fit the file's text,
// then the fields must convert, then their values are checked, and last the graphics file is
// looked up.
bool LevelsDialog::checkfields() {
    for (const auto& [text, what] :
         {std::pair{namel_->text(), QStringLiteral("level name")},
          std::pair{dxgl_->currentText(), QStringLiteral("graphics file name")}})
        if (const FileText converted = tofiletext(text, what); !converted.problem.isEmpty()) {
            prompts_.error(this, converted.problem);
            return false;
        }
    if (std::optional<std::string> error = convertfields(fields())) {
        prompts_.error(this, qs(*error));
        return false;
    }
    LevelFields f = fields();
    const std::vector<std::string> messages = checklevelfields(f);
    // The fields are refilled from f even when messages follow, so values the check adjusted are
    // visible. Any message still stops this attempt, and the user has to press the button again.
    setfields(f);
    for (const std::string& message : messages) prompts_.information(this, qs(message));
    if (!messages.empty()) return false;
    if (!finddatafile(doc_.dirs, f.graphics)) {
        graphicsmissing();
        return false;
    }
    return true;
}

// Needs fields that checkfields accepted. Selecting the level and replacing its record lie between
// one begin and commit, so a single Undo takes back both.
void LevelsDialog::applyfields() {
    doc_.begin();
    doc_.currentlevel = dialoglevel_;
    // The changes are made in a copy and enter the document through replacerecord.
    auto level = std::make_unique<LevelRecord>(doc_.record(dialoglevel_));
    applylevelfields(*level, fields());
    doc_.replacerecord(dialoglevel_, *level);
    doc_.commit();
    // Kept by record id, because moving or deleting levels changes their numbers.
    // MainWindow::addlevel uses this to keep a new level after a cancel.
    applied_.insert(doc_.recordid(dialoglevel_));
    filllist();
}

void LevelsDialog::saveit() {
    if (doc_.levelcount() < 1 || !checkfields()) return;
    applyfields();
}

void LevelsDialog::edit() {
    if (doc_.levelcount() < 1 || !checkfields()) return;
    applyfields();
    // Set before accept, because MainWindow reads this flag, not the dialog's result, to decide
    // whether to show the level.
    doc_.dialogok = true;
    const std::string graphics = ss(dxgl_->currentText());
    // The callback may be unset, and calling an empty std::function throws.
    if (doc_.loadedgraphics != graphics && loadgraphics) loadgraphics(graphics);
    accept();
}

// The refusal comes before begin, so it leaves no undo step. Moving level 3 swaps records 2 and 3
// and then follows the moved level to number 2.
void LevelsDialog::moveup() {
    const int k = selectedlevel();
    dialoglevel_ = k;
    if (k < 2) {
        prompts_.error(this, "This is the only level in the levels file.\nCannot move it up");
        return;
    }
    doc_.begin();
    doc_.swaprecords(k - 1, k);
    doc_.currentlevel = k - 1;
    doc_.commit();
    dialoglevel_ = k - 1;
    filllist();
    showproperties();
}

// Mirrors moveup: of five levels, moving level 3 swaps records 3 and 4 and follows the level to 4.
void LevelsDialog::movedown() {
    const int k = selectedlevel();
    dialoglevel_ = k;
    if (k >= doc_.levelcount()) {
        prompts_.error(this, "This is the only level in the levels file.\nCannot move it down");
        return;
    }
    doc_.begin();
    doc_.swaprecords(k, k + 1);
    doc_.currentlevel = k + 1;
    doc_.commit();
    dialoglevel_ = k + 1;
    filllist();
    showproperties();
}

void LevelsDialog::deletelevel() {
    const int k = selectedlevel();
    dialoglevel_ = k;
    if (doc_.levelcount() < 2) {
        prompts_.error(this, "This is the only level in the levels file.\nCannot delete it, becose "
                             "it dosent make sense a levels file widthouth levels");
        return;
    }
    doc_.begin();
    doc_.currentlevel = k;
    doc_.removerecord(k);
    // The number normally stays, so the next level takes the deleted one's place. After deleting
    // level 5 of 5 only four remain, so the current level becomes 4.
    if (doc_.levelcount() < doc_.currentlevel) doc_.currentlevel = doc_.levelcount();
    doc_.commit();
    dialoglevel_ = doc_.currentlevel;
    filllist();
    showproperties();
}
