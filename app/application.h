#pragma once

class QApplication;

// What every start of the program needs before its first window: Qt's own Japanese texts for
// the standard buttons, and the program's font.
void setUpApplication(QApplication& app);
