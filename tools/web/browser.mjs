// The system's Chromium under playwright-core, as the browser test and the measurements use it:
// headless, a fresh profile, no network beyond the loopback server, a phone's viewport with
// touch. Shared by web-test.mjs and web-bench.mjs.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');

export const phone = { width: 390, height: 844, deviceScaleFactor: Number(process.env.ZT_DPR || 3) };

// Starts tools/web/serve.py on a free loopback port; resolves to { url, stop }.
export function serve(folder = path.join(root, 'build/web')) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(here, 'serve.py'), '--port', '0', folder], {
      env: { ...process.env, ZT_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    child.on('error', reject);
    process.on('exit', () => child.kill());
    child.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
    child.stdout.on('data', (chunk) => {
      const found = /http:\/\/[\d.]+:\d+\//.exec(chunk.toString());
      if (found) resolve({ url: found[0], stop: () => child.kill() });
    });
  });
}

// Starts the games server (build/release/bin/zentarow-server) on a free loopback port, serving
// the browser edition from the same origin, over a new data folder and SQLite file that go with
// it; resolves to { url, stop } once it says where it listens.
export function serveGames(folder = path.join(root, 'build/web')) {
  return new Promise((resolve, reject) => {
    const data = mkdtempSync(path.join(tmpdir(), 'zt-games-server-'));
    const child = spawn(path.join(root, 'build/release/bin/zentarow-server'),
      ['--listen', '127.0.0.1', '--port', '0', '--data-dir', data, '--web-root', folder],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    const stop = () => {
      child.kill();
      rmSync(data, { recursive: true, force: true });
    };
    const gone = setTimeout(() => { stop(); reject(new Error('zentarow-server did not start')); },
      15000);
    child.on('error', reject);
    process.on('exit', () => child.kill());
    child.on('exit', (code) => reject(new Error(`zentarow-server ended (${code})`)));
    let said = '';
    const listen = (chunk) => {
      if (said === null) return; // found already; the rest is the request log
      said += chunk.toString();
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(said);
      if (found) {
        said = null;
        clearTimeout(gone);
        resolve({ url: found[1] + '/', stop });
      }
    };
    // Both streams are drained to the end: a full pipe would stop the server.
    child.stdout.on('data', listen);
    child.stderr.on('data', listen);
  });
}

// A phone's browser draws with its GPU. This machine has none, so Chromium is given its software
// one (SwiftShader behind ANGLE, shipped with Debian's chromium): WebGL, the compositor and the
// rasterising of pages then run in the GPU process as on a phone, off the page's main thread.
// With --disable-gpu instead, every frame of a canvas would be rasterised or read back on the
// main thread, a cost no phone pays. ZT_CHROMIUM_GPU=off measures that case.
const gpu = process.env.ZT_CHROMIUM_GPU === 'off'
  ? ['--disable-gpu']
  : ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'zt-chromium-'));
  const args = [...gpu, '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZT_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    hasTouch: true,
    isMobile: true,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Makes the page's canvases refuse WebGL, as a browser without it does (from the next load on).
export async function refuseWebGL(page) {
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  });
}

// Resolves once the game has run `frames` frames since the call.
export async function waitFrames(page, frames, timeout = 20000) {
  const start = await page.evaluate(() => window.zentarow.frames.count);
  await page.waitForFunction((n) => window.zentarow.frames.count >= n, start + frames,
    { timeout, polling: 50 });
}

// Samples the page's JavaScript and WebAssembly while `during` runs (the DevTools protocol's
// Profiler domain, one sample every `interval` µs); resolves to the functions that took the most
// time of their own, { top: [{ name, ms, share }], most first, and scripts: the same summed per
// script (the game's WebAssembly, the page's JavaScript, the browser's own work) }. A build linked
// with --profiling-funcs names the game's own functions; without it they read wasm-function[N].
export async function profile(cdp, during, { interval = 200, top = 25 } = {}) {
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval });
  await cdp.send('Profiler.start');
  await during();
  const { profile: taken } = await cdp.send('Profiler.stop');
  await cdp.send('Profiler.disable');
  const byId = new Map(taken.nodes.map((node) => [node.id, node]));
  const self = new Map();
  const scripts = new Map();
  let total = 0;
  taken.samples.forEach((id, i) => {
    const ms = (taken.timeDeltas[i] || 0) / 1000;
    const frame = byId.get(id).callFrame;
    const script = frame.url.split('/').pop().replace(/\?.*/, '') || frame.functionName;
    const name = frame.functionName || `(anonymous ${script}:${frame.lineNumber})`;
    self.set(name, (self.get(name) || 0) + ms);
    scripts.set(script, (scripts.get(script) || 0) + ms);
    total += ms;
  });
  const ranked = (map, n) => [...map].map(([name, ms]) => ({ name, ms, share: ms / total }))
    .sort((a, b) => b.ms - a.ms).slice(0, n);
  return { top: ranked(self, top), scripts: ranked(scripts, 12) };
}
