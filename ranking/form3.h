// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#pragma once

#include "bestfive.h"
#include "game/module1.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "rankingfile.h"

#include <QDialog>
#include <array>
#include <functional>

class Form3Testing;
class QCloseEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
struct Services;

// The ranking window: this game's score, the Best 5 of the selected x range as kept in the
// ranking file, and the best three scores of that range in this run. In filing mode it files
// Module1::konkai and asks for a name; the ranking file is open exactly while it exists.
class Form3 : public QDialog
{
    Q_OBJECT
public:
    // Filing mode (Module1::konkai = the game's total): modal; returns at once, and `closed`
    // runs from the event loop once the window has closed. If a viewing window is open, it is first
    // closed (file closed, nothing written).
    static void showFiling(Services& services, QWidget* parent, std::function<void()> closed = {});
    // Viewing mode (the caller has set Module1::konkai = 0): modeless. A show while a viewing
    // window is open only brings it to the front: nothing re-read, filed or updated.
    static void showViewing(Services& services, QWidget* parent);
    // The size of the window's client area, as designed.
    static QSize clientSize();

    ~Form3() override;

protected:
    // The title bar's close box: the file is closed without writing anything. Every way of
    // closing the window ends here.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    friend class Form3Testing;

    Form3(Services& services, QWidget* parent);
    static Form3* openViewingWindow(); // the open viewing window, or nullptr

    void layOut();
    // The load sequence; `loaded` runs at its end, after any message box it showed.
    void Form_Load(std::function<void()> loaded);
    void fillIn();
    void leaveForFiling();
    // A message box over this window; `answered` does not run once the window has left for a
    // game's end.
    void ask(const QString& text, const QString& title, int style, Answered answered);
    Label* loadElement(Label* first, QStringView array, int index);

    void yomikomi(std::function<void()> then);
    void openAndRead(std::function<void()> then);
    void touroku();
    void kakikomi();
    void syokika();
    void closeFile();
    void tellNotWritten(const QString& path, const QString& consequence);
    void tellCannotWrite(const QString& consequence, std::function<void()> then);

    Services& m_services;
    QString m_openFile;      // the ranking file's path while it is open, else empty
    bool m_canSave = false;  // the file is open and takes writes
    bool m_leaving = false;  // closed for a game's end
    QuietPeriod m_justShown; // an Enter right after the window came up is the one that opened it

    RankingFile::Jikanhyo jikanhyo{};
    RankingFile::Namaehyo namaehyo;
    qint16 iti = 0;

    Label* Label1 = nullptr;
    QPushButton* Command2 = nullptr;
    Label* Label4 = nullptr;
    Label* enz0 = nullptr;
    std::array<Label*, placesPerRange> jyun{};
    std::array<Label*, placesPerRange> namae{};
    std::array<Label*, placesPerRange> jikan{};
    LineShape* Line2 = nullptr;
    LineShape* Line1 = nullptr;
    Label* Label3 = nullptr;
    std::array<Label*, Module1::runRecordPlaces> jyun1{};
    std::array<Label*, Module1::runRecordPlaces> jikan1{};
    Label* Label2 = nullptr;
    Label* jikan9 = nullptr;
    LineShape* Line3 = nullptr;
    Label* Label6 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
