// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The game in a real browser (Debian's chromium, headless): the web folder served on 127.0.0.1,
// played with the mouse, by touch and with the keyboard, a name typed through the input method,
// the ranking file kept in IndexedDB across a reload and across two tabs, and an offline start
// from the service worker. No page may log an error.
// Usage: node web-test.mjs SITE_DIR DESKTOP_QUESTION_PNG WORK_DIR
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {height, launch, openGame, serve, shot, titleBars, until, untilWindows, width} from './browser.mjs';

const [site, desktopQuestion, work] = process.argv.slice(2);

// The question window lies at the canvas's top left corner, without a frame: its client area
// starts below the menu bar, at the first row of the window's green.
function clientTop(image) {
    for (let y = 0; y < 100; ++y) {
        const [r, g, b] = image.at(3, y);
        if (r === 0 && g === 128 && b === 0)
            return y;
    }
    throw new Error('no question window on the page');
}

// Places in the client area, from the window's design (twips / 15).
const startButton = [256, 364];
const proportionButton = [296, 192];
const inverseButton = [472, 192];
const totalButton = [96, 375];

async function click(page, [x, y], touch) {
    const top = clientTop(await shot(page));
    if (touch)
        await page.touchscreen.tap(x, y + top);
    else
        await page.mouse.click(x, y + top);
}

// The middle x cell shows 0 in the first range; the cell below it shows 0 for y = a·x and "×"
// for y = a / x, so the two cells look the same exactly for a proportion.
function rightAnswer(image) {
    const top = clientTop(image);
    for (let y = 0; y < 49; ++y)
        for (let x = 0; x < 73; ++x) {
            const upper = image.at(352 + x, top + 24 + y);
            const lower = image.at(352 + x, top + 88 + y);
            if (upper.some((v, i) => v !== lower[i]))
                return inverseButton;
        }
    return proportionButton;
}

// The question's number label ("第1問" ...) as pixels, to see the next question come.
function questionLabel(image) {
    const top = clientTop(image);
    const pixels = [];
    for (let y = 0; y < 18; ++y)
        for (let x = 0; x < 48; ++x)
            pixels.push(image.at(88 + x, top + 4 + y).join());
    return pixels.join(' ');
}

// The ranking window is light green below its title bar, where a message box is grey.
function isRankingWindow(image, bar) {
    return image.at(bar.right - 10, bar.top + 22).join() === '128,255,128';
}

// Answers the one message box on the page with Enter, and waits for that box to go: the next
// one (the Start prompt after the restart message) may come at once, elsewhere.
async function answerBox(page) {
    const [box] = await untilWindows(page, 1, 'a message box');
    await page.keyboard.press('Enter');
    await until('the message box to close', async () => !titleBars(await shot(page)).some(
        bar => bar.left === box.left && bar.right === box.right && bar.top === box.top));
}

// A pupil reads a new question or window before answering it: well past the double-click
// interval in which the game takes a second click or Enter as the tail of the first.
function readScreen() {
    return new Promise(resolve => setTimeout(resolve, 800));
}

async function activeElement(page) {
    return page.evaluate(() => document.activeElement && document.activeElement.id);
}

// From the Start prompt to the ranking window: five right answers, each with the formula "1"
// and Enter typed into the page's field over the formula box.
async function playToRanking(page, touch) {
    await page.bringToFront(); // the pupil's tab; a tab behind it is throttled
    await answerBox(page);
    await click(page, startButton, touch);
    for (let q = 1; q <= 5; ++q) {
        await readScreen();
        const before = await shot(page);
        await click(page, rightAnswer(before), touch);
        await until('the formula box to take the focus',
                    async () => await activeElement(page) === 'textfield');
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        if (q < 5)
            await until('question ' + (q + 1), async () =>
                questionLabel(await shot(page)) !== questionLabel(before));
    }
    const [ranking] = await untilWindows(page, 1, 'the ranking window');
    assert.ok(isRankingWindow(await shot(page), ranking), 'the window after a game is the ranking window');
    await until('the name box to take the focus',
                async () => await activeElement(page) === 'textfield');
}

// A name as the device's input method types it: composed in the page's field, then committed.
async function typeThroughInputMethod(page, reading, name) {
    const cdp = await page.createCDPSession();
    await cdp.send('Input.imeSetComposition', {text: reading, selectionStart: reading.length,
                                                 selectionEnd: reading.length});
    await cdp.send('Input.insertText', {text: name});
    await cdp.detach();
}

// Up to the restart message, answered.
async function fileName(page, reading, name) {
    await page.bringToFront();
    await readScreen();
    await typeThroughInputMethod(page, reading, name);
    await page.keyboard.press('Enter');
    await answerBox(page); // 再スタート
}

async function stored(page) {
    return Buffer.from(await page.evaluate(async () =>
        Array.from(await hireiStorage.download())));
}

function record(name, score) {
    const bytes = Buffer.alloc(12, 0x20);
    Buffer.from(execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], {input: name})).copy(bytes);
    bytes.writeInt16LE(score, 10);
    return bytes;
}

function expectPlaces(file, places) {
    assert.equal(file.length, 900, 'a saved file holds 75 records');
    places.forEach(([name, score], i) =>
        assert.deepEqual(file.subarray(i * 12, i * 12 + 12), record(name, score),
                         `place ${i + 1} holds ${name} with ${score}`));
}

function noErrors(page) {
    assert.deepEqual(page.errors, [], 'the page logged no error');
}

// ---- the tests ------------------------------------------------------------------------------

const server = await serve(site);
const browser = await launch();
let failed = false;

// HIREI_WEB_ONLY=words runs only the tests whose names hold them.
async function test(name, body) {
    if (process.env.HIREI_WEB_ONLY && !name.includes(process.env.HIREI_WEB_ONLY))
        return;
    const context = await browser.createBrowserContext();
    try {
        await body(context);
        console.log('PASS: ' + name);
    } catch (error) {
        failed = true;
        console.log('FAIL: ' + name + ': ' + error.message);
        for (const page of await context.pages())
            await page.screenshot({path: `${work}/failure-${name.replace(/\W+/g, '-')}.png`});
    } finally {
        await context.close();
    }
}

await test('question window as on the desktop', async context => {
    const page = await openGame(context, server.url);
    await answerBox(page);
    const image = await shot(page, `${work}/question.png`);
    const top = clientTop(image);
    execFileSync('convert', [`${work}/question.png`, '-crop', `580x401+0+${top}`, '+repage',
                             `${work}/question-client.png`]);
    // Glyph edges may differ where the browser's FreeType hints otherwise than the desktop's:
    // at most 1.5 % of the pixels, and none of the areas around them (8-pixel blocks) by more than
    // a tenth of their colour.
    const differing = Number(execFileSync('sh', ['-c',
        `compare -metric AE -fuzz 10% "${work}/question-client.png" "${desktopQuestion}" null: 2>&1 || true`]));
    execFileSync('convert', [`${work}/question-client.png`, '-scale', '12.5%', `${work}/blocks.png`]);
    execFileSync('convert', [desktopQuestion, '-scale', '12.5%', `${work}/desktop-blocks.png`]);
    const blocks = Number(execFileSync('sh', ['-c',
        `compare -metric AE -fuzz 10% "${work}/blocks.png" "${work}/desktop-blocks.png" null: 2>&1 || true`]));
    console.log(`  ${differing} of ${580 * 401} pixels differ, ${blocks} blocks`);
    assert.ok(differing <= 0.015 * 580 * 401, `${differing} pixels differ`);
    assert.equal(blocks, 0, 'every 8-pixel block in the same place');
    noErrors(page);
});

await test('a whole game by mouse, a Japanese name through the input method', async context => {
    const page = await openGame(context, server.url);
    await playToRanking(page, false);
    const beeps = await page.evaluate(() => hireiSound.played);
    assert.equal(beeps, 5, 'one tone for each right pick');
    await fileName(page, 'たろう', '太郎');
    expectPlaces(await stored(page), [['太郎', 50]]);
    // The question window is active again, and asks for Start once.
    await answerBox(page);
    noErrors(page);
});

await test('the list after a reload (IndexedDB)', async context => {
    const page = await openGame(context, server.url);
    await playToRanking(page, false);
    await fileName(page, 'はなこ', '花子');
    await page.reload();
    await answerBox(page);
    await click(page, totalButton, false);
    const [list] = await untilWindows(page, 1, 'the list after the reload');
    const image = await shot(page, `${work}/list-after-reload.png`);
    // Place 1's name is written in black; place 2's is empty, all the window's light green.
    const nameCell = place => {
        const pixels = [];
        for (let y = 0; y < 20; ++y)
            for (let x = 0; x < 80; ++x)
                pixels.push(image.at(list.left + 62 + x, list.top + 100 + 30 * place + y).join());
        return pixels;
    };
    assert.ok(nameCell(0).includes('0,0,0'), 'place 1 shows a name');
    assert.ok(nameCell(1).every(p => p === '128,255,128'), 'place 2 shows none');
    expectPlaces(await stored(page), [['花子', 50]]);
    noErrors(page);
});

await test('a whole game by touch', async context => {
    const page = await openGame(context, server.url, {touch: true});
    await playToRanking(page, true);
    await fileName(page, 'じろう', '次郎');
    expectPlaces(await stored(page), [['次郎', 50]]);
    noErrors(page);
});

await test('a time-out', async context => {
    const page = await openGame(context, server.url);
    await answerBox(page);
    await page.mouse.click(1, height - 100); // the pupil's first click lets the page sound
    await click(page, startButton, false);
    const first = questionLabel(await shot(page));
    const beeps = await page.evaluate(() => hireiSound.played);
    // 22 s without a pick: the question is wrong, the tone sounds and the next one comes.
    await until('the next question', async () => questionLabel(await shot(page)) !== first, 30000);
    assert.equal(await page.evaluate(() => hireiSound.played), beeps + 1, 'one tone at the time-out');
    noErrors(page);
});

await test('two tabs filing one after the other keep both scores', async context => {
    const first = await openGame(context, server.url);
    const second = await openGame(context, server.url);
    await playToRanking(first, false);
    await playToRanking(second, false);
    await fileName(first, 'いち', '一郎');
    await fileName(second, 'に', '二郎');
    // The same score goes above the one filed before it.
    expectPlaces(await stored(first), [['二郎', 50], ['一郎', 50]]);
    noErrors(first);
    noErrors(second);
});

await test('offline start from the service worker after one online visit', async context => {
    const own = await serve(site);
    const page = await openGame(context, own.url);
    await answerBox(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await own.stop();
    await page.reload();
    await answerBox(page);
    assert.equal(clientTop(await shot(page)) > 0, true);
    noErrors(page);
});

await browser.close();
await server.stop();
process.exit(failed ? 1 : 0);
