// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT

#include "form1fixture.h"
#include "platform/recordfile.h"
#include "platform/shiftjis.h"
#include "rankingfixture.h"
#include "testing.h"

#include <QAction>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPixmapCache>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LONGPLAY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONGPLAY_ASAN 1
#endif
#endif
#if defined(LONGPLAY_ASAN)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC ships the sanitizer runtime without this header; the function is its public interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

// Many games in one run of the program, as a class plays them through a lesson: the question
// window and the ranking window are used over and over, and must neither leave anything behind
// nor lose track of the Best 5 in the ranking file.
class TestLongPlay : public QObject
{
    Q_OBJECT
private slots:
    void fiveHundredGames();
};

namespace
{

constexpr int gameCount = 500;
constexpr int gamesPerFiling = 5; // games 1, 6, 11, ... reach the Best 5 and get a name
constexpr int places = 5;
constexpr int runPlaces = 3;
constexpr int nameBytes = 10;
constexpr int questions = 5;

// Allowed growth of the heap from the end of the first game to the end of the last. Qt keeps
// caches (font engines and their glyphs among them) that fill up as text is laid out and drawn,
// so the names, scores and tables that the first game did not show add to them until about game
// 120: 40..75 KiB under AddressSanitizer and 45..140 KiB by glibc's count over a dozen runs, flat
// from there on to game 2000. A leak of 512 bytes a game (250 KiB over the run) goes past this
// whatever the caches did.
constexpr long long heapTolerance = 192 * 1024;

const QString placeholder = QStringLiteral("ここです！");
const QString startPrompt = QStringLiteral("「スタート」ボタンをクリックすると，始まります。");
const QString restartMessage = QStringLiteral("再スタートは，\r「スタート」ボタンをクリック!!");
const std::array<QString, 4> rangeNames{QStringLiteral("－２～２"), QStringLiteral("１～５"),
                                        QStringLiteral("－５～－１"), QStringLiteral("ランダム")};

QString rangeMessage(int range)
{
    return QStringLiteral("ｘの値を ") + rangeNames.at(range) +
           QStringLiteral(" の範囲にします。\r「スタート」ボタンをクリックしてください。");
}

// The names typed at the filing games, in turn: full-width ones from the input method, some
// longer than the ten characters (or ten bytes) that the file keeps, one whose last full-width
// character would be cut in half at byte 10, and an empty one.
const QString typedNames[] = {
    QStringLiteral("山田花子"),
    QStringLiteral("Christopher Robin"),
    QStringLiteral("kei"),
    QStringLiteral("やまだたろうです"),
    QStringLiteral("abcdeやまだ"),
    QString(),
    QStringLiteral("Ｈｉｒｏ１２"),
    QStringLiteral("Ann Lee"),
    QStringLiteral("abcdefghijklmnop"),
    QStringLiteral("比例"),
    QStringLiteral("ひれいはんぴれいゲームです"),
    QStringLiteral("Mia田中"),
};

// One Best-5 place as a save should write it and as the next load should show it.
struct Place {
    QByteArray field; // the ten name bytes
    QString shown;    // the caption of its name label once read back
    qint16 score = 0;
};

// A name is stored as its first ten characters. Read back, it shows as many of them as fit in
// ten Shift-JIS bytes (two for each full-width character), filled up with blanks to ten.
Place storedPlace(const QString& name, qint16 score)
{
    const QString stored = name.left(nameBytes);
    QString shown;
    int bytes = 0;
    for (const QChar c : stored) {
        bytes += c.unicode() < 0x80 ? 1 : 2;
        if (bytes > nameBytes)
            break;
        shown += c;
    }
    return {encodeShiftJisField(stored, nameBytes), shown.leftJustified(nameBytes), score};
}

// The ranking file before the first game: what earlier runs (and other programs) left there.
struct Prefilled {
    QByteArray name; // the ten bytes of the name field
    QString shown;   // how the ranking window shows it
    qint16 score;
};

const QString blanks(nameBytes, QLatin1Char(' '));
const QByteArray zeros(nameBytes, '\0');

const Prefilled prefilled[4 * places] = {
    // Range 0: zero bytes, as in a file that was extended with zeros.
    {zeros, blanks, 0},
    {zeros, blanks, 0},
    {zeros, blanks, 0},
    {zeros, blanks, 0},
    {zeros, blanks, 0},
    // Range 1: two places, tied.
    {"taro      ", QStringLiteral("taro      "), 20},
    {"\x8d\xb2\x93\xa1      ", QStringLiteral("佐藤        "), 20},
    {blanks.toLatin1(), blanks, 0},
    {blanks.toLatin1(), blanks, 0},
    {blanks.toLatin1(), blanks, 0},
    // Range 2: full, with a tie and a name padded with zero bytes.
    {"ichi      ", QStringLiteral("ichi      "), 30},
    {QByteArray("ken\0\0\0\0\0\0\0", nameBytes), QStringLiteral("ken       "), 25},
    {"\x82\x60\x82\x61      ", QStringLiteral("ＡＢ        "), 25},
    {"ni        ", QStringLiteral("ni        "), 12},
    {"go        ", QStringLiteral("go        "), 3},
    // Range 3: blank records.
    {blanks.toLatin1(), blanks, 0},
    {blanks.toLatin1(), blanks, 0},
    {blanks.toLatin1(), blanks, 0},
    {blanks.toLatin1(), blanks, 0},
    {blanks.toLatin1(), blanks, 0},
};
// Record 21 belongs to no range and must come back unchanged; 22..75 must be written blank.
const QByteArray record21 = recordBytes("\x95\xdb\x91\xb6", -7); // 保存
const QByteArray oldTail = recordBytes("junk", 4242).repeated(75 - 21);

QByteArray prefilledFile()
{
    QByteArray bytes;
    for (const Prefilled& p : prefilled)
        bytes += recordBytes(p.name, p.score);
    return bytes + record21 + oldTail;
}

// Where a score stands in a list kept best first: below every higher score, above every equal
// or lower one, so that a new score goes above an equal older one.
template <typename List, typename Score> int rankOf(const List& list, qint16 score, Score scoreOf)
{
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const auto& e) { return scoreOf(e) > score; }));
}

// The Best 5 of each x range and the run records, worked out from the games alone.
class ReferenceRanking
{
public:
    ReferenceRanking()
    {
        for (int i = 0; i < 4 * places; ++i)
            m_best[i / places].push_back(storedPlace(prefilled[i].shown, prefilled[i].score));
        for (auto& run : m_run)
            run.assign(runPlaces, 0);
    }

    // Files a game's total in `range` under `name`; returns the Best-5 place taken (0..4) or
    // -1 when it takes none. A total of 0 files nothing anywhere.
    int file(int range, qint16 total, const QString& name)
    {
        if (total == 0)
            return -1;
        std::vector<qint16>& run = m_run.at(range);
        run.insert(run.begin() + rankOf(run, total, [](qint16 s) { return s; }), total);
        run.resize(runPlaces);

        std::vector<Place>& best = m_best.at(range);
        const int place = rankOf(best, total, [](const Place& p) { return p.score; });
        if (place >= places)
            return -1;
        ties += best[place].score == total ? 1 : 0;
        pushedOut += best.back().score != 0 ? 1 : 0;
        ++filed[range];
        best.insert(best.begin() + place, storedPlace(name, total));
        best.resize(places);
        return place;
    }

    const std::vector<Place>& best(int range) const { return m_best.at(range); }
    const std::vector<qint16>& run(int range) const { return m_run.at(range); }

    // Record n of the file after a save, n = 1..75.
    QByteArray record(int n) const
    {
        if (n <= 4 * places) {
            const Place& p = m_best.at((n - 1) / places).at((n - 1) % places);
            return recordBytes(p.field, p.score);
        }
        return n == 21 ? record21 : recordBytes(QByteArray(), 0);
    }

    // What the games have exercised: new scores above an equal one, places that fell out, and
    // filings in each range.
    int ties = 0;
    int pushedOut = 0;
    std::array<int, 4> filed{};

private:
    std::array<std::vector<Place>, 4> m_best;
    std::array<std::vector<qint16>, 4> m_run;
};

// One question of a scripted game.
struct Question {
    enum Outcome { Right, Wrong, TimeOut };
    Outcome outcome = Right;
    int ticks = 0;             // ticks of the countdown before the pick
    bool formulaRight = false; // after a right pick: the constant typed is the right one
    qint16 kind = 0;
    qint16 a = 1;

    QString marks() const
    {
        if (outcome != Right)
            return QStringLiteral("×");
        return formulaRight ? QStringLiteral("○○") : QStringLiteral("○×");
    }
};
using GamePlan = std::array<Question, questions>;

// Five questions worth `total` points together, their kinds, constants and endings varied with
// the game's number. Question 5 ends the game with the formula, a wrong pick or the time-out.
GamePlan planGame(int game, int total)
{
    const Question::Outcome ending = total > 40 ? Question::Right
                                                : std::array{Question::Right, Question::Wrong,
                                                             Question::TimeOut}[(game + 2) % 3];
    const int chances = ending == Question::Right ? questions : questions - 1;
    const int needed = (total + 9) / 10;
    const int scoring = std::min({chances, total, needed + game % 3});

    GamePlan plan;
    int scored = 0;
    for (int q = 0; q < questions; ++q) {
        Question& question = plan[q];
        question.kind = static_cast<qint16>((game + q + game / 7) % 2);
        question.a = question.kind == 0
                         ? std::array<qint16, 8>{-4, -3, -2, -1, 1, 2, 3, 4}[(game * 5 + q) % 8]
                         : std::array<qint16, 6>{-18, -12, -6, 6, 12, 18}[(game * 7 + q) % 6];
        question.formulaRight = (game + q) % 4 != 3;
        if (q < chances && (q + game) % chances < scoring) {
            const int points = total / scoring + (scored < total % scoring ? 1 : 0);
            question.outcome = Question::Right;
            question.ticks = 10 - points;
            ++scored;
            continue;
        }
        const Question::Outcome nothing =
            q == questions - 1
                ? ending
                : std::array{Question::Wrong, Question::TimeOut, Question::Right}[(game + q) % 3];
        question.outcome = nothing;
        question.ticks = nothing == Question::Wrong ? (game * 3 + q) % 11 : 10;
    }
    return plan;
}

std::optional<long long> heapInUse()
{
#if defined(LONGPLAY_ASAN)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    // The allocator keeps up to seven freed blocks of each small size for reuse and counts them
    // as in use; fill those caches to the brim, so that they weigh the same at every measurement.
    for (std::size_t size = 8; size <= 1032; size += 16) {
        void* volatile blocks[7];
        for (auto& block : blocks)
            block = std::malloc(size);
        for (auto& block : blocks)
            std::free(block);
    }
    // Blocks above the allocator's threshold are mapped on their own and counted apart.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#else
    return std::nullopt;
#endif
}

struct Resources {
    qsizetype widgets = 0;
    qsizetype topLevelWidgets = 0;
    qsizetype windows = 0;
    std::optional<long long> heap;
};

// Lets queued work (activations, repaints, deferred deletes) run, without waiting for anything.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Resources measure()
{
    settle();
    // The style keeps the pictures of button faces in Qt's pixmap cache, which is bounded and
    // drops what has not been used for half a minute; none of it belongs to the game.
    QPixmapCache::clear();
    return {QApplication::allWidgets().size(), QApplication::topLevelWidgets().size(),
            QGuiApplication::allWindows().size(), heapInUse()};
}

int rangeOfBlock(int block)
{
    return (block * 3 + block / 4) % 4;
}

bool isFilingGame(int game)
{
    return game % gamesPerFiling == 1;
}

class LongPlay
{
public:
    LongPlay()
    {
        writeFile(rankingFile(), prefilledFile());
        // Runs whenever an event loop does, so also inside the modal ranking window's own loop:
        // it hands the window to what the game expects there, or closes one that no game
        // expected, so that a fault cannot leave the run waiting.
        m_rankingWatch.setInterval(0);
        QObject::connect(&m_rankingWatch, &QTimer::timeout, [this] {
            QPointer<Form3> window = qobject_cast<Form3*>(QApplication::activeModalWidget());
            if (!window)
                return;
            if (const auto act = std::exchange(m_atRankingWindow, nullptr))
                act(*window);
            else
                ++m_unexpectedWindows;
            if (window && window->isVisible())
                window->close();
        });
        m_rankingWatch.start();
        f.form->show();
        settle();
        f.dialogs.shown.clear();
    }

    QString rankingFile() const { return f.dir.filePath(QStringLiteral("kivou.rnk")); }

    void play(int game);
    void checkFile();
    const ReferenceRanking& model() const { return m_model; }

private:
    void selectRange(int range);
    qint16 totalFor(int game, int range) const;
    void pushDraws(int range, const Question& question, int game);
    void answer(const Question& question, int q);
    void checkRankingWindow(Form3& window, int range, qint16 total, int place);
    void leaveRankingWindow(Form3& window, int place, const QString& name, int game);

    Form1Fixture f;
    ReferenceRanking m_model;
    QTimer m_rankingWatch;
    std::function<void(Form3&)> m_atRankingWindow; // what the current game does there
    int m_unexpectedWindows = 0;
};

// The range of the next games, by the x-range button when it is the next one, else by the menu.
void LongPlay::selectRange(int range)
{
    const int before = Module1::hani;
    f.dialogs.shown.clear();
    if (range == (before + 1) % 4)
        QTest::mouseClick(f.control<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);
    else
        f.form->findChild<QAction*>(QStringLiteral("en(%1)").arg(range))->trigger();
    QCOMPARE(Module1::hani, range);
    QCOMPARE(f.caption(QStringLiteral("Command3")), QStringLiteral("ｘの値：") + rangeNames[range]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.form->findChild<QAction*>(QStringLiteral("en(%1)").arg(i))->isChecked(),
                 i == range);
    QCOMPARE(f.dialogs.shown.size(), range == before ? 0 : 1);
    if (range != before)
        QCOMPARE(f.dialogs.shown[0].text, rangeMessage(range));
    f.dialogs.shown.clear();
}

// Filing games beat or tie places of the Best 5 in turn; the others stay below its fifth place
// (or score nothing), so they only reach the run records.
qint16 LongPlay::totalFor(int game, int range) const
{
    const std::vector<Place>& best = m_model.best(range);
    if (!isFilingGame(game)) {
        const int fifth = best[places - 1].score;
        return static_cast<qint16>(fifth == 0 ? 0 : game * 13 % fifth);
    }
    const int filing = game / gamesPerFiling;
    int total = 0;
    switch (filing % 4) {
    case 0: // above all five: every place moves down
        total = best[0].score + 1 + filing % 3;
        break;
    case 1: // equal to the third: goes above it
        total = best[2].score;
        break;
    case 2: // equal to the fifth: takes its place, the old fifth drops out
        total = best[places - 1].score;
        break;
    default:
        total = (best[1].score + best[3].score) / 2;
        break;
    }
    return static_cast<qint16>(std::clamp(total, 1, 50));
}

void LongPlay::pushDraws(int range, const Question& question, int game)
{
    f.pushQuestion(question.kind, question.a);
    // The random range with y = a x also draws its five x values.
    if (range == 3 && question.kind == 0)
        for (int i = 0; i < tableSize; ++i)
            f.random.draws.push_back(((game + i) % 3 + 0.5f) / 3.0f);
}

// Ticks, then the pick by its button and, after a right one, the constant typed with Enter.
void LongPlay::answer(const Question& question, int q)
{
    const int ticks = question.outcome == Question::TimeOut ? 11 : question.ticks;
    for (int i = 0; i < ticks; ++i)
        f.testing().Timer1_Timer();
    if (question.outcome == Question::TimeOut)
        return;
    const int pick = question.outcome == Question::Right ? question.kind : 1 - question.kind;
    f.clock.pass(readingTime);
    QTest::mouseClick(f.kotae(pick), Qt::LeftButton);
    if (question.outcome == Question::Wrong)
        return;
    auto* box = f.control<QLineEdit>(question.kind == 0 ? QStringLiteral("TextA1")
                                                        : QStringLiteral("TextA2"));
    QCOMPARE(f.form->focusWidget(), box);
    // Undo in a fresh formula box must not bring back what was typed for an earlier question.
    QVERIFY(!box->isUndoAvailable());
    QTest::keyClicks(box, QString::number(question.formulaRight ? question.a : -question.a));
    QTest::keyClick(box, q % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter);
}

// On opening, the ranking window shows the range's Best 5 and run records after this filing,
// with the placeholder at the place taken, and asks for a name exactly when a place was taken.
void LongPlay::checkRankingWindow(Form3& window, int range, qint16 total, int place)
{
    QVERIFY(window.isModal());
    QCOMPARE(Module1::konkai, total);
    QCOMPARE(caption(&window, QStringLiteral("enz0")), rangeNames[range]);
    QCOMPARE(caption(&window, QStringLiteral("jikan9")), QStringLiteral(" %1").arg(total));
    const std::vector<Place>& best = m_model.best(range);
    for (int i = 0; i < places; ++i) {
        QCOMPARE(caption(&window, QStringLiteral("namae(%1)").arg(i)),
                 i == place ? placeholder : best[i].shown);
        QCOMPARE(caption(&window, QStringLiteral("jikan(%1)").arg(i)),
                 QString::number(best[i].score));
    }
    for (int i = 0; i < runPlaces; ++i)
        QCOMPARE(caption(&window, QStringLiteral("jikan1(%1)").arg(i)),
                 QString::number(m_model.run(range)[i]));
    const bool asks = place >= 0;
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Text1"))->isVisible(), asks);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label6"))->isVisible(), asks);
    if (asks)
        QCOMPARE(caption(&window, QStringLiteral("Label6")),
                 QStringLiteral(" %1番です。名前を入力して下さい。").arg(place + 1));
}

// Types the name as a pupil would, plain letters as keys and Japanese from the input method
// (composed, then committed), and presses Enter; a game without a place leaves by the back button.
void LongPlay::leaveRankingWindow(Form3& window, int place, const QString& name, int game)
{
    if (place < 0) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        return;
    }
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(window.focusWidget(), box);
    if (name.isEmpty()) {
        QTest::keyClick(box, Qt::Key_X);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    for (qsizetype at = 0; at < name.size();) {
        const bool latin = name[at].unicode() < 0x80;
        qsizetype end = at;
        while (end < name.size() && (name[end].unicode() < 0x80) == latin)
            ++end;
        const QString run = name.sliced(at, end - at);
        if (latin) {
            QTest::keyClicks(box, run);
        } else {
            QInputMethodEvent composing(run, {});
            QApplication::sendEvent(box, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(run);
            QApplication::sendEvent(box, &committed);
        }
        at = end;
    }
    QCOMPARE(caption(&window, QStringLiteral("namae(%1)").arg(place)), name);
    QTest::keyClick(box, game % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter);
}

void LongPlay::play(int game)
{
    const int block = (game - 1) / gamesPerFiling;
    if (game > 1 && isFilingGame(game)) {
        selectRange(rangeOfBlock(block));
        if (QTest::currentTestFailed())
            return;
    }
    const int range = Module1::hani;
    const qint16 total = totalFor(game, range);
    const GamePlan plan = planGame(game, total);
    const QString name = isFilingGame(game)
                             ? typedNames[(game / gamesPerFiling) % std::size(typedNames)]
                             : QString();
    const int place = m_model.file(range, total, name);
    QCOMPARE(place >= 0, isFilingGame(game));

    f.dialogs.beeps = 0;
    f.dialogs.shown.clear();
    pushDraws(range, plan[0], game);
    if (game % 2 == 0)
        QTest::mouseClick(f.control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    else
        f.form->findChild<QAction*>(QStringLiteral("m1a"))->trigger();
    QCOMPARE(f.caption(QStringLiteral("tokutenyo")), QStringLiteral(" 0"));

    // The end of the game shows the ranking window modally; this runs inside it.
    bool closedByLeaving = false;
    m_atRankingWindow = [&](Form3& window) {
        checkRankingWindow(window, range, total, place);
        f.clock.pass(readingTime);
        if (!QTest::currentTestFailed())
            leaveRankingWindow(window, place, name, game);
        closedByLeaving = !window.isVisible();
    };
    for (int q = 0; q < questions; ++q) {
        QCOMPARE(f.testing().fields().kaisu, q + 1);
        QCOMPARE(f.testing().fields().syurui, plan[q].kind);
        QCOMPARE(f.testing().fields().keisuA, plan[q].a);
        if (q + 1 < questions)
            pushDraws(range, plan[q + 1], game);
        answer(plan[q], q);
        if (QTest::currentTestFailed())
            return;
    }
    settle();

    QVERIFY2(!m_atRankingWindow, "the end of the game showed no ranking window");
    QCOMPARE(m_unexpectedWindows, 0);
    QVERIFY(closedByLeaving);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<Form3*>(widget));
    QVERIFY(!fileNumber1().isOpen());
    QVERIFY(f.random.draws.empty());
    QCOMPARE(f.caption(QStringLiteral("tokutenyo")), QStringLiteral(" %1").arg(total));
    for (int q = 0; q < questions; ++q)
        QCOMPARE(f.mark(q), plan[q].marks());
    QCOMPARE(f.dialogs.beeps, questions);
    const bool endedOnAnswer = plan[questions - 1].outcome != Question::TimeOut;
    int restarts = 0;
    for (const ShownMessage& m : f.dialogs.shown) {
        QVERIFY2(m.text == restartMessage || m.text == startPrompt, qPrintable(m.text));
        restarts += m.text == restartMessage ? 1 : 0;
    }
    QCOMPARE(restarts, endedOnAnswer ? 1 : 0);
    f.dialogs.shown.clear();
    checkFile();
}

// The file holds the Best 5 of the model, record 21 as it was, and blank records 22..75.
void LongPlay::checkFile()
{
    const QByteArray bytes = readFile(rankingFile());
    QCOMPARE(bytes.size(), 75 * 12);
    for (int n = 1; n <= 75; ++n) {
        const QByteArray actual = bytes.sliced((n - 1) * 12, 12);
        const QByteArray expected = m_model.record(n);
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("record %1 holds %2, not %3")
                                .arg(n)
                                .arg(QString::fromLatin1(actual.toHex(' ')),
                                     QString::fromLatin1(expected.toHex(' ')))));
    }
}

} // namespace

// 500 games in one run: the ranking file ends up with the model's Best 5 byte for byte, and the
// widgets, windows and memory in use after the last game are those after the first.
void TestLongPlay::fiveHundredGames()
{
    LongPlay play;
    QElapsedTimer clock;
    clock.start();
    Resources first;
    for (int game = 1; game <= gameCount; ++game) {
        play.play(game);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("in game %1").arg(game)));
        if (game == 1)
            first = measure();
    }
    const qint64 elapsed = clock.elapsed();
    const Resources last = measure();
    qInfo("%d games in %lld ms (%.2f ms a game)", gameCount, static_cast<long long>(elapsed),
          double(elapsed) / gameCount);

    // The script did what it is for: every range filed, ties filed above, places pushed out.
    const ReferenceRanking& model = play.model();
    QVERIFY(std::all_of(model.filed.begin(), model.filed.end(), [](int n) { return n > 0; }));
    QVERIFY(model.ties > 0);
    QVERIFY(model.pushedOut > 0);

    QCOMPARE(last.widgets, first.widgets);
    QCOMPARE(last.topLevelWidgets, first.topLevelWidgets);
    QCOMPARE(last.windows, first.windows);
    if (first.heap && last.heap) {
        const long long growth = *last.heap - *first.heap;
        qInfo("heap in use after game 1: %lld bytes, after game %d: %lld bytes (%+lld)",
              *first.heap, gameCount, *last.heap, growth);
        QVERIFY2(growth <= heapTolerance,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(growth)));
    }
}

QTEST_MAIN(TestLongPlay)
#include "tst_longplay.moc"
