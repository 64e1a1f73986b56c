// `make bench-web`: the browser edition's budgets, measured in the system's headless Chromium
// on a phone's viewport, each printed with its target in its name; exits 1 when one is missed.
// A slow phone is Chromium's CPU throttling (the DevTools protocol's
// Emulation.setCPUThrottlingRate): 4x a mid-range phone, 6x a low-end one.
//
//   first-load              bytes on the wire (compressed as tools/web/serve.py sends them) for
//                           everything the page fetches until its first picture and a second after
//   first-picture           from the start of the navigation to the first frame that puts the
//                           game's pixels on the canvas (not a frame that only clears it)
//   second-load             the same for the next visit, its files from the browser's caches
//   play-frame/cpu_Nx       main-thread time per frame while the game plays itself, tracing paths
//   best-path-search/cpu_4x the slowest best-path search of the adversarial boards
//                           (tests/board/AdversarialBoards.h) in the page, median of its runs
//   still-board             the share of a core the page's main thread uses on a returning
//                           player's board left alone (its tutorials done: a new player's first
//                           board has the tutorial's moving hand), once the background has come to
//                           rest and before the tap-here hint comes
//
// Main-thread time comes from a DevTools trace: the durations of the top-level tasks on the
// page's main thread (the renderer's CrRendererMain: the game's frames, the browser's animation
// frames and timers, style, layout, paint and the compositor's commit, garbage collection),
// summed. Chromium runs with its software GPU, as a phone's browser with its GPU (see
// browser.mjs); ZT_CHROMIUM_GPU=off measures without one, ZT_NO_WEBGL=1 the 2D canvas renderer
// that a browser without WebGL gets.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, waitFrames, refuseWebGL, root } from './browser.mjs';

const MB = 1024 * 1024;
let failed = false;
function report(name, value, unit, target) {
  const ok = value <= target;
  failed ||= !ok;
  const digits = unit === 'MB' ? 2 : unit === 'ms' && value < 20 ? 2 : 1;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name.padEnd(44)} ${value.toFixed(digits).padStart(9)} ${unit}`);
}

// The busy time of the page's main thread in a trace, in ms: its top-level tasks, a nested task
// not counted twice. The page's thread is the CrRendererMain that ran the most tasks.
function mainThreadMs(events) {
  const names = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  }
  const counts = new Map();
  for (const e of events) {
    const thread = `${e.pid}:${e.tid}`;
    if (e.ph === 'X' && names.get(thread) === 'CrRendererMain') counts.set(thread, (counts.get(thread) || 0) + 1);
  }
  const page = [...counts].sort((a, b) => b[1] - a[1])[0]?.[0];
  const tasks = events.filter((e) => `${e.pid}:${e.tid}` === page && e.ph === 'X' &&
    e.cat.split(',').includes('toplevel') && e.dur !== undefined).sort((a, b) => a.ts - b.ts);
  let busyUntil = -Infinity;
  let total = 0;
  for (const task of tasks) {
    if (task.ts >= busyUntil) {
      total += task.dur;
      busyUntil = task.ts + task.dur;
    }
  }
  return total / 1000;
}

// Traces the page while `during` runs; resolves to the main thread's busy ms.
async function traceMainThread(cdp, during) {
  const events = [];
  const collect = (data) => events.push(...data.value);
  cdp.on('Tracing.dataCollected', collect);
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: ['toplevel', 'devtools.timeline'] },
    transferMode: 'ReportEvents',
  });
  await during();
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', collect);
  return mainThreadMs(events);
}

const frames = (page) => page.evaluate(() => ({ ...window.zentarow.frames, costs: undefined }));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the address and resolves to the ms from navigation to the first picture.
async function firstPicture(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.zentarow && window.zentarow.frames.firstPictureAt > 0, null,
    { timeout: 30000, polling: 20 });
  return (await frames(page)).firstPictureAt;
}

// Main-thread ms per game frame over 300 frames of automatic play (after 100 to warm up), asked
// from here twice a second rather than polled in the page, which would be work of its own.
async function playFrame(page, cdp) {
  await waitFrames(page, 100, 60000);
  let ran = 0;
  const before = (await frames(page)).count;
  const started = performance.now();
  const busy = await traceMainThread(cdp, async () => {
    while ((ran = (await frames(page)).count - before) < 300) {
      if (performance.now() - started > 90000) throw new Error(`only ${ran} frames in 90 s`);
      await pause(500);
    }
  });
  const own = await page.evaluate(() => {
    const costs = window.zentarow.frames.costs.slice(-300).sort((a, b) => a - b);
    return { median: costs[Math.floor(costs.length / 2)], p95: costs[Math.floor(costs.length * 0.95)] };
  });
  return { ms: busy / ran, own, rate: ran / ((performance.now() - started) / 1000) };
}

// The adversarial boards, read from the tests' own list: name, hard, then 36 [type, points].
function adversarialBoards() {
  const text = readFileSync(path.join(root, 'tests/board/AdversarialBoards.h'), 'utf8');
  const boards = [];
  for (const found of text.matchAll(/\{"(\w+)",\s*PlayType::(Easy|Hard),\s*\{([^}]*)\}\}/g)) {
    const cells = [...found[3].matchAll(/"([^"]*)"/g)].flatMap((row) => row[1].trim().split(/\s+/))
      .map((cell) => {
        const dot = 'rbyg'.indexOf(cell[0]);
        const cube = 'RBYG'.indexOf(cell[0]);
        const type = dot >= 0 ? dot + 1 : cube >= 0 ? cube + 5 : 0;
        return [type, type ? Number(cell.slice(1) || 0) : 0];
      });
    if (cells.length !== 36) throw new Error(`board ${found[1]} has ${cells.length} cells`);
    boards.push({ name: found[1], hard: found[2] === 'Hard', cells });
  }
  if (boards.length === 0) throw new Error('no adversarial boards found');
  return boards;
}

// Each board's median search time in the page over `runs` runs; the slowest board's.
async function slowestSearch(page, runs = 15) {
  const times = await page.evaluate(([boards, n]) => boards.map((board) => {
    board.cells.forEach(([type, points], i) => Module._zt_search_board_cell(Math.floor(i / 6), i % 6, type, points));
    const t = [];
    for (let r = 0; r < n; ++r) t.push(Module._zt_time_best_path(board.hard ? 1 : 0));
    t.sort((a, b) => a - b);
    return { name: board.name, ms: t[Math.floor(t.length / 2)] };
  }), [adversarialBoards(), runs]);
  if (times.some((t) => t.ms < 0)) throw new Error('a search found no path on an adversarial board');
  return times.sort((a, b) => b.ms - a.ms)[0];
}

// ZT_WEB_DIR measures another build of the page (an earlier one, to compare).
const server = await serve(process.env.ZT_WEB_DIR || undefined);
const browser = await launch();
const page = browser.context.pages()[0] || (await browser.context.newPage());
if (process.env.ZT_NO_WEBGL === '1') await refuseWebGL(page);
const cdp = await browser.context.newCDPSession(page);
const throttle = (rate) => cdp.send('Emulation.setCPUThrottlingRate', { rate });

try {
  // The first visit, with an empty cache and storage (a fresh profile).
  let bytes = 0;
  const count = async (request) => {
    const sizes = await request.sizes();
    bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  };
  page.on('requestfinished', count);
  const first = await firstPicture(page, server.url + '?mode=time&auto&seed=7');
  await pause(1000);
  page.off('requestfinished', count);
  report('first-load/target_8MB', bytes / MB, 'MB', 8);
  report('first-picture/target_1500ms', first, 'ms', 1500);
  // The next visit, once the service worker has installed: the files come from its cache. A
  // build without one (an earlier one) gets them from the browser's HTTP cache as serve.py's
  // headers allow (no-cache: each is asked again).
  const worker = await page.evaluate(() => 'serviceWorker' in navigator && Promise.race([
    navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), 10000))]));
  let fromWorker = 0;
  const counted = (response) => { fromWorker += response.fromServiceWorker() ? 1 : 0; };
  page.on('response', counted);
  const second = await firstPicture(page, server.url + '?mode=time&auto&seed=7');
  page.off('response', counted);
  const from = worker && fromWorker > 0 ? 'service-worker' : 'http-cache';
  report(`second-load/first-picture/${from}/target_500ms`, second, 'ms', 500);
  console.log(`       (${fromWorker} files from the service worker)`);

  // Play frames: the automatic player traces paths, so the board, the trail, the removals and
  // the score all move.
  let renderer = '';
  for (const [rate, target] of [[1, 4], [4, 4], [6, 6]]) {
    await throttle(rate);
    const play = await playFrame(page, cdp);
    renderer ||= await page.evaluate(() => window.zentarow.renderer());
    report(`play-frame/cpu_${rate}x/target_${target}ms`, play.ms, 'ms', target);
    console.log(`       (the game's own frame code: median ${play.own.median.toFixed(2)} ms, 95th percentile ` +
      `${play.own.p95.toFixed(2)} ms; ${play.rate.toFixed(1)} frames a second; drawn with ${renderer})`);
  }

  await throttle(4);
  const slowest = await slowestSearch(page);
  report('best-path-search/slowest-adversarial/cpu_4x/target_10ms', slowest.ms, 'ms', 10);
  console.log(`       (${slowest.name})`);
  await throttle(1);

  // A board left alone: a returning player's new game, no finger on it, after the start's
  // animations have settled and the background has come to rest (five seconds without motion,
  // then a second's ease), and before the hint to tap shows, ten seconds in. A build without
  // zt_finish_tutorials (an earlier one) measures a new player's board.
  await page.evaluate(() => Module._zt_finish_tutorials && Module._zt_finish_tutorials());
  await page.goto(server.url + '?mode=moves-easy&seed=1');
  await page.waitForFunction(() => window.zentarow && window.zentarow.frames.count > 0 &&
    window.zentarow.probe().playing, null, { timeout: 30000 });
  await pause(6500);
  const before = await frames(page);
  const seconds = 3;
  const busy = await traceMainThread(cdp, () => pause(seconds * 1000));
  const after = await frames(page);
  report('still-board/target_1pct-of-a-core', busy / (seconds * 10), '%', 1);
  console.log(`       (${((after.count - before.count) / seconds).toFixed(1)} frames a second, ` +
    `${(((after.shown || 0) - (before.shown || 0)) / seconds).toFixed(1)} of them new pictures)`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
