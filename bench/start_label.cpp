// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start: the least a Qt Widgets program can put on the screen
// that looks like ours, a frameless window of the machine's size with one text label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(223, 299);
    QLabel label(QStringLiteral("Velmora"), &window);
    label.move(15, 42);
    window.show();
    return app.exec();
}
