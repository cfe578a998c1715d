// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "places.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace
{

// An unnamed object gives "-", so that its place in the space-separated line is never empty and
// the later fields keep their positions.
QString nameOf(const QObject* object)
{
    const QString name = object->objectName();
    return name.isEmpty() ? QStringLiteral("-") : name;
}

// Gathers the lines of one window. It appends to the caller's list through a reference, so that
// list must outlive it.
class WindowPlaces
{
public:
    WindowPlaces(QWidget* window, QStringList& lines)
        : m_window(window), m_client(clientArea(window)),
          m_origin(m_client->mapTo(window, QPoint(0, 0))), m_scale(window->devicePixelRatioF()),
          m_lines(lines)
    {
        // internalWinId() gives 0 for a window without a native handle, where winId() would create
        // one and so change the program being observed.
        const WId id = window->internalWinId();
        m_prefix = (id ? QString::number(id) : QStringLiteral("-")) + u' ' + nameOf(window);
    }

    void describe()
    {
        const bool shown = m_window->isVisible();
        add("client", QStringLiteral("client"), QRect(m_origin, m_client->size()), shown);
        // A menu's items are actions, not child widgets. Their geometry already counts from the
        // menu's own corner, so inClient is not needed.
        if (auto* menu = qobject_cast<QMenu*>(m_window)) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    add("item", nameOf(action), menu->actionGeometry(action),
                        shown && action->isVisible());
            }
            return;
        }
        // findChildren also descends into dialogs and menus owned by this window; the window()
        // test keeps out their widgets, whose coordinates belong to another window.
        for (QWidget* widget : m_window->findChildren<QWidget*>()) {
            if (widget->window() == m_window && widget != m_client &&
                !widget->objectName().isEmpty())
                add("widget", widget->objectName(), inClient(widget, widget->rect()),
                    widget->isVisible(), onTop(widget));
        }
        // A main window's menu bar lies above its central widget, so Y comes out negative: with
        // the client area at y 20, a title at y 0 gives -20.
        for (QMenuBar* bar : m_window->findChildren<QMenuBar*>()) {
            for (QAction* action : bar->actions()) {
                if (QMenu* menu = action->menu())
                    add("menu", nameOf(menu), inClient(bar, bar->actionGeometry(action)),
                        bar->isVisible() && action->isVisible());
            }
        }
    }

private:
    static QWidget* clientArea(QWidget* window)
    {
        auto* main = qobject_cast<QMainWindow*>(window);
        return main && main->centralWidget() ? main->centralWidget() : window;
    }

    // The rectangle `rect` of `widget` from the client area's corner.
    QRect inClient(const QWidget* widget, const QRect& rect) const
    {
        return rect.translated(widget->mapTo(m_window, QPoint(0, 0)) - m_origin);
    }

    // The name of the widget that a click on the middle of `widget` reaches: its own when that
    // is `widget` or one of its children.
    QString onTop(QWidget* widget) const
    {
        // childAt finds the innermost visible child, which may be a part inside `widget`; that
        // still counts as reaching `widget`.
        QWidget* top = m_window->childAt(widget->mapTo(m_window, widget->rect().center()));
        if (top && widget->isAncestorOf(top))
            top = widget;
        return top ? nameOf(top) : QStringLiteral("-");
    }

    void add(const char* kind, const QString& name, const QRect& rect, bool shown,
             const QString& onTop = QStringLiteral("-"))
    {
        // Position and size are rounded separately, so edges may be off by a pixel: at scale 1.25,
        // x 10 and width 10 each give 13, a right edge of 26 instead of 25.
        auto pixels = [this](int length) { return QString::number(qRound(length * m_scale)); };
        m_lines << QStringList{m_prefix,
                               QLatin1String(kind),
                               name,
                               pixels(rect.x()),
                               pixels(rect.y()),
                               pixels(rect.width()),
                               pixels(rect.height()),
                               shown ? QStringLiteral("shown") : QStringLiteral("hidden"),
                               onTop}
                       .join(u' ');
    }

    // m_client must stay declared before m_origin, whose initializer uses it.
    QWidget* m_window;
    QWidget* m_client;
    QPoint m_origin;
    qreal m_scale;
    QString m_prefix;
    QStringList& m_lines;
};

} // namespace

QStringList windowPlaces(QWidget* window)
{
    QStringList lines;
    WindowPlaces(window, lines).describe();
    return lines;
}

QStringList controlPlaces()
{
    QStringList lines;
    // Closed menus are kept, with their items marked hidden; other invisible windows are left out.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() || qobject_cast<QMenu*>(window))
            lines << windowPlaces(window);
    }
    return lines;
}
