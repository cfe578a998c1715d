#include "form1.h"

Form1::Form1(Services&, QWidget* parent) : QMainWindow(parent) {}
