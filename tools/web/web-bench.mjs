// `make bench-web`: the browser edition's budgets, measured in the system's headless Chromium
// on a phone's viewport, each printed with its budget; exits 1 when one is missed.
//
//   first load   bytes on the wire (compressed as tools/web/serve.py sends them) for everything
//                the page fetches until the game's first frame and a second after:  <= 8 MB
//   first frame  from the start of the page's navigation to the first drawn frame:  <= 2 s
//   play frame   main-thread time per frame while the game plays itself, tracing paths:  <= 4 ms
//
// The play frame comes from a DevTools trace of 300 frames: the durations of the top-level tasks
// on the page's main thread (the renderer's CrRendererMain: the game's frames, the browser's
// animation frames and timers, style, layout, paint and the compositor's commit, garbage
// collection), summed and divided by the game's frames. Chromium runs with its software GPU, as
// a phone's browser with its GPU (see browser.mjs); ZT_CHROMIUM_GPU=off measures without one,
// ZT_NO_WEBGL=1 the 2D canvas renderer that a browser without WebGL gets.
import { serve, launch, waitFrames, refuseWebGL } from './browser.mjs';

const budgets = { loadBytes: 8 * 1024 * 1024, firstFrameMs: 2000, frameMs: 4 };

// The main-thread time of a trace's events: top-level tasks of the thread named CrRendererMain
// that ran the page's animation frames, without counting a nested task twice.
function mainThreadMs(events) {
  const threadNames = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
  }
  const frames = new Map();
  for (const e of events) {
    const thread = `${e.pid}:${e.tid}`;
    if (e.name === 'FireAnimationFrame' && threadNames.get(thread) === 'CrRendererMain') {
      frames.set(thread, (frames.get(thread) || 0) + 1);
    }
  }
  const page = [...frames].sort((a, b) => b[1] - a[1])[0]?.[0];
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

const server = await serve();
const browser = await launch();
const page = browser.context.pages()[0] || (await browser.context.newPage());
if (process.env.ZT_NO_WEBGL === '1') await refuseWebGL(page);
let failed = false;
const report = (name, value, unit, budget) => {
  const ok = value <= budget;
  failed ||= !ok;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name.padEnd(12)} ${value.toFixed(unit === 'MB' ? 2 : 1).padStart(8)} ${unit}` +
    `   (budget ${budget} ${unit})`);
};

try {
  // First load, with an empty cache and storage (a fresh profile).
  let bytes = 0;
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  });
  await page.goto(server.url + '?mode=time&auto&seed=7');
  await page.waitForFunction(() => window.zentarow.frames.count > 0, null, { timeout: 30000 });
  const firstFrame = await page.evaluate(() => window.zentarow.frames.firstAt);
  await page.waitForTimeout(1000);
  report('first load', bytes / 1048576, 'MB', budgets.loadBytes / 1048576);
  report('first frame', firstFrame, 'ms', budgets.firstFrameMs);

  // Play frames: the automatic player traces paths, so the board, the trail, the removals and
  // the score all move. Warm up first, then trace 300 frames.
  await waitFrames(page, 100);
  const cdp = await browser.context.newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', (data) => events.push(...data.value));
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: ['toplevel', 'devtools.timeline'] },
    transferMode: 'ReportEvents',
  });
  const frameCount = () => page.evaluate(() => window.zentarow.frames.count);
  const framesBefore = await frameCount();
  const started = performance.now();
  // Asked from here twice a second rather than polled in the page, which would be main-thread
  // work of the measurement's own.
  let frames = 0;
  while ((frames = (await frameCount()) - framesBefore) < 300) {
    if (performance.now() - started > 60000) throw new Error(`only ${frames} frames in a minute`);
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  const seconds = (performance.now() - started) / 1000;
  await cdp.send('Tracing.end');
  await complete;
  const own = await page.evaluate(() => {
    const costs = window.zentarow.frames.costs.slice(-300).sort((a, b) => a - b);
    return { median: costs[Math.floor(costs.length / 2)], p95: costs[Math.floor(costs.length * 0.95)] };
  });
  const renderer = await page.evaluate(() => window.zentarow.renderer());
  report('play frame', mainThreadMs(events) / frames, 'ms', budgets.frameMs);
  console.log(`     (drawn with ${renderer}; the game's own frame code: median ${own.median.toFixed(2)} ms, ` +
    `95th percentile ${own.p95.toFixed(2)} ms; ${frames} frames at ${(frames / seconds).toFixed(1)} a second)`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
