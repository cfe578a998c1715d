// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "browserinput.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten.h>

namespace
{

EM_JS(void, showPageField, (int x, int y, int width, int height, int pixelSize), {
    if (globalThis.hireiInput)
        globalThis.hireiInput.show(x, y, width, height, pixelSize);
});

EM_JS(void, hidePageField, (), {
    if (globalThis.hireiInput)
        globalThis.hireiInput.hide();
});

// The editing keys the page's field hands on, by the browser's names (KeyboardEvent.key).
Qt::Key keyNamed(const QString& name, bool shift)
{
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("Enter"), Qt::Key_Return},
        {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("ArrowLeft"), Qt::Key_Left},
        {QStringLiteral("ArrowRight"), Qt::Key_Right},
        {QStringLiteral("ArrowUp"), Qt::Key_Up},
        {QStringLiteral("ArrowDown"), Qt::Key_Down},
        {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},
    };
    const Qt::Key key = keys.value(name, Qt::Key_unknown);
    return key == Qt::Key_Tab && shift ? Qt::Key_Backtab : key;
}

// Through the window system's queue, as the canvas's own keys go, so that shortcuts, the focus
// chain and the windows' key handlers see them as typed keys.
void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text,
             bool repeat)
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        return;
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, type, key, modifiers, text, repeat);
}

} // namespace

BrowserTextInput::BrowserTextInput()
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void BrowserTextInput::focusChanged(QWidget* now)
{
    auto* box = qobject_cast<QLineEdit*>(now);
    if (box && !box->isReadOnly()) {
        placeOver(box);
        return;
    }
    if (m_box)
        hidePageField();
    m_box = nullptr;
}

void BrowserTextInput::placeOver(QLineEdit* box)
{
    m_box = box;
    const QPoint topLeft = box->mapToGlobal(QPoint(0, 0));
    showPageField(topLeft.x(), topLeft.y(), box->width(), box->height(),
                  QFontInfo(box->font()).pixelSize());
}

void BrowserTextInput::typeText(const QString& text)
{
    // Each character as the key that types it, as the canvas would have sent it.
    for (const QChar c : text) {
        sendKey(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, c, false);
        sendKey(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, c, false);
    }
}

void BrowserTextInput::pressKey(const QString& keyName, bool release, bool repeat, bool shift)
{
    const QEvent::Type type = release ? QEvent::KeyRelease : QEvent::KeyPress;
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // A key that types one character is named by it.
    if (keyName.size() == 1) {
        sendKey(type, keyName.at(0).toUpper().unicode(), modifiers, keyName, repeat);
        return;
    }
    const Qt::Key key = keyNamed(keyName, shift);
    if (key != Qt::Key_unknown)
        sendKey(type, key, modifiers, QString(), repeat);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hirei_typeText(const char* utf8)
{
    BrowserTextInput::typeText(QString::fromUtf8(utf8));
}

extern "C" EMSCRIPTEN_KEEPALIVE void hirei_pressKey(const char* keyName, int release, int repeat,
                                                    int shift)
{
    BrowserTextInput::pressKey(QString::fromUtf8(keyName), release, repeat, shift);
}
