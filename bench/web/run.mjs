// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The browser's start-up, the game beside the bare Qt page (bare.cpp), both served the same way
// from 127.0.0.1 and opened in headless chromium in turns: the time from the navigation to the
// first WebGL draw, cold (an empty cache, no service worker) and warm (from the service worker
// after one visit), and the bytes a compressing server would send (gzip -9 of every file the page
// fetched).
// Usage: node run.mjs GAME_SITE BARE_SITE [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launch, serve} from '../../tests/web/browser.mjs';

const [gameSite, bareSite, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);

// Qt's browser platform draws the windows through WebGL: the first draw call is the first paint.
function recordFirstDraw() {
    for (const gl of [WebGLRenderingContext, globalThis.WebGL2RenderingContext].filter(Boolean))
        for (const name of ['drawArrays', 'drawElements']) {
            const draw = gl.prototype[name];
            gl.prototype[name] = function (...args) {
                globalThis.firstDraw ??= performance.now();
                return draw.apply(this, args);
            };
        }
}

async function firstDraw(page) {
    await page.waitForFunction(() => globalThis.firstDraw !== undefined, {timeout: 60000});
    return page.evaluate(() => globalThis.firstDraw);
}

async function visit(context, url, fetched) {
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 768});
    await page.evaluateOnNewDocument(recordFirstDraw);
    page.on('requestfinished', request => fetched.add(new URL(request.url()).pathname));
    await page.goto(url);
    return page;
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const sites = {bare: bareSite, game: gameSite};
const servers = {};
for (const [name, site] of Object.entries(sites))
    servers[name] = await serve(site);
const browser = await launch();
const times = {bare: {cold: [], warm: []}, game: {cold: [], warm: []}};
const fetched = {bare: new Set(), game: new Set()};

for (let run = 0; run < runs; ++run)
    for (const name of Object.keys(sites)) {
        const context = await browser.createBrowserContext();
        const page = await visit(context, servers[name].url, fetched[name]);
        times[name].cold.push(await firstDraw(page));
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.close();
        const again = await visit(context, servers[name].url, new Set());
        times[name].warm.push(await firstDraw(again));
        await context.close();
    }

await browser.close();
for (const server of Object.values(servers))
    await server.stop();

function gzipBytes(site, files) {
    let total = 0;
    for (const file of files) {
        const local = path.join(site, file.endsWith('/') ? file + 'index.html' : file);
        if (fs.existsSync(local))
            total += zlib.gzipSync(fs.readFileSync(local), {level: 9}).length;
    }
    return total;
}

console.log('page   first draw cold (ms)   first draw warm (ms)   transferred (gzip)');
for (const name of Object.keys(sites)) {
    const t = times[name];
    console.log(`${name.padEnd(6)} ${median(t.cold).toFixed(0).padStart(10)} ` +
                `(${Math.min(...t.cold).toFixed(0)}–${Math.max(...t.cold).toFixed(0)})` +
                `${median(t.warm).toFixed(0).padStart(14)} ` +
                `(${Math.min(...t.warm).toFixed(0)}–${Math.max(...t.warm).toFixed(0)})` +
                `${(gzipBytes(sites[name], fetched[name]) / 1048576).toFixed(2).padStart(14)} MB`);
}
const ratio = kind => median(times.game[kind]) / median(times.bare[kind]);
console.log(`game / bare: cold ${ratio('cold').toFixed(2)}, warm ${ratio('warm').toFixed(2)} ` +
            `(medians of ${runs} runs each)`);
