// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The game's windows as the browser tests see them, on screenshots of the page, and the pupil's
// steps through them, for a Page of browser.mjs in any engine.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {until} from './browser.mjs';

// The question window lies at the canvas's top left corner, without a frame: its client area
// starts below the menu bar, at the first row of the window's green.
export function clientTop(image) {
    for (let y = 0; y < 100; ++y) {
        const [r, g, b] = image.at(3, y);
        if (r === 0 && g === 128 && b === 0)
            return y;
    }
    throw new Error('no question window on the page');
}

// A page where the game shows at its own size, unzoomed (page.js zooms it to fill the page's room
// above the bar): as wide as the question window, 580 pixels, and taller than the game's screen,
// 500 pixels (where Qt centres the help window), by more than the bar. The question window then
// lies at the page's top left corner.
export const unzoomed = {width: 580, height: 540};

// Places in the client area, from the window's design (twips / 15).
export const startButton = [256, 364];
export const proportionButton = [296, 192];
export const inverseButton = [472, 192];
export const totalButton = [96, 375];
export const helpButton = [120, 120];
export const rangeButton = [400, 376];

// The menus of the menu bar, and their items, as [x, y] on the page: the menu's title in the bar
// and each item's middle in its popup, in the popup's order.
export const menus = {
    game: {title: [30, 11], items: {start: [45, 36], list: [45, 62], exit: [45, 89]}},
    range: {title: [83, 11], items: {0: [110, 35], 1: [110, 61], 2: [110, 86], 3: [110, 111]}},
    help: {title: [138, 11], items: {help: [157, 35]}},
};

// A click at a place of the client area, with the mouse or by touch; `image`, a screenshot
// taken just before, saves taking one.
export async function click(page, [x, y], touch = false, image = null) {
    const top = clientTop(image || await page.shot());
    if (touch)
        await page.tap(x, y + top);
    else
        await page.click(x, y + top);
}

// A menu item by the mouse, as a pupil picks it: the menu's title clicked, the popup read, the
// item clicked (each press held as a hand holds it).
export async function pickMenu(page, menu, item) {
    const before = await page.shot();
    await page.click(...menus[menu].title);
    await until('the menu ' + menu + ' to open', async () => differs(before, await page.shot()));
    await readScreen();
    await page.click(...menus[menu].items[item]);
}

function differs(a, b) {
    return !a.rgb.equals(b.rgb);
}

// The middle x cell shows 0 in the first range; the cell below it shows 0 for y = a·x and "×"
// for y = a / x, so the two cells look the same exactly for a proportion.
export function rightAnswer(image) {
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
export function questionLabel(image) {
    const top = clientTop(image);
    const pixels = [];
    for (let y = 0; y < 18; ++y)
        for (let x = 0; x < 48; ++x)
            pixels.push(image.at(88 + x, top + 4 + y).join());
    return pixels.join(' ');
}

const titleBlue = [48, 140, 198]; // the title bar of the active window on Qt's browser platform

function same(a, b, tolerance = 0) {
    return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// The title bars of the windows over the question window, as {left, right, top}.
export function titleBars(image) {
    const bars = [];
    for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
            if (!same(image.at(x, y), titleBlue, 2))
                continue;
            let right = x;
            while (right + 1 < image.width && same(image.at(right + 1, y), titleBlue, 2))
                ++right;
            if (right - x > 100 &&
                !bars.some(b => x <= b.right && right >= b.left && y - b.top < 30))
                bars.push({left: x, right, top: y});
            x = right;
        }
    }
    return bars;
}

// Waits until exactly `count` windows stand over the question window; returns their title bars.
export function untilWindows(page, count, what) {
    return until(what, async () => {
        const bars = titleBars(await page.shot());
        return bars.length === count ? bars : null;
    });
}

// The ranking window is light green below its title bar and the help window blue, where a
// message box is grey.
export function windowKind(image, bar) {
    const colour = image.at(bar.right - 10, bar.top + 22).join();
    return {'128,255,128': 'ranking', '0,0,255': 'help'}[colour] || 'message box';
}

// The help window's client area, found by its first label (cyan, 24 pixels in from its left and
// 8 down from its top, 370 × 73): {left, top}, or null without it.
export function helpWindow(image) {
    const cyan = (x, y) => image.at(x, y).join() === '0,255,255';
    for (let y = 0; y + 73 <= image.height; y += 4)
        for (let x = 0; x + 370 <= image.width; x += 4) {
            if (!cyan(x, y) || !cyan(x + 360, y) || !cyan(x, y + 60))
                continue;
            let left = x;
            let top = y;
            while (left > 0 && cyan(left - 1, top))
                --left;
            while (top > 0 && cyan(left, top - 1))
                --top;
            return {left: left - 24, top: top - 8};
        }
    return null;
}

// The help window's back button 戻る, in its client area.
export const helpBack = [352, 424];

// Answers the one message box on the page with Enter, and waits for that box to go: the next
// one (the Start prompt after the restart message) may come at once, elsewhere.
export async function answerBox(page) {
    // The one window a message box: a help window closed just before may still be drawn.
    const box = await until('a message box', async () => {
        const image = await page.shot();
        const bars = titleBars(image);
        return bars.length === 1 && windowKind(image, bars[0]) === 'message box' ? bars[0] : null;
    });
    await page.key('Enter');
    await until('the message box to close', async () => !titleBars(await page.shot()).some(
        bar => bar.left === box.left && bar.right === box.right && bar.top === box.top));
}

// A pupil reads a new question or window before answering it: well past the double-click
// interval in which the game takes a second click or Enter as the tail of the first.
export function readScreen() {
    return new Promise(resolve => setTimeout(resolve, 800));
}

export function activeElement(page) {
    return page.evaluate(() => document.activeElement && document.activeElement.id);
}

// From the Start prompt to the ranking window: five right answers, each with the formula "1"
// and Enter typed into the page's field over the formula box.
export async function playToRanking(page, touch = false, answerOf = rightAnswer) {
    await page.front(); // the pupil's tab; a tab behind it is throttled
    await answerBox(page);
    await click(page, startButton, touch);
    for (let q = 1; q <= 5; ++q) {
        await readScreen();
        // Within 2 s of the question, while it still gives its 10 points.
        const before = await page.shot();
        await click(page, answerOf(before), touch, before);
        await until('the formula box to take the focus',
                    async () => await activeElement(page) === 'textfield');
        await page.type('1');
        await page.key('Enter');
        if (q < 5)
            await until('question ' + (q + 1), async () =>
                questionLabel(await page.shot()) !== questionLabel(before));
    }
    const [ranking] = await untilWindows(page, 1, 'the ranking window');
    assert.equal(windowKind(await page.shot(), ranking), 'ranking',
                 'the window after a game is the ranking window');
    await until('the name box to take the focus',
                async () => await activeElement(page) === 'textfield');
}

// A Japanese name typed into the name box: composed by the input method where the engine's
// driver gives one (`reading` is what the pupil types), else as typed characters.
export async function typeName(page, reading, name) {
    if (page.engine.can.ime)
        await page.compose(reading, name);
    else
        await page.type(name);
}

// Up to the restart message, answered.
export async function fileName(page, reading, name) {
    await page.front();
    await readScreen();
    await typeName(page, reading, name);
    await page.key('Enter');
    await answerBox(page); // 再スタート
}

// The ranking file as the page keeps it.
export async function stored(page) {
    return Buffer.from(await page.evaluate(async () =>
        Array.from(await hireiStorage.download())));
}

export function record(name, score) {
    const bytes = Buffer.alloc(12, 0x20);
    Buffer.from(execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], {input: name})).copy(bytes);
    bytes.writeInt16LE(score, 10);
    return bytes;
}

export function expectPlaces(file, places) {
    assert.equal(file.length, 900, 'a saved file holds 75 records');
    places.forEach(([name, score], i) =>
        assert.deepEqual(file.subarray(i * 12, i * 12 + 12), record(name, score),
                         `place ${i + 1} holds ${name} with ${score}`));
}

export async function noErrors(page) {
    assert.deepEqual(await page.errors(), [], 'the page logged no error');
}
