// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

// A plugin that Qt loads into the game for the end-to-end tests (QT_QPA_GENERIC_PLUGINS=hireiprobe,
// QT_PLUGIN_PATH): it tells where the game's controls are, from the running program's own
// widgets, so that the tests click and look where the program put them. It listens on a port of
// 127.0.0.1, which it writes into the file HIREI_E2E_PROBES/<process id>; every connection gets
// the lines of controlPlaces() and is closed.

#include "places.h"

#include <QCoreApplication>
#include <QDir>
#include <QGenericPlugin>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace
{

class PlacesServer : public QObject
{
public:
    PlacesServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &PlacesServer::answer);
        if (!m_server.listen(QHostAddress::LocalHost)) {
            qWarning("hireiprobe: cannot listen: %s", qPrintable(m_server.errorString()));
            return;
        }
        const QDir folder(qEnvironmentVariable("HIREI_E2E_PROBES"));
        QSaveFile file(folder.filePath(QString::number(QCoreApplication::applicationPid())));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QByteArray::number(m_server.serverPort())) < 0 || !file.commit())
            qWarning("hireiprobe: cannot write %s", qPrintable(file.fileName()));
    }

private:
    void answer()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(controlPlaces().join(u'\n').append(u'\n').toUtf8());
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
};

} // namespace

class ProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        return key == QLatin1String("hireiprobe") ? new PlacesServer : nullptr;
    }
};

#include "probe.moc"
