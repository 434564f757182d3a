// The levels file's properties: its author, which the designer may change at any time.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class PropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PropertiesDialog(QWidget* parent = nullptr);

    QString author() const;
    void setauthor(const QString& author);

  private:
    QLineEdit* authorfield;
};
