// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// A proxy on 127.0.0.1 in front of the test's Apache that does to chosen requests what a
// school's network and servers do: `rule(request)` returns nothing (passed on), {status} (that
// answer instead, the request not passed on), {body} (the server's answer with that body),
// {delayMs} (passed on late), {dropAnswer: true} (passed on, the server's answer lost after
// its first bytes) or {hangUp: true} (the connection closed unanswered). `intoPages` goes first
// into every page's <head> (the browser tests' error watch, as from their own server).
import http from 'node:http';

export async function faultProxy(targetPort, intoPages = '') {
    const sockets = new Set();
    const proxy = {rule: null, seen: []};
    const server = http.createServer((request, response) => {
        const chunks = [];
        request.on('data', chunk => chunks.push(chunk));
        request.on('end', async () => {
            const body = Buffer.concat(chunks);
            proxy.seen.push(`${request.method} ${request.url}`);
            const action = (proxy.rule && proxy.rule(request, body)) || {};
            if (action.hangUp) {
                request.socket.destroy();
                return;
            }
            if (action.status) {
                response.writeHead(action.status, {'Content-Type': 'text/html'});
                response.end(`<html><body>${action.status}</body></html>`);
                return;
            }
            if (action.delayMs)
                await new Promise(resolve => setTimeout(resolve, action.delayMs));
            const upstream = http.request({host: '127.0.0.1', port: targetPort, method: request.method,
                                           path: request.url, headers: request.headers});
            upstream.on('response', answer => {
                const parts = [];
                answer.on('data', part => parts.push(part));
                answer.on('end', () => {
                    if (action.dropAnswer) {
                        // A status line, so that the browser does not send it again on its own.
                        request.socket.end('HTTP/1.1 204 No Content\r\nDa');
                        request.socket.destroy();
                        return;
                    }
                    let data = action.body !== undefined ? Buffer.from(action.body) : Buffer.concat(parts);
                    if (/text\/html/.test(answer.headers['content-type'] || '') && answer.statusCode === 200)
                        data = Buffer.from(data.toString().replace(/<head>/i, match => match + intoPages));
                    const headers = {...answer.headers};
                    delete headers['transfer-encoding'];
                    headers['content-length'] = data.length;
                    if (action.contentType)
                        headers['content-type'] = action.contentType;
                    response.writeHead(answer.statusCode, headers);
                    response.end(data);
                });
            });
            upstream.on('error', () => request.socket.destroy());
            upstream.end(body);
        });
    });
    server.on('connection', socket => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    proxy.port = server.address().port;
    proxy.origin = `http://127.0.0.1:${proxy.port}`;
    proxy.stop = () => {
        for (const socket of sockets)
            socket.destroy();
        return new Promise(resolve => server.close(resolve));
    };
    return proxy;
}
