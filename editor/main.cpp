// The levels editor's entry point.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillnest Levels-Editor v1.2");
    return 0;
}
