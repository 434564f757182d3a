// The window that shows the editor's help file: a browser with Back, Forward and Contents.
#include "editor/ui/helpwindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

// Builds a separate window around a text browser and lets the browser's own history drive Back and
// Forward. showcontents() and showtopic() turn a request into an anchor name, and showanchor()
// brings the window up and loads the help file at that anchor, or a notice if the file is missing.
HelpWindow::HelpWindow(QString helpfile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpfile_(std::move(helpfile)) {
    setWindowTitle(QStringLiteral("Quillnest Levels-Editor Help"));
    resize(640, 560);

    back_ = new QPushButton(QStringLiteral("Back"), this);
    back_->setObjectName(QStringLiteral("back"));
    forward_ = new QPushButton(QStringLiteral("Forward"), this);
    forward_->setObjectName(QStringLiteral("forward"));
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("contents"));
    // There is no history yet; the browser's availability signals, connected below, switch both
    // buttons from here on.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    browser_ = new QTextBrowser(this);
    // Links to outside pages go to the system's browser instead of replacing the help.
    browser_->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showcontents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
}

void HelpWindow::showcontents() {
    showanchor(QStringLiteral("contents"));
}

void HelpWindow::showtopic(int context) {
    // Context 12 asks for the anchor "topic12", so the help file must carry anchors named that
    // way.
    showanchor(QStringLiteral("topic") + QString::number(context));
}

void HelpWindow::showanchor(const QString& anchor) {
    // Comes before the file test so that the notice about a missing file is seen too.
    show();
    raise();
    activateWindow();
    // Tested on each call, so a help file put in place later is found without reopening the
    // window.
    if (!QFileInfo(helpfile_).isFile()) {
        browser_->setHtml(
            QStringLiteral("<h2>The help is missing</h2><p>The help file <b>%1</b> could not be "
                           "found. It belongs in the editor's own folder, beside the "
                           "program.</p>")
                .arg(helpfile_.toHtmlEscaped()));
        return;
    }
    // The path is made absolute because a file URL should not depend on the working directory.
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpfile_).absoluteFilePath());
    url.setFragment(anchor);
    // The type is given outright, so the file is read as HTML whatever its extension.
    browser_->setSource(url, QTextDocument::HtmlResource);
}
