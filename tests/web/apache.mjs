// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// Debian's Apache httpd as a school's server for the tests: an instance of its own, with the
// teachers' configuration (packaging/web/apache/hirei-class.conf) on 127.0.0.1 and a free port,
// ended when the test process ends, however it ends.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const teachersConfig = path.resolve(here, '../../packaging/web/apache/hirei-class.conf');
const modules = ['mpm_event', 'authz_core', 'alias', 'dir', 'mime', 'headers', 'dav', 'dav_fs'];
const running = new Set();

for (const signal of ['exit', 'SIGINT', 'SIGTERM'])
    process.on(signal, () => {
        for (const child of running)
            child.kill('SIGKILL');
        if (signal !== 'exit')
            process.exit(1);
    });

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

function answers(port) {
    return new Promise(resolve => {
        const socket = net.connect(port, '127.0.0.1', () => {
            socket.destroy();
            resolve(true);
        });
        socket.on('error', () => resolve(false));
    });
}

// Serves `site` at /hirei/ and the class folders under `classes` at /hirei/kurasu/. start()
// and stop() may be called again: the same port, the same files, as a server switched off and
// on again.
export async function apache(site, classes) {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'hirei-apache-'));
    const port = await freePort();
    const asRoot = process.getuid() === 0;
    // As root the workers run as www-data, which must write the class folders and the locks.
    if (asRoot)
        execFileSync('chown', ['-R', 'www-data:www-data', root, classes]);
    const config = path.join(root, 'httpd.conf');
    fs.writeFileSync(config, [
        `ServerRoot ${root}`,
        ...modules.map(m => `LoadModule ${m}_module /usr/lib/apache2/modules/mod_${m}.so`),
        asRoot ? 'User www-data\nGroup www-data' : '',
        `Listen 127.0.0.1:${port}`,
        'ServerName 127.0.0.1',
        'TypesConfig /etc/mime.types',
        `PidFile ${root}/httpd.pid`,
        `ErrorLog ${root}/error.log`,
        'LogFormat "%h %t \\"%r\\" %>s %b %D" timed',
        `CustomLog ${root}/access.log timed`,
        `Mutex file:${root}`,
        `DocumentRoot ${root}`,
        `Define HIREI_SITE ${path.resolve(site)}`,
        `Define HIREI_CLASSES ${path.resolve(classes)}`,
        `Define HIREI_LOCKS ${root}/davlock`,
        `Include ${teachersConfig}`,
        '',
    ].join('\n'));
    let child = null;
    const server = {
        port,
        root,
        url: `http://127.0.0.1:${port}/hirei/`,
        log: () => fs.existsSync(`${root}/error.log`) ? fs.readFileSync(`${root}/error.log`, 'utf8') : '',
        access: () => fs.existsSync(`${root}/access.log`) ? fs.readFileSync(`${root}/access.log`, 'utf8') : '',
        async start() {
            child = spawn('/usr/sbin/apache2', ['-f', config, '-DFOREGROUND'],
                          {stdio: ['ignore', 'inherit', 'inherit']});
            running.add(child);
            const exited = new Promise(resolve => child.once('exit', resolve));
            const end = Date.now() + 10000;
            while (!await answers(port)) {
                if (child.exitCode !== null || Date.now() > end)
                    throw new Error('Apache did not start:\n' + server.log());
                await new Promise(resolve => setTimeout(resolve, 50));
            }
            child.exited = exited;
        },
        async stop() {
            if (!child)
                return;
            const stopping = child;
            child = null;
            stopping.kill('SIGTERM');
            await stopping.exited;
            running.delete(stopping);
            while (await answers(port))
                await new Promise(resolve => setTimeout(resolve, 50));
        },
    };
    await server.start();
    return server;
}
