#pragma once

#include <QMainWindow>

struct Services;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Services& services, QWidget* parent = nullptr);
};
