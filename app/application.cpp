#include "application.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void setUpApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("hirei"));
    app.setApplicationDisplayName(QString());
    app.setFont(uiFont(9));

    // Standard buttons ("OK", "Cancel") read as on a Japanese desktop, whatever the locale.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
