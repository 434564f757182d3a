// The about box of the levels editor.
#pragma once

#include <QDialog>

class QPixmap;

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    // picture: the 137 x 97 "about" item of the editor's image list.
    explicit AboutDialog(const QPixmap& picture, QWidget* parent = nullptr);
};
