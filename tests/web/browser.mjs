// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// Helpers for the browser tests: the web folder served on 127.0.0.1, Debian's chromium driven
// headless through puppeteer-core, and the game's windows found on screenshots of the canvas.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(process.env.HIREI_WEB_TOOLS + '/');
const puppeteer = require('puppeteer-core');

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.ttf': 'font/ttf', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain',
    '.webmanifest': 'application/manifest+json',
};

// A static server of `root`, as any web server would serve the folder; stop() ends it and every
// connection, so that the next request finds nothing listening.
export async function serve(root) {
    const sockets = new Set();
    const server = http.createServer((request, response) => {
        let file = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        if (file.endsWith('/'))
            file += 'index.html';
        file = path.join(root, path.normalize(file));
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404);
                response.end();
                return;
            }
            response.writeHead(200, {'Content-Type': types[path.extname(file)] ||
                                                     'application/octet-stream'});
            response.end(data);
        });
    });
    server.on('connection', socket => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        port: server.address().port,
        stop() {
            for (const socket of sockets)
                socket.destroy();
            return new Promise(resolve => server.close(resolve));
        },
    };
}

export function launch(extraArgs = []) {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
               '--autoplay-policy=no-user-gesture-required', ...extraArgs],
    });
}

export const width = 1024;
export const height = 768;

// A page of the game with its console watched: every error is kept in `errors`.
export async function openGame(context, url, {touch = false} = {}) {
    const page = await context.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: false});
    const errors = [];
    page.on('console', message => {
        if (message.type() === 'error')
            errors.push(message.text());
    });
    page.on('pageerror', error => errors.push(error.message));
    page.errors = errors;
    await page.goto(url);
    return page;
}

// The page as raw RGB pixels.
export async function shot(page, file) {
    const png = await page.screenshot({type: 'png'});
    if (file)
        fs.writeFileSync(file, png);
    const rgb = execFileSync('convert', ['png:-', '-depth', '8', 'rgb:-'], {input: png,
                                                                            maxBuffer: 1 << 26});
    return {
        png, rgb,
        at(x, y) {
            const i = (y * width + x) * 3;
            return [rgb[i], rgb[i + 1], rgb[i + 2]];
        },
    };
}

const titleBlue = [48, 140, 198]; // the title bar of the active window on Qt's browser platform

function same(a, b, tolerance = 0) {
    return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// The title bars of the windows over the question window, as {left, right, top}.
export function titleBars(image) {
    const bars = [];
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            if (!same(image.at(x, y), titleBlue, 2))
                continue;
            let right = x;
            while (right + 1 < width && same(image.at(right + 1, y), titleBlue, 2))
                ++right;
            if (right - x > 100 &&
                !bars.some(b => x <= b.right && right >= b.left && y - b.top < 30))
                bars.push({left: x, right, top: y});
            x = right;
        }
    }
    return bars;
}

export async function until(what, check, timeout = 20000) {
    const end = Date.now() + timeout;
    for (;;) {
        const result = await check();
        if (result)
            return result;
        if (Date.now() > end)
            throw new Error('timed out waiting for ' + what);
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

// Waits until exactly `count` windows stand over the question window; returns their title bars.
export function untilWindows(page, count, what) {
    return until(what, async () => {
        const bars = titleBars(await shot(page));
        return bars.length === count ? bars : null;
    });
}
