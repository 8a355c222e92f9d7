// The reference for the start-up timing: the least a Qt Widgets program does
// to paint a main window. The first-paint plugin ends it.
//
//     planora_empty_window [WIDTHxHEIGHT]  # the window's size in pixels; Qt's own choice without it

#include <QApplication>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("empty window"));
    if (argc > 1) {
        const QStringList size = QString::fromLocal8Bit(argv[1]).split(u'x');
        if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
    }
    window.show();
    return app.exec();
}
