// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "platform/systembeep.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The beep through libcanberra where no sound server answers: each call returns at once, the X
// bell rings in place of the event sound, and the program neither stops nor waits at its end.
// (A real server with a null sink: tests/e2e/sound.sh.)
class TestSystemBeep : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void withoutServer_data();
    void withoutServer();

private:
    QTemporaryDir m_dir;
};

// A beep that waited for the server would take its connection time, up to the 30 s libpulse
// gives a server that does not answer; handing over a flag takes microseconds. The bound leaves
// room for a loaded machine.
constexpr qint64 atOnceMs = 100;

void TestSystemBeep::init()
{
    QVERIFY(m_dir.isValid());
    // Only the PulseAudio driver: the machine's ALSA default may be anything.
    qputenv("CANBERRA_DRIVER", "pulse");
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(m_dir.filePath("client.conf")));
    QFile config(m_dir.filePath("client.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("autospawn = no\n");
}

void TestSystemBeep::withoutServer_data()
{
    QTest::addColumn<bool>("serverListens");
    // Nothing at the server's address: the connection is refused, the X bell rings.
    QTest::newRow("no socket") << false;
    // A socket that takes the connection and never answers holds libcanberra as long as it
    // likes; the pupil's clicks and the end of the program must not wait for it.
    QTest::newRow("socket that never answers") << true;
}

void TestSystemBeep::withoutServer()
{
    QFETCH(bool, serverListens);
    const QString socketPath = m_dir.filePath(serverListens ? "silent" : "absent");
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + socketPath));
    QLocalServer silent;
    std::vector<std::unique_ptr<QLocalSocket>> held;
    if (serverListens) {
        QVERIFY(silent.listen(socketPath));
        connect(&silent, &QLocalServer::newConnection, [&] {
            while (QLocalSocket* s = silent.nextPendingConnection())
                held.emplace_back(s);
        });
    }

    auto beep = std::make_unique<SystemBeep>();
    QSignalSpy finished(beep.get(), &SystemBeep::finished);
    const auto beepAtOnce = [&] {
        QElapsedTimer clock;
        clock.start();
        beep->beep();
        return clock.elapsed();
    };
    QVERIFY(beepAtOnce() <= atOnceMs);
    if (serverListens)
        QTRY_VERIFY(!held.empty()); // libcanberra is at the server now, waiting for its answer
    else
        QTRY_COMPARE(finished.count(), 1);
    // The pupil's next picks, while the first sound is still being tried.
    for (int i = 0; i < 3; ++i)
        QVERIFY(beepAtOnce() <= atOnceMs);

    if (serverListens) {
        QCOMPARE(finished.count(), 0);
    } else {
        QTRY_VERIFY(finished.count() >= 2);
        for (const QList<QVariant>& call : finished)
            QCOMPARE(call.at(0).toBool(), false); // the X bell instead
    }

    QElapsedTimer clock;
    clock.start();
    beep.reset();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestSystemBeep)
#include "tst_systembeep.moc"
