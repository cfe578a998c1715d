// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// The floor of the benchmarks: the least a Qt Widgets program can do to look like the question
// window. A bare window of the same size and background with one label in the program's fonts;
// a click in it counts the label down every 2 seconds as a question counts its points, so the
// countdown figures have a floor too.
//
// Usage: hirei_floor [WIDTHxHEIGHT]   (the question window's outer size; 580x401 if none)

#include "platform/controls.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace
{

constexpr int clientHeight = 401; // the question window's client area, below its menu bar
constexpr int startingPoints = 10;

QSize requestedSize(int argc, char* argv[])
{
    int width = 0;
    int height = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2)
        return QSize(580, clientHeight);
    return QSize(width, height);
}

class FloorWindow : public QWidget
{
public:
    explicit FloorWindow(const QSize& size)
    {
        setWindowTitle(QStringLiteral("hirei floor"));
        setFixedSize(size);
        setColours(this, QColor(0x00, 0x80, 0x00));

        // Where the question window shows its points, in the same font and colours.
        m_points = new QLabel(QStringLiteral("点"), this);
        m_points->setFont(uiFont(120, true));
        m_points->setWordWrap(true);
        m_points->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_points->setGeometry(
            twipsRect(120, 2160, 2655, 2415).translated(0, size.height() - clientHeight));
        setColours(m_points, QColor(0x00, 0x40, 0x00), QColor(0x00, 0xFF, 0x00));

        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &FloorWindow::tick);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { startCountdown(); }

private:
    void startCountdown()
    {
        m_left = startingPoints;
        m_points->setText(QString::number(m_left));
        m_timer.start(2000);
    }
    void tick()
    {
        if (--m_left < 0) {
            startCountdown();
            return;
        }
        m_points->setText(QString::number(m_left).rightJustified(2));
    }

    QLabel* m_points = nullptr;
    QTimer m_timer;
    int m_left = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FloorWindow window(requestedSize(argc, argv));
    window.show();
    return app.exec();
}
