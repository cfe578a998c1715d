// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "application.h"

#include "game/texts.h"
#include "platform/fonts.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <exception>
#include <stdexcept>
#include <utility>

namespace
{

const QString iconName = QStringLiteral("hirei");

// Whether the installation put the icon into the icon theme's folders (as SVG, or as a PNG of one
// of the sizes it renders).
bool iconInstalled()
{
    QStringList files{QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(iconName)};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files << QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(iconName);
    for (const QString& file : files)
        if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, file).isEmpty())
            return true;
    return false;
}

// Gives the windows the installed icon once the first of them has been painted: looking it up
// in the theme reads the theme's index files, which would hold up that first paint.
class IconAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The rest of the window is painted and shown before the timer runs.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(QIcon::fromTheme(iconName));
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::overflow_error&) {
        stop(QStringLiteral("オーバーフローしました。"));
    } catch (const std::exception&) {
        stop(QStringLiteral("予期しないエラーが発生しました。"));
    }
    return true;
}

// The windows go at once, unclosed, so that nothing more of the game runs or is saved; the box
// stays until it is answered. Errors after the first change nothing.
void Application::stop(const QString& text)
{
    if (std::exchange(m_stopping, true))
        return;
    for (QWidget* window : topLevelWidgets())
        window->hide();
    auto* box = new QMessageBox(QMessageBox::Critical, Texts::programTitle(),
                                text + QStringLiteral("\nプログラムを終了します。"));
    box->setObjectName(QStringLiteral("errorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, [] { exit(failedExitCode); });
    box->show();
}

void nameApplication(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("hirei"));
}

void setUpApplication(QApplication& app)
{
    nameApplication(app);
    app.setApplicationDisplayName(QString());
    app.setFont(uiFont(9));
    // Ties the windows to the installed desktop entry, and gives them its icon when installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.hirei.hirei"));
    // Where the icon is not installed there is nothing to find in the theme.
    if (iconInstalled())
        app.installEventFilter(new IconAfterFirstPaint(&app));

    // Standard buttons ("OK", "Cancel") read as on a Japanese desktop, whatever the locale.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
