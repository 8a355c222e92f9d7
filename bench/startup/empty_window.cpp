// The reference for the start-up timing: the least a Qt Widgets program does
// to paint a main window. The first-paint plugin ends it.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("empty window"));
    window.show();
    return app.exec();
}
