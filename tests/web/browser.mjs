// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The browser tests' driver, the same for every engine: the web folder served on 127.0.0.1, and
// pages of it in Debian's chromium (puppeteer-core over the DevTools protocol), firefox-esr
// (puppeteer-core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver with its MiniBrowser, over
// plain WebDriver HTTP calls). Firefox and WebKitGTK draw on one Xvfb display started for them.
//
// The API (tests of other parts build on it: change it only with all of them):
//   serve(root, {head})                -> {url, port, stop()}   the folder, watched pages (and
//                                      the script `head` first in each, for the benchmark)
//   server.requests                    Map path -> how many times the server sent it
//   server.offline = true              every request fails as without a network
//   startEngine(name, log)             -> Engine                name of engineNames; the
//                                      browser's (or driver's) own output into the file log
//   engine.name, engine.can            {touch, ime, console, sound, keepsStorage}: what its
//                                      driver can do for real (sound: the page's Web Audio runs;
//                                      Firefox keeps it suspended on a machine without a sound
//                                      device; keepsStorage: the browser grants a page's request
//                                      for lasting storage, as Firefox's pupil answering yes)
//   engine.newProfile()                -> Profile               fresh storage, cache, workers
//   engine.close()
//   profile.open(url, {width, height, touch}) -> Page          a new tab of that profile
//   profile.pages                      the pages it opened
//   profile.close()
//   page.engine, page.width, page.height
//   page.goto(url), page.reload(), page.front(), page.close()
//   page.shot(file?)                   -> Image {png, rgb, width, height, at(x, y) -> [r, g, b]}
//   page.press(x, y), page.move(x, y), page.release(x, y)      the left mouse button
//   page.click(x, y)                   press, held as a hand holds it (holdMs), release
//   page.tap(x, y)                     touch where engine.can.touch, else the mouse
//   page.keyDown(key), page.keyUp(key), page.key(key)          KeyboardEvent.key names
//   page.type(text)                    each character as a key
//   page.compose(reading, text)        an input method's composition (engine.can.ime only)
//   page.evaluate(fn, ...args)         fn (no closure) runs in the page; JSON result, awaited
//   page.errors()                      -> [text]  console errors and uncaught errors/rejections
//                                      (a page served elsewhere than by serve() puts pageWatch
//                                      first into its <head> for them)
//   until(what, check, timeout)        polls check() until it gives something true
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(process.env.HIREI_WEB_TOOLS + '/');

export const engineNames = ['chromium', 'firefox', 'webkit'];

// How long a hand holds a button or a key down.
export const holdMs = 100;

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

export async function until(what, check, timeout = 20000) {
    const end = Date.now() + timeout;
    for (;;) {
        const result = await check();
        if (result)
            return result;
        if (Date.now() > end)
            throw new Error('timed out waiting for ' + what);
        await sleep(100);
    }
}

// ---- the server ---------------------------------------------------------------------------

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.ttf': 'font/ttf', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain',
    '.webmanifest': 'application/manifest+json',
};

// Put first into every HTML page served: it keeps the page's console errors, uncaught errors and
// unhandled promise rejections where page.errors() reads them, in every engine alike (WebKit's
// driver passes no console on).
export const pageWatch = `<script>(() => {
    const errors = globalThis.hireiTestErrors = [];
    const text = value => value instanceof Error ? value + ' ' + (value.stack || '') : String(value);
    const error = console.error.bind(console);
    console.error = (...args) => { errors.push(args.map(text).join(' ')); error(...args); };
    addEventListener('error', event => errors.push('uncaught: ' + (event.error ? text(event.error)
        : event.message || 'a resource failed: ' + (event.target.src || event.target.href))), true);
    addEventListener('unhandledrejection', event => errors.push('unhandled rejection: ' + text(event.reason)));
})();</script>`;

// A static server of `root`, as any web server would serve the folder; stop() ends it and every
// connection, so that the next request finds nothing listening.
export async function serve(root, {head = ''} = {}) {
    const sockets = new Set();
    const requests = new Map();
    const served = {requests, offline: false};
    const server = http.createServer((request, response) => {
        if (served.offline) {
            request.socket.destroy();
            return;
        }
        const url = new URL(request.url, 'http://host');
        requests.set(url.pathname + url.search, (requests.get(url.pathname + url.search) || 0) + 1);
        let file = decodeURIComponent(url.pathname);
        if (file.endsWith('/'))
            file += 'index.html';
        file = path.join(root, path.normalize(file));
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404);
                response.end();
                return;
            }
            const type = types[path.extname(file)] || 'application/octet-stream';
            if (type.startsWith('text/html'))
                data = data.toString().replace(/<head>/i, match => match + pageWatch + head);
            // As a web server sends a file: with its date, which lets a browser keep it.
            response.writeHead(200, {'Content-Type': type,
                                     'Last-Modified': fs.statSync(file).mtime.toUTCString()});
            response.end(data);
        });
    });
    server.on('connection', socket => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    return Object.assign(served, {
        url: `http://127.0.0.1:${server.address().port}/`,
        port: server.address().port,
        stop() {
            for (const socket of sockets)
                socket.destroy();
            return new Promise(resolve => server.close(resolve));
        },
    });
}

// ---- what every engine's page shares ------------------------------------------------------

function image(png) {
    const rgb = execFileSync('convert', ['png:-', '-depth', '8', 'rgb:-'], {input: png,
                                                                            maxBuffer: 1 << 27});
    const size = execFileSync('identify', ['-format', '%w %h', 'png:-'], {input: png}).toString();
    const [width, height] = size.split(' ').map(Number);
    return {
        png, rgb, width, height,
        at(x, y) {
            const i = (y * width + x) * 3;
            return [rgb[i], rgb[i + 1], rgb[i + 2]];
        },
    };
}

// An engine's page gives the raw steps (pointer, touch, key, screenshot, script); the rest is
// built on them here, the same for all.
class Page {
    constructor() {
        this.driverErrors = []; // what the driver's console reports, where it has one
        this.earlierErrors = []; // the page's own list before it was reloaded or left
    }
    async shot(file) {
        const png = await this.screenshot();
        if (file)
            fs.writeFileSync(file, png);
        return image(png);
    }
    press(x, y) { return this.pointer('down', x, y); }
    move(x, y) { return this.pointer('move', x, y); }
    release(x, y) { return this.pointer('up', x, y); }
    async click(x, y) {
        await this.move(x, y);
        await this.press(x, y);
        await sleep(holdMs);
        await this.release(x, y);
    }
    async tap(x, y) {
        await this.touch('start', x, y);
        await sleep(holdMs);
        await this.touch('end', x, y);
    }
    async key(key) {
        await this.keyDown(key);
        await sleep(holdMs / 2);
        await this.keyUp(key);
    }
    async type(text) {
        for (const c of text)
            await this.key(c);
    }
    // A page served without the watcher (pageWatch) can say nothing of its errors: where the
    // driver has no console either, that is an error of the test.
    async pageErrors() {
        try {
            const errors = await this.evaluate(() => globalThis.hireiTestErrors || null);
            if (errors || this.engine.can.console)
                return errors || [];
            return [this.engine.name + ': the page was not served with pageWatch, and its ' +
                    'driver passes no console on'];
        } catch (error) {
            return ['the page gave no list of its errors: ' + error.message];
        }
    }
    async keepErrors() {
        this.earlierErrors.push(...await this.pageErrors());
    }
    async errors() {
        return [...this.earlierErrors, ...await this.pageErrors(), ...this.driverErrors];
    }
    async goto(url) {
        if (this.opened)
            await this.keepErrors();
        this.opened = true;
        await this.navigate(url);
    }
    async reload() {
        await this.keepErrors();
        await this.refresh();
    }
}

// ---- Chromium and Firefox through puppeteer-core -------------------------------------------

class PuppeteerPage extends Page {
    constructor(page, engine) {
        super();
        this.page = page;
        this.engine = engine;
        page.on('console', message => {
            if (message.type() === 'error') {
                const where = message.location() && message.location().url;
                this.driverErrors.push('console: ' + message.text() + (where ? ` (${where})` : ''));
            }
        });
        page.on('pageerror', error => this.driverErrors.push('uncaught: ' + error.message));
    }
    navigate(url) { return this.page.goto(url); }
    refresh() { return this.page.reload(); }
    front() { return this.page.bringToFront(); }
    close() { return this.page.close(); }
    screenshot() { return this.page.screenshot({type: 'png'}); }
    async pointer(type, x, y) {
        if (type === 'move')
            return this.page.mouse.move(x, y);
        await this.page.mouse.move(x, y);
        return type === 'down' ? this.page.mouse.down() : this.page.mouse.up();
    }
    touch(type, x, y) {
        if (!this.engine.can.touch)
            return this.pointer({start: 'down', move: 'move', end: 'up'}[type], x, y);
        const touchscreen = this.page.touchscreen;
        if (type === 'start')
            return touchscreen.touchStart(x, y);
        return type === 'move' ? touchscreen.touchMove(x, y) : touchscreen.touchEnd();
    }
    // A character outside the driver's keyboard (太) comes as typed text, as a keyboard of that
    // language would type it.
    keyDown(key) {
        if ([...key].length === 1 && key.charCodeAt(0) > 0x7e)
            return this.page.keyboard.sendCharacter(key);
        return this.page.keyboard.down(key);
    }
    keyUp(key) {
        if ([...key].length === 1 && key.charCodeAt(0) > 0x7e)
            return undefined;
        return this.page.keyboard.up(key);
    }
    async compose(reading, text) {
        if (!this.engine.can.ime)
            throw new Error(this.engine.name + ': no input method through its driver');
        const cdp = await this.page.createCDPSession();
        await cdp.send('Input.imeSetComposition', {text: reading, selectionStart: reading.length,
                                                     selectionEnd: reading.length});
        await cdp.send('Input.insertText', {text});
        await cdp.detach();
    }
    evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
}

class PuppeteerProfile {
    constructor(context, engine) {
        this.context = context;
        this.engine = engine;
        this.pages = [];
    }
    async open(url, {width = 1024, height = 768, touch = false} = {}) {
        const page = new PuppeteerPage(await this.context.newPage(), this.engine);
        Object.assign(page, {width, height});
        this.pages.push(page);
        await page.page.setViewport({width, height, deviceScaleFactor: 1, hasTouch: touch,
                                     isMobile: false});
        await page.goto(url);
        return page;
    }
    close() { return this.context.close(); }
}

// What a browser or driver prints itself (a GPU process that failed, a crash) goes to the file
// log, where a failed test can be looked into; without one, nowhere.
function output(log) {
    return log ? fs.openSync(log, 'a') : 'ignore';
}

async function puppeteerEngine(name, options, can, log) {
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch(options);
    if (log)
        browser.process().stderr.pipe(fs.createWriteStream(log, {flags: 'a'}));
    const engine = {
        name, can,
        async newProfile() { return new PuppeteerProfile(await browser.createBrowserContext(), engine); },
        close() { return browser.close(); },
    };
    return engine;
}

function chromium(log) {
    return puppeteerEngine('chromium', {
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
               '--enable-logging=stderr',
               '--autoplay-policy=no-user-gesture-required'],
    }, {touch: true, ime: true, console: true, sound: true, keepsStorage: false}, log);
}

async function firefox(log) {
    return puppeteerEngine('firefox', {
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath: '/usr/bin/firefox-esr',
        headless: false, // headless Firefox gives no WebGL to the page
        env: {...process.env, DISPLAY: await display()},
        extraPrefsFirefox: {
            'dom.w3c_touch_events.enabled': 1, // touch events without a touch screen
            'media.autoplay.default': 0,
            'media.autoplay.block-webaudio': false,
            // The answer a pupil gives to Firefox's question whether the site may keep its data.
            'dom.storageManager.prompt.testing': true,
            'dom.storageManager.prompt.testing.allow': true,
            'browser.shell.checkDefaultBrowser': false,
        },
    }, {touch: true, ime: false, console: true, sound: false, keepsStorage: true}, log);
}

// ---- WebKitGTK through WebKitWebDriver -----------------------------------------------------

const webdriverKeys = {
    Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C', Delete: '\uE017',
    ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
    Home: '\uE011', End: '\uE010', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
};

class WebDriverSession {
    constructor(base, id) {
        this.base = base;
        this.id = id;
        this.current = null;
    }
    async call(method, command, body) {
        const response = await fetch(`${this.base}/session/${this.id}${command}`, {
            method, headers: {'Content-Type': 'application/json'},
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const reply = await response.json();
        if (reply.value && reply.value.error)
            throw new Error(`WebDriver ${command}: ${reply.value.error}: ${reply.value.message}`);
        return reply.value;
    }
}

class WebDriverPage extends Page {
    constructor(session, handle, engine) {
        super();
        this.session = session;
        this.handle = handle;
        this.engine = engine;
    }
    // Every command goes to the session's current window: this page's.
    async call(method, command, body) {
        if (this.session.current !== this.handle) {
            await this.session.call('POST', '/window', {handle: this.handle});
            this.session.current = this.handle;
        }
        return this.session.call(method, command, body);
    }
    async size(width, height) {
        // The window's frame and MiniBrowser's bar take their part of the window's size.
        // The page hears of a new window size only after the window manager gave it: on a busy
        // machine the command returns first. The viewport is read once it has changed and held
        // still, or after 2 s without a change.
        const read = async () => (await this.evaluate(() => [innerWidth, innerHeight])).join('×');
        let rect = {width, height};
        for (let i = 0; i < 3; ++i) {
            const before = await read();
            await this.call('POST', '/window/rect', {x: 0, y: 0, ...rect});
            let now = await read();
            for (let tries = 0; tries < 20; ++tries) {
                await sleep(100);
                const next = await read();
                if (next === now && (now !== before || now === `${width}×${height}`))
                    break;
                now = next;
            }
            const [inner, innerHeight] = now.split('×').map(Number);
            if (inner === width && innerHeight === height)
                return;
            rect = {width: rect.width + width - inner, height: rect.height + height - innerHeight};
        }
        throw new Error(`WebKit: no viewport of ${width}×${height}`);
    }
    navigate(url) { return this.call('POST', '/url', {url}); }
    refresh() { return this.call('POST', '/refresh', {}); }
    front() { return this.call('POST', '/window', {handle: this.handle}); }
    async close() {
        await this.call('DELETE', '/window');
        this.session.current = null;
    }
    // WebKitGTK's driver now and then fails a snapshot of an unchanged page with an empty
    // "unknown error" (its web process had no frame to give); a second asking gets it.
    async screenshot() {
        for (let attempt = 1; ; ++attempt) {
            try {
                return Buffer.from(await this.call('GET', '/screenshot'), 'base64');
            } catch (error) {
                if (attempt === 3 || !/\/screenshot: unknown error/.test(error.message))
                    throw error;
                console.log(`  ${this.engine.name}: the driver's snapshot failed; asking again`);
                await sleep(200);
            }
        }
    }
    pointer(type, x, y) {
        const step = type === 'move' ? {type: 'pointerMove', x: Math.round(x), y: Math.round(y),
                                        origin: 'viewport', duration: 0}
                                     : {type: type === 'down' ? 'pointerDown' : 'pointerUp', button: 0};
        const actions = type === 'move' ? [step]
            : [{type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport',
                duration: 0}, step];
        return this.call('POST', '/actions', {actions: [{type: 'pointer', id: 'mouse',
            parameters: {pointerType: 'mouse'}, actions}]});
    }
    // WebKitGTK's driver sends a touch as the mouse.
    touch(type, x, y) {
        return this.pointer({start: 'down', move: 'move', end: 'up'}[type], x, y);
    }
    keyAction(type, key) {
        return this.call('POST', '/actions', {actions: [{type: 'key', id: 'keyboard',
            actions: [{type, value: webdriverKeys[key] || key}]}]});
    }
    keyDown(key) { return this.keyAction('keyDown', key); }
    keyUp(key) { return this.keyAction('keyUp', key); }
    compose() { throw new Error('webkit: no input method through its driver'); }
    async evaluate(fn, ...args) {
        const result = await this.call('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
                     Promise.resolve().then(() => (${fn}).apply(null, arguments[0]))
                         .then(value => done({value: value === undefined ? null : value}),
                               error => done({error: String(error) + ' ' + (error && error.stack)}));`,
            args: [args],
        });
        if (result.error)
            throw new Error('in the page: ' + result.error);
        return result.value;
    }
}

class WebDriverProfile {
    constructor(session, engine) {
        this.session = session;
        this.engine = engine;
        this.pages = [];
    }
    async open(url, {width = 1024, height = 768} = {}) {
        // The session's first window, then new ones beside it (same storage).
        const handle = this.pages.length === 0 ? await this.session.call('GET', '/window')
            : (await this.session.call('POST', '/window/new', {type: 'window'})).handle;
        const page = new WebDriverPage(this.session, handle, this.engine);
        Object.assign(page, {width, height});
        this.pages.push(page);
        await page.size(width, height);
        await page.goto(url);
        return page;
    }
    close() { return this.session.call('DELETE', ''); }
}

async function freePort() {
    const server = net.createServer();
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const {port} = server.address();
    await new Promise(resolve => server.close(resolve));
    return port;
}

// One driver for the whole run; each profile is a session of its own, a new MiniBrowser with
// storage of its own (the driver holds one session at a time).
async function webkit(log) {
    let driver = null;
    let base = null;
    async function startDriver() {
        const port = await freePort();
        const out = output(log);
        driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
            env: {...process.env, DISPLAY: await display()}, stdio: ['ignore', out, out],
        });
        if (log)
            fs.closeSync(out); // the driver has its own copy
        children.add(driver);
        base = `http://127.0.0.1:${port}`;
        await until('WebKitWebDriver', () => fetch(base + '/status').then(r => r.ok, () => false),
                    10000);
    }
    function stopDriver() {
        driver.kill();
        children.delete(driver);
    }
    await startDriver();
    const engine = {
        name: 'webkit',
        can: {touch: false, ime: false, console: false, sound: true, keepsStorage: false},
        // On a busy machine the driver once waited for ever for the MiniBrowser it had started
        // (no test had begun): after a minute without a session the driver starts afresh, once.
        async newProfile() {
            for (let attempt = 1; ; ++attempt) {
                try {
                    const response = await fetch(base + '/session', {
                        method: 'POST', headers: {'Content-Type': 'application/json'},
                        body: JSON.stringify({capabilities: {alwaysMatch: {
                            'webkitgtk:browserOptions': {
                                binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                                args: ['--automation'],
                            }}}}),
                        signal: AbortSignal.timeout(60000),
                    });
                    const reply = await response.json();
                    if (!reply.value.sessionId)
                        throw new Error('WebKit: no session: ' + JSON.stringify(reply.value));
                    return new WebDriverProfile(new WebDriverSession(base, reply.value.sessionId),
                                                engine);
                } catch (error) {
                    if (attempt === 2 || error.name !== 'TimeoutError')
                        throw error;
                    console.log('  webkit: no session after 60 s; the driver starts afresh');
                    stopDriver();
                    await startDriver();
                }
            }
        },
        async close() { stopDriver(); },
    };
    return engine;
}

// ---- the X display of Firefox and WebKitGTK ------------------------------------------------

const children = new Set();
let displayName = null;

process.on('exit', () => {
    for (const child of children)
        child.kill();
});

// One Xvfb for the whole run, started when an engine first needs it.
async function display() {
    if (displayName)
        return displayName;
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    children.add(xvfb);
    let number = '';
    xvfb.stdio[3].on('data', data => { number += data; });
    await until('Xvfb', () => number.includes('\n'), 20000);
    displayName = ':' + number.trim();
    return displayName;
}

export function startEngine(name, log) {
    const start = {chromium, firefox, webkit}[name];
    if (!start)
        throw new Error('no engine ' + name + '; there are ' + engineNames.join(', '));
    return start(log);
}
